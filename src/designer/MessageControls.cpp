/*
 * Builds the dialog's control state for a message in one pass. A null message keeps every default,
 * which leaves all controls disabled and the sound indicator hidden.
 */
#include "designer/MessageControls.h"

#include "model/TEventMessage.h"
#include "platform/WinColor.h"

MessageControls MessageControls::of(const TEventMessage *message)
{
    MessageControls controls;
    // The glyph is set before the null check, so having no message still gives the greyed play
    // glyph.
    controls.glyph = MessagePlayback::glyphFor(message);
    if (!message)
        return controls;
    const bool sound = message->HasSound();
    controls.text = message->Text;
    controls.textEnabled = true;
    // Play and remove follow whether the message has a sound; browse and preview are on for any
    // message.
    controls.playEnabled = sound;
    controls.removeEnabled = sound;
    controls.browseEnabled = true;
    controls.previewEnabled = true;
    controls.indicator = sound ? SoundIndicator::Available : SoundIndicator::NoSound;
    controls.soundLabel = sound ? QStringLiteral("Присутствует") : QStringLiteral("Отсутствует");
    controls.soundLabelColour = sound ? WinColor::clGreen : WinColor::clOlive;
    return controls;
}
