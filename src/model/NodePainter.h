#pragma once
// What every node's drawing is made of: state colours (Windows values), the
// cream-and-silver look of a state that is not determined, the state icons and the
// cross over a lost device.

#include "model/Canvas.h"

#include <optional>

class ImageList;
class TStateContainer;

namespace NodePainter {

inline constexpr quint32 kCream = 0xF0FBFF;
inline constexpr quint32 kSkyBlue = 0xF0CAA6;
inline constexpr quint32 kMaroon = 0x000080;

/// The colour of an alarm while the blink phase is set, else white.
inline quint32 blinking(quint32 color, bool blink)
{
    return blink ? color : WinColor::clWhite;
}

/// A state area: a solid colour, or (no colour) the undetermined look: cream with a
/// silver diagonal-cross hatch over it.
void paintArea(Canvas &canvas, const CanvasRect &rect, std::optional<quint32> color);

/// Test, Addressing and Disconnect icons of a controller or bus unit, tested on `states`.
void drawUnitIcons(Canvas &canvas, const ImageList *icons, const TStateContainer &states, const CanvasRect &rect);
/// The Test icon of a detector or input/output unit, right of the top edge.
void drawTestIcon(Canvas &canvas, const ImageList *icons, const TStateContainer &states, const CanvasRect &rect);

/// Two maroon lines of width 2 across the rectangle, a little beyond its corners.
void drawLostCross(Canvas &canvas, const CanvasRect &rect);

/// The frame of every node's drawing: a node that is not monitored is the undetermined
/// look under its picture; otherwise `paintStates` paints the state areas, the picture
/// goes over them and a lost device is crossed out. The canvas is left as it was.
template<typename PaintStates>
void drawNode(Canvas &canvas, const QImage &picture, const CanvasRect &rect, bool monitored,
              const TStateContainer &own, PaintStates paintStates);

bool ownLost(const TStateContainer &own);

} // namespace NodePainter

#include "model/TCanvasInstrStorage.h"

template<typename PaintStates>
void NodePainter::drawNode(Canvas &canvas, const QImage &picture, const CanvasRect &rect, bool monitored,
                           const TStateContainer &own, PaintStates paintStates)
{
    TCanvasInstrStorage storage(canvas, true);
    canvas.pen().style = Canvas::PenStyle::Clear;
    if (!monitored) {
        paintArea(canvas, rect, std::nullopt);
        canvas.stretchDraw(rect, picture);
        return;
    }
    paintStates();
    canvas.stretchDraw(rect, picture);
    if (ownLost(own))
        drawLostCross(canvas, rect);
}
