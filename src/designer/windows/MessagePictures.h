#pragma once
// The pictures of the messages dialog: the play button's three glyphs, the two
// sound indicators and a colour swatch per message.

#include "designer/MessagePlayback.h"

#include <QIcon>
#include <QPixmap>

namespace MessagePictures {

/// 25 x 25: a green triangle, a dark red square, a grey triangle.
QIcon glyph(MessagePlayback::Glyph glyph);
/// 16 x 16: a loudspeaker sounding, or struck through in red.
QPixmap soundIndicator(bool available);
/// 16 x 16: a square in the message's background colour (a Windows colour value).
QIcon swatch(quint32 backColour);

} // namespace MessagePictures
