#pragma once
// What the messages dialog shows for the focused message: its text in the text
// box, whether its sound can be played, removed or replaced, the sound indicator
// and its label, and the play button's glyph. Without a focused message everything
// is switched off and the sound state hidden.

#include "designer/MessagePlayback.h"

#include <QString>
#include <QtGlobal>

class TEventMessage;

struct MessageControls
{
    enum class SoundIndicator { Hidden, Available, NoSound };

    QString text;
    bool textEnabled = false;
    bool playEnabled = false;
    bool removeEnabled = false;
    bool browseEnabled = false;
    bool previewEnabled = false;
    SoundIndicator indicator = SoundIndicator::Hidden;
    QString soundLabel;
    quint32 soundLabelColour = 0; ///< a Windows colour value
    MessagePlayback::Glyph glyph = MessagePlayback::Glyph::PlayDisabled;

    static MessageControls of(const TEventMessage *message);
};
