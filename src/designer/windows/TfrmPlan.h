#pragma once
// A plan window: the project's floor plans listed on the left, the chosen plan's
// picture with its placed devices in the middle, and below a description of the
// selected device or the plan. Here the user creates, edits, clears and removes
// plans, places devices by dropping nodes dragged out of a structure window's
// list, selects, moves, reorders and deletes placed devices, and opens the
// configurator or the controller's journals for a placed device. Any number may
// be open; the main window's fan-out keeps them all current.

#include "designer/NodeCommands.h"
#include "designer/PlanCommandState.h"
#include "designer/PlanEditor.h"
#include "designer/PlanInfo.h"
#include "designer/windows/MainWindowFanOut.h"
#include "designer/windows/TListedForm.h"

#include <QImage>
#include <QTimer>

#include <array>
#include <optional>

class BalloonHint;
class PortMenus;
class QAction;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolBar;
class SystemSerialPort;
class TfrmPlanProperties;

class TfrmPlan : public TListedForm
{
    Q_OBJECT

public:
    TfrmPlan(planora::TfrmMain &mainForm, int imageIndex, unsigned number, TfrmPlanProperties &properties);
    ~TfrmPlan() override;

    /// With `rebuild` the plan list is built again and the plan at the focused
    /// position shown; otherwise the plan is repainted.
    void Refresh(bool rebuild) override;

    void RebuildPlansList();
    void SelectPlan();
    void SetCurrentPlan(TPlan *plan);
    void ComputeViewRect();
    void PaintPlan();
    void SelectElement(TPlanObject *element);
    void UpdateToolStates();
    void NewPlan();
    void ClearPlan();
    void RemovePlan();
    void DeleteElement();
    void EditProperties();
    void SelectNextElement();
    void SelectPrevElement();

    // What tests reach.
    QAction *action(PlanCommand command) const { return m_actions[std::size_t(command)]; }
    QAction *popupAction(PlanCommand command) const { return m_popupActions[std::size_t(command)]; }
    QMenu *planPopup() const { return pumPlan; }
    QMenu *planObjectPopup() const { return pumPlanObject; }
    QListWidget *plansList() const { return vtvPlansList; }
    QWidget *paintBox() const { return pbxPlan; }
    const QImage &backBuffer() const { return m_backBuffer; }
    PlanEditor &editor() { return m_editor; }
    TPlan *CurrentPlan() const { return m_editor.CurrentPlan(); }
    TPlanObject *SelectedElement() const { return m_editor.SelectedElement(); }
    QString infoCaption() const;
    PlanInfo::Picture infoPicture() const { return m_infoPicture; }
    BalloonHint *balloon() const { return JvBalloonHint; }
    PortMenus *portMenus() const { return m_portMenus; }
    /// The paint-box point of a plan point, as the view shows it now.
    QPoint viewPointOf(QPoint planPoint) const;

    /// Runs the pumPlan and pumPlanObject popup handlers, as the menus do when they open.
    void pumPlanPopup();
    void pumPlanObjectPopup();

protected:
    bool canClose() override { return isEnabled(); }
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createLayout();
    QAction *makeCommand(PlanCommand command, const char *name, const QString &caption, const QString &hint,
                         void (TfrmPlan::*handler)());
    PlanCommandState commandState() const;

    void mnuPlan_NewClick() { NewPlan(); }
    void mnuPlan_ClearClick();
    void mnuPlan_RemoveClick();
    void mnuPlan_PropertiesClick() { EditProperties(); }
    void mnuPlan_OpenEditorClick();
    void mnuPlan_LogClick();
    void mnuPlan_NextClick() { SelectNextElement(); }
    void mnuPlan_PrevClick() { SelectPrevElement(); }
    void mnuPlan_BringToFrontClick();
    void mnuPlan_SendToBackClick();
    void mnuPlan_DeleteElementClick() { DeleteElement(); }

    /// The keys the window looks at before the focused control; true when it took the key.
    bool FormKeyDown(QKeyEvent *event);
    void pbxPlanMouseDown(Qt::MouseButton button, QPoint point);
    void pbxPlanMouseMove(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pbxPlanDblClick(QPoint point);
    void pnlPlanResize();
    bool pbxPlanDragOver(QDropEvent *event);
    void pbxPlanDragDrop(QDropEvent *event);
    bool vtvPlansListDragOver(QDropEvent *event);
    void tmrHoverTimer();
    void tmrOpenEditorTimer();
    void stepElement(bool forward);
    void showBalloon(const TPlanObject &element);
    void popUpObjectMenu(QPoint boxPoint);
    /// The plan of a list row, when it is still a plan of the project.
    TPlan *planOf(const QListWidgetItem *item) const;
    bool question(const QString &text);

    MainWindowFanOut m_fanOut;
    NodeCommands m_nodeCommands{m_fanOut};
    TfrmPlanProperties &m_properties;
    PlanEditor m_editor;
    QImage m_backBuffer;
    PlanInfo::Picture m_infoPicture = PlanInfo::Picture::NoPlans;
    QListWidgetItem *m_hoverNode = nullptr;
    bool m_listDragging = false;

    std::array<QAction *, kPlanCommandCount> m_actions{};
    std::array<QAction *, kPlanCommandCount> m_popupActions{};
    QToolBar *tlbMain = nullptr;
    QMenu *pumPlan = nullptr;
    QMenu *pumPlanObject = nullptr;
    QListWidget *vtvPlansList = nullptr;
    QWidget *pbxPlan = nullptr;
    QLabel *imgInfo = nullptr;
    QLabel *htmllblInfo = nullptr;
    BalloonHint *JvBalloonHint = nullptr;
    QTimer tmrHover;
    QTimer tmrOpenEditor;
    SystemSerialPort *VaComm = nullptr;
    PortMenus *m_portMenus = nullptr;

    // Shared by every plan window, as the mouse is: where it was last over a plan
    // and the device it last hovered (compared, never used).
    static std::optional<QPoint> s_lastMousePosition;
    static const TPlanObject *s_lastHovered;
};
