/*
 * Supplies the plan window's pictures. Command icons come from ButtonImages::themed, given a theme
 * name and a standard style pixmap. The two 32-pixel info pictures are painted over a shared
 * framed sheet.
 */
#include "designer/windows/PlanPictures.h"

#include "designer/windows/ButtonImages.h"

#include <QPainter>

namespace PlanPictures {

QIcon command(Command command)
{
    switch (command) {
    case Command::New:
        return ButtonImages::themed("document-new", QStyle::SP_FileIcon);
    case Command::Clear:
        return ButtonImages::themed("edit-clear", QStyle::SP_DialogResetButton);
    case Command::Remove:
        return ButtonImages::themed("edit-delete", QStyle::SP_TrashIcon);
    case Command::Properties:
        return ButtonImages::themed("document-properties", QStyle::SP_FileDialogInfoView);
    case Command::OpenEditor:
        return ButtonImages::themed("document-edit", QStyle::SP_FileDialogContentsView);
    case Command::Log:
        return ButtonImages::themed("view-history", QStyle::SP_FileDialogDetailedView);
    case Command::Next:
        return ButtonImages::themed("go-next", QStyle::SP_ArrowForward);
    case Command::Previous:
        return ButtonImages::themed("go-previous", QStyle::SP_ArrowBack);
    case Command::BringToFront:
        return ButtonImages::themed("go-top", QStyle::SP_ArrowUp);
    case Command::SendToBack:
        return ButtonImages::themed("go-bottom", QStyle::SP_ArrowDown);
    // DeleteElement, and any value outside the enum, gets the list-remove picture below.
    case Command::DeleteElement:
        break;
    }
    return ButtonImages::themed("list-remove", QStyle::SP_DialogDiscardButton);
}

namespace {

// A transparent 32-pixel pixmap holding one framed rectangle in the paper colour; noPlans and plan
// draw over it.
QPixmap sheet(const QColor &paper, const QColor &lines)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lines, 1.5));
    painter.setBrush(paper);
    // The rectangle starts at (3.5, 5.5) and is 25 x 21, leaving a 3.5-pixel transparent margin on
    // each side and 5.5 above and below.
    painter.drawRect(QRectF(3.5, 5.5, 25, 21));
    return pixmap;
}

} // namespace

QPixmap noPlans()
{
    QPixmap pixmap = sheet(QColor(0xF0, 0xF0, 0xF0), QColor(0xA0, 0xA0, 0xA0));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DashLine));
    // Two dashed diagonals cross the empty sheet.
    painter.drawLine(8, 11, 24, 21);
    painter.drawLine(24, 11, 8, 21);
    return pixmap;
}

QPixmap plan()
{
    QPixmap pixmap = sheet(QColor(0xE8, 0xF0, 0xFF), QColor(0x30, 0x50, 0x90));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x30, 0x50, 0x90), 1.5));
    // Walls of two rooms and a door gap.
    painter.drawLine(16, 6, 16, 14);
    painter.drawLine(16, 19, 16, 26);
    painter.drawLine(4, 16, 12, 16);
    // A placed device.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawEllipse(QPointF(23, 12), 2.5, 2.5);
    return pixmap;
}

} // namespace PlanPictures
