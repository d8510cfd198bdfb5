/*
 * Keeps a plan window's state apart from the window: the plan shown, its loaded picture or the
 * error text, the paint-box size, the rectangle the picture is fitted to, and the selected device.
 * ShowPlan loads the picture and fits the view anew. Every read of the plan or the selection goes
 * through CurrentPlan and SelectedElement, which first look the stored pointers up in the plan
 * list. Paint-box points become picture pixels through the view rectangle before a device moves or
 * is placed.
 */
#include "designer/PlanEditor.h"

#include "designer/PlanPicture.h"
#include "designer/PlanViewRect.h"
#include "model/TPlansList.h"
#include "platform/Paths.h"
#include "platform/WinColor.h"

#include <QPainter>

#include <algorithm>

namespace {

// The distance between nodes dropped together, in paint-box pixels.
constexpr int kDropSpacing = 20;

} // namespace

// Only a reference is kept, so the plan list must outlive the editor.
PlanEditor::PlanEditor(const TPlansList &plans) : m_plans(plans) {}

// --- The plan shown -------------------------------------------------------------

void PlanEditor::ShowPlan(TPlan *plan)
{
    m_plan = plan;
    // A selection belongs to the previous plan, so it is dropped.
    m_selected = nullptr;
    // Reset before loading, so a failed load shows nothing of the previous plan's picture.
    m_picture = QImage();
    m_pictureError.clear();
    if (plan) {
        Result<QImage> loaded = PlanPicture::load(PlanPicture::pathOf(*plan));
        if (loaded)
            m_picture = std::move(loaded).value();
        else
            m_pictureError = loaded.error().message + QStringLiteral("\n") + Paths::fileNamePart(loaded.error().where);
    }
    // The last known box size is reused, so the new picture is fitted at once.
    ComputeViewRect(m_box);
}

TPlan *PlanEditor::CurrentPlan() const
{
    // A plan removed elsewhere yields null, although m_plan still holds its pointer.
    return m_plan && m_plans.contains(m_plan) ? m_plan : nullptr;
}

void PlanEditor::ComputeViewRect(QSize box)
{
    m_box = box;
    m_view = ::ComputeViewRect(box, m_picture.size());
}

bool PlanEditor::inView(QPoint point) const
{
    // The range is half-open: with left 10 and right 110, x runs from 10 to 109.
    return m_view.left <= point.x() && point.x() < m_view.right && m_view.top <= point.y()
           && point.y() < m_view.bottom;
}

QPoint PlanEditor::imagePoint(QPoint viewPoint) const
{
    return ViewToImagePoint(viewPoint, m_picture.width(), m_picture.height(), m_view);
}

bool PlanEditor::onPicture(QPoint imagePoint) const
{
    // A picture 640 wide takes x from 0 to 639.
    return imagePoint.x() >= 0 && imagePoint.x() < m_picture.width() && imagePoint.y() >= 0
           && imagePoint.y() < m_picture.height();
}

// --- Devices --------------------------------------------------------------------

TPlanObject *PlanEditor::SelectedElement() const
{
    const TPlan *plan = CurrentPlan();
    // The device must still be on the plan that is still in the list.
    return plan && m_selected && plan->contains(m_selected) ? m_selected : nullptr;
}

void PlanEditor::SelectElement(TPlanObject *element)
{
    // Stored unchecked; SelectedElement checks it whenever it is read.
    m_selected = element;
}

TPlanObject *PlanEditor::ObjectAt(QPoint point) const
{
    const TPlan *plan = CurrentPlan();
    // Without a picture nothing is hit.
    if (!plan || !hasPicture() || !inView(point))
        return nullptr;
    return plan->GetObjectAt(point, m_picture.width(), m_picture.height(), m_view);
}

bool PlanEditor::hasElements() const
{
    const TPlan *plan = CurrentPlan();
    return plan && !plan->IsEmpty();
}

TPlanObject *PlanEditor::nextPlaced(TPlanObject *from, bool forward) const
{
    const TPlan *plan = CurrentPlan();
    if (!plan)
        return nullptr;
    TPlanObject *element = from;
    // A device whose node is gone shows nowhere; one round over the plan at most.
    for (int i = 0; i < plan->Count(); ++i) {
        element = forward ? plan->NextCyclic(element) : plan->PrevCyclic(element);
        if (element && element->Node)
            return element;
    }
    return nullptr;
}

void PlanEditor::SelectNextElement()
{
    // Without a plan, the selection is left as it was.
    if (CurrentPlan())
        m_selected = nextPlaced(SelectedElement(), true);
}

void PlanEditor::SelectPrevElement()
{
    if (CurrentPlan())
        m_selected = nextPlaced(SelectedElement(), false);
}

bool PlanEditor::ClearPlan()
{
    TPlan *plan = CurrentPlan();
    if (!plan)
        return false;
    plan->Clear();
    // A cleared plan holds no devices, so nothing stays selected.
    m_selected = nullptr;
    return true;
}

bool PlanEditor::DeleteElement()
{
    TPlan *plan = CurrentPlan();
    TPlanObject *element = SelectedElement();
    if (!plan || !element)
        return false;
    // Cleared before the removal, so the editor keeps no pointer to a device that has left the
    // plan.
    m_selected = nullptr;
    plan->Remove(element);
    return true;
}

bool PlanEditor::BringToFront()
{
    TPlan *plan = CurrentPlan();
    TPlanObject *element = SelectedElement();
    if (!plan || !element)
        return false;
    plan->BringToFront(element);
    return true;
}

bool PlanEditor::SendToBack()
{
    TPlan *plan = CurrentPlan();
    TPlanObject *element = SelectedElement();
    if (!plan || !element)
        return false;
    plan->SendToBack(element);
    return true;
}

bool PlanEditor::DragElement(QPoint current, QPoint last)
{
    TPlanObject *element = SelectedElement();
    if (!element || !hasPicture())
        return false;
    // The step is measured in picture pixels, so it follows the scale the picture is drawn at.
    const QPoint delta = imagePoint(current) - imagePoint(last);
    const QPoint moved = element->Position + delta;
    // Each axis is checked on its own. On a picture 640 wide, a device at x 630 moved by (20, 5)
    // keeps its x and moves 5 down.
    if (moved.x() >= 0 && moved.x() < m_picture.width())
        element->Position.setX(moved.x());
    if (moved.y() >= 0 && moved.y() < m_picture.height())
        element->Position.setY(moved.y());
    // True even when neither coordinate could move.
    return true;
}

bool PlanEditor::NudgeElement(int dx, int dy)
{
    TPlanObject *element = SelectedElement();
    if (!element || !hasPicture())
        return false;
    const QPoint moved = element->Position + QPoint(dx, dy);
    // Unlike dragging, the whole step is refused when either coordinate would leave the picture.
    if (!onPicture(moved))
        return false;
    element->Position = moved;
    return true;
}

bool PlanEditor::PlaceNodes(const std::vector<TAddrNode *> &nodes, QPoint point,
                            const std::function<void()> &beforeEach)
{
    TPlan *plan = CurrentPlan();
    if (!plan || !hasPicture())
        return false;
    for (TAddrNode *node : nodes) {
        // Runs before every node, the first included.
        if (beforeEach)
            beforeEach();
        // Nodes dropped together step right and down; those that would fall off the
        // picture stay on its edge.
        const QPoint at = imagePoint(point);
        // On a 640 by 480 picture, a point mapping to (700, -5) is kept at (639, 0).
        const QPoint kept(std::clamp(at.x(), 0, m_picture.width() - 1), std::clamp(at.y(), 0, m_picture.height() - 1));
        plan->Add(new TPlanObject(node, kept));
        // The spacing is added in paint-box pixels, before the conversion, so on the picture it
        // depends on the scale.
        point += QPoint(kDropSpacing, kDropSpacing);
    }
    // An empty list changes nothing and returns false.
    return !nodes.empty();
}

// --- Drawing --------------------------------------------------------------------

void PlanEditor::Paint(QImage &buffer, bool active) const
{
    buffer.fill(WinColor::toQColor(WinColor::clBtnFace));
    const TPlan *plan = CurrentPlan();
    if (!hasPicture()) {
        // The error text appears only while a plan is shown; with no plan, only the background is
        // painted.
        if (plan && !m_pictureError.isEmpty()) {
            QPainter painter(&buffer);
            painter.setPen(WinColor::toQColor(WinColor::clGrayText));
            painter.drawText(buffer.rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap,
                             m_pictureError);
        }
        return;
    }
    Canvas canvas(&buffer);
    canvas.stretchDraw(m_view, m_picture);
    // If the plan has left the list, its picture is still drawn, but without devices.
    if (plan)
        plan->Draw(canvas, m_picture.width(), m_picture.height(), m_view, true);

    const TPlanObject *selected = SelectedElement();
    if (!active || !selected)
        return;
    const CanvasRect icon = selected->GetIconRect(m_picture.width(), m_picture.height(), m_view);
    QPainter painter(&buffer);
    // Dotted frames that invert what lies below, so they show on any picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Three frames lie 2, 3 and 4 pixels outside the icon. A QRect built from two corners includes
    // both, so the icon's right and bottom are taken one less.
    for (int grow : {2, 3, 4})
        painter.drawRect(QRect(QPoint(icon.left - grow, icon.top - grow), QPoint(icon.right - 1 + grow, icon.bottom - 1 + grow)));
}
