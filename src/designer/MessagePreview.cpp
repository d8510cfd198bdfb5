/*
 * Copies the message's colours and text, upper-cases the caption and adds a fixed target line.
 */
#include "designer/MessagePreview.h"

#include "model/TEventMessage.h"

MessagePreview MessagePreview::of(const TEventMessage &message)
{
    return {message.BackColour, message.FontColour, message.Caption.toUpper(),
            QStringLiteral("Предварительный просмотр"), message.Text};
}
