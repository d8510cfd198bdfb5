#pragma once
// Where the configurator's core writes what the user reads in the message log: a kind,
// the dictionary element the message is about (the window links it to that element's
// tree node; none for the file as a whole), the text and the object column.

#include "platform/MessageKind.h"

#include <QString>

class TElement;

class MessageLog
{
public:
    virtual ~MessageLog() = default;

    virtual void addMessage(MessageKind kind, const TElement *element, const QString &text,
                            const QString &objectText) = 0;
};
