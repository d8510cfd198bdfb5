#pragma once
// A message as the preview window shows it: on the message's background, its
// caption in capitals in the message's font colour, the target line and the text.

#include <QString>
#include <QtGlobal>

class TEventMessage;

struct MessagePreview
{
    quint32 backColour = 0; ///< Windows colour values
    quint32 fontColour = 0;
    QString caption;
    QString target;
    QString text;

    static MessagePreview of(const TEventMessage &message);
};
