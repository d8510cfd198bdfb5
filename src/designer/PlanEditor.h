#pragma once
// What a plan window shows and does, without the window: the plan it shows with
// its picture and the rectangle the picture is drawn into, the selected device,
// and the commands on devices (select, move, reorder, delete, place dropped
// nodes). Several plan windows may show one plan, and other windows may delete
// placed devices or plans: the plan and the selection are checked against the plan
// list at every use, so that none of them is used after it is gone.

#include "model/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class TAddrNode;
class TPlan;
class TPlanObject;
class TPlansList;

class PlanEditor
{
public:
    explicit PlanEditor(const TPlansList &plans);

    // --- The plan shown ---------------------------------------------------------
    /// Shows the plan (null: none) with its picture fitted into the box and no
    /// device selected. A picture that cannot be loaded leaves the view empty:
    /// the plan's devices are then neither drawn nor hit, and pictureError() says why.
    void ShowPlan(TPlan *plan);
    /// The plan shown, or null, also when it has left the plan list meanwhile.
    TPlan *CurrentPlan() const;
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    /// Why the shown plan's picture did not load; empty when it did or no plan is shown.
    const QString &pictureError() const { return m_pictureError; }
    /// The paint box changed its size: the picture is fitted anew.
    void ComputeViewRect(QSize box);
    const CanvasRect &ViewRect() const { return m_view; }
    /// Whether the paint-box point lies on the drawn picture.
    bool inView(QPoint point) const;

    // --- Devices ----------------------------------------------------------------
    /// The selected device, or null, also when it has left the plan meanwhile.
    TPlanObject *SelectedElement() const;
    void SelectElement(TPlanObject *element);
    /// The topmost device under the paint-box point; null off the picture.
    TPlanObject *ObjectAt(QPoint point) const;
    bool hasElements() const;
    /// The next and previous device in drawing order, cyclic, starting from the
    /// first or last without a selection. Devices whose node is gone are passed.
    void SelectNextElement();
    void SelectPrevElement();

    // Each returns true when the plan changed, so that plan windows redraw.
    bool ClearPlan();
    bool DeleteElement();
    bool BringToFront();
    bool SendToBack();
    /// The selected device follows the mouse from `last` to `current` (paint-box
    /// points); each coordinate moves only while it stays on the picture.
    bool DragElement(QPoint current, QPoint last);
    /// Moves the selected device one picture pixel, not off the picture.
    bool NudgeElement(int dx, int dy);
    /// Places the nodes on top of the plan, the first at the paint-box point and
    /// each next 20 pixels further right and down, every one kept on the picture.
    /// `beforeEach` runs before each node is placed.
    bool PlaceNodes(const std::vector<TAddrNode *> &nodes, QPoint point, const std::function<void()> &beforeEach);

    /// Paints the buffer: the picture in its rectangle, the devices over it, and,
    /// in the active window, the focus frames around the selected device.
    void Paint(QImage &buffer, bool active) const;

private:
    QPoint imagePoint(QPoint viewPoint) const;
    bool onPicture(QPoint imagePoint) const;
    TPlanObject *nextPlaced(TPlanObject *from, bool forward) const;

    const TPlansList &m_plans;
    TPlan *m_plan = nullptr;
    TPlanObject *m_selected = nullptr;
    QImage m_picture;
    QString m_pictureError;
    QSize m_box;
    CanvasRect m_view;
};
