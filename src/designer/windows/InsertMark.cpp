/*
 * A bar in the highlight colour on a list's viewport, which showAt moves onto one edge of an item
 * and raises above the items.
 */
#include "designer/windows/InsertMark.h"

#include <QPainter>

namespace {

constexpr int kThickness = 2;

} // namespace

InsertMark::InsertMark(QWidget *viewport) : QWidget(viewport)
{
    // Clicks and drags pass through to the viewport beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void InsertMark::showAt(const QRect &item, bool before, bool sideways)
{
    // The bar is centred on the edge: an item left of 10 puts the bar at x 9.
    if (sideways)
        setGeometry((before ? item.left() : item.right()) - kThickness / 2, item.top(), kThickness, item.height());
    else
        setGeometry(item.left(), (before ? item.top() : item.bottom()) - kThickness / 2, item.width(), kThickness);
    show();
    raise();
}

void InsertMark::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
}
