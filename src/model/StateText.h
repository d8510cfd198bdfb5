#pragma once
// The text of a node's active states, for display: the own states, then each bus or
// channel with active states under its underlined name.

#include <QString>

class TStateContainer;

namespace StateText {

/// Captions of the active items joined by ", "; empty when none is active.
QString activeCaptions(const TStateContainer &states);
/// The own part: active captions, else "Норма" when determined, else "Не определено".
QString ownPart(const TStateContainer &own);
/// "<u>name:</u> captions;   " for a catalogue with active items, else empty.
QString channelPart(const TStateContainer *channel);

} // namespace StateText
