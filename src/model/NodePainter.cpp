/*
 * Building blocks of a node's drawing: each sets the canvas pen or brush it needs and then draws.
 * paintArea returns the brush to solid, while drawLostCross leaves its pen on the canvas.
 */
#include "model/NodePainter.h"

#include "model/ImageList.h"
#include "model/TStateContainer.h"

namespace NodePainter {

void paintArea(Canvas &canvas, const CanvasRect &rect, std::optional<quint32> color)
{
    canvas.brush().style = Canvas::BrushStyle::Solid;
    canvas.brush().color = color.value_or(kCream);
    canvas.fillRect(rect);
    // Second pass: the hatch paints only its lines, so the cream from the first fill shows between
    // them.
    if (!color) {
        canvas.brush().color = WinColor::clSilver;
        canvas.brush().style = Canvas::BrushStyle::DiagCross;
        canvas.fillRect(rect);
        canvas.brush().style = Canvas::BrushStyle::Solid;
    }
}

void drawUnitIcons(Canvas &canvas, const ImageList *icons, const TStateContainer &states, const CanvasRect &rect)
{
    if (!icons)
        return;
    // Test sits right of the rectangle, 15 pixels down, under Addressing at the top. Disconnect
    // sits left of the rectangle, one pixel clear of it.
    if (states.IsActive(QStringLiteral("Test")))
        icons->draw(canvas, rect.right + 1, rect.top + 15, 0);
    if (states.IsActive(QStringLiteral("Addressing")))
        icons->draw(canvas, rect.right + 1, rect.top, 1);
    if (states.IsActive(QStringLiteral("Disconnect")))
        icons->draw(canvas, rect.left - icons->width() - 1, rect.top, 2);
}

void drawTestIcon(Canvas &canvas, const ImageList *icons, const TStateContainer &states, const CanvasRect &rect)
{
    if (icons && states.IsActive(QStringLiteral("Test")))
        icons->draw(canvas, rect.right + 1, rect.top, 0);
}

void drawLostCross(Canvas &canvas, const CanvasRect &rect)
{
    canvas.pen() = Canvas::Pen{kMaroon, Canvas::PenStyle::Solid, Canvas::PenMode::Copy, 2};
    canvas.moveTo(rect.left - 1, rect.top - 1);
    canvas.lineTo(rect.right + 1, rect.bottom + 1);
    canvas.moveTo(rect.right + 1, rect.top - 1);
    canvas.lineTo(rect.left - 1, rect.bottom + 1);
}

bool ownLost(const TStateContainer &own)
{
    // A state that is not known is never drawn as lost.
    return own.StateKnown && own.AnyActiveOfKind(QStringLiteral("Lost"));
}

} // namespace NodePainter
