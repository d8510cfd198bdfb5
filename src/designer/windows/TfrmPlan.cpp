/*
 * Shows one plan window. The window has a plan list beside the plan's picture and an info panel
 * below them. Every command is a QAction built from one table, and each has a twin popup action.
 * The main actions serve the menu bar and toolbar, and their enabled state follows the selection.
 * The popup twins get their enabled state from commandState as their menu opens. All plan and
 * element editing goes to m_editor, which draws into m_backBuffer. PlanPaintBox only copies that
 * buffer to the screen. After changes, mainForm().RefreshPlanWindows is called. Mouse, key and
 * drag events on the picture and the list reach the handlers through eventFilter.
 */
#include "designer/windows/TfrmPlan.h"

#include "designer/DesignerModel.h"
#include "designer/DragMime.h"
#include "designer/EditingRun.h"
#include "designer/PlanProperties.h"
#include "designer/TDragManager.h"
#include "designer/windows/BalloonHint.h"
#include "designer/windows/ButtonImages.h"
#include "designer/windows/CommandOutcomeBoxes.h"
#include "designer/windows/PlanPictures.h"
#include "designer/windows/ProgressGivingBack.h"
#include "designer/windows/TfrmInnerProgress.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmPlanProperties.h"
#include "designer/ProcessEventsPump.h"
#include "model/TPlansList.h"
#include "model/TResLib.h"
#include "platform/DialogService.h"
#include "platform/SystemError.h"
#include "platform/WinColor.h"
#include "platform/serial/SystemSerialPort.h"
#include "platform/ui/DialogOwner.h"
#include "platform/ui/PortMenus.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// This is static, so every plan window shares it. It holds the previous cursor point, from which
// pbxPlanMouseMove takes its drag delta. Until the first move it is empty.
std::optional<QPoint> TfrmPlan::s_lastMousePosition;
// This is shared by all plan windows and compared by address only. It lets a balloon appear once
// when the cursor reaches a new element, instead of on every move over the same one.
const TPlanObject *TfrmPlan::s_lastHovered = nullptr;

namespace {

const QString kCaption = QStringLiteral("План");

/// The paint box: it shows the window's back buffer, drawn in one copy.
class PlanPaintBox : public QWidget
{
public:
    // m_buffer refers to the window's m_backBuffer, so when ComputeViewRect assigns a new image to
    // it, the box sees that image with no further call.
    PlanPaintBox(const QImage &buffer, QWidget *parent) : QWidget(parent), m_buffer(buffer)
    {
        setObjectName(QStringLiteral("pbxPlan"));
        setMinimumSize(10, 10);
        setMouseTracking(true);
        setAcceptDrops(true);
        setFocusPolicy(Qt::ClickFocus);
        // Opaque painting skips clearing the background. The buffer is resized to the box's size
        // before each paint, so the image covers the whole widget.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // All drawing happens in PaintPlan through m_editor.Paint; this only copies the result.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_buffer);
    }

private:
    const QImage &m_buffer;
};

/// Whether the drag carries nodes out of a structure window's list.
bool carriesListNodes(const QDropEvent *event)
{
    // Both the plan list and the picture reject drags from any other source.
    return DragMime::sourceOf(event->mimeData()) == DragSource::StructureList;
}

} // namespace

// Order matters here. Actions must exist before createMenus and createLayout fetch them by
// command. createLayout creates VaComm and m_portMenus, which fill() uses. RebuildPlansList needs
// vtvPlansList and pbxPlan.
TfrmPlan::TfrmPlan(planora::TfrmMain &mainForm, int imageIndex, unsigned number, TfrmPlanProperties &properties)
    : TListedForm(mainForm, kCaption, imageIndex, number), m_fanOut(mainForm), m_properties(properties),
      m_editor(mainForm.model().PlansList())
{
    setObjectName(QStringLiteral("frmPlan"));
    resize(800, 500);
    setMinimumWidth(560);
    setAcceptDrops(true);

    // With a one-second single shot, a drag held over the same plan name for a second opens that
    // plan; see tmrHoverTimer.
    tmrHover.setSingleShot(true);
    tmrHover.setInterval(1000);
    connect(&tmrHover, &QTimer::timeout, this, &TfrmPlan::tmrHoverTimer);
    // A double click only starts this timer, so the editor command runs 150 ms later, outside the
    // mouse event that caused it.
    tmrOpenEditor.setSingleShot(true);
    tmrOpenEditor.setInterval(150);
    connect(&tmrOpenEditor, &QTimer::timeout, this, &TfrmPlan::tmrOpenEditorTimer);

    createActions();
    createMenus();
    createLayout();
    JvBalloonHint = new BalloonHint(this);

    // The rebuild selects the first plan, if there is any, and runs SelectPlan. That pass sets the
    // tool states and paints the picture.
    RebuildPlansList();
    UpdateToolStates();
    m_portMenus->fill();
}

TfrmPlan::~TfrmPlan() = default;

// --- Form -----------------------------------------------------------------------

QAction *TfrmPlan::makeCommand(PlanCommand command, const char *name, const QString &caption, const QString &hint,
                               void (TfrmPlan::*handler)())
{
    // The action is stored at the slot of its PlanCommand value, where action(command) reads it
    // back, so each command is built once.
    auto *item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    item->setToolTip(hint);
    connect(item, &QAction::triggered, this, handler);
    m_actions[std::size_t(command)] = item;
    return item;
}

void TfrmPlan::createActions()
{
    using C = PlanCommand;
    using Pic = PlanPictures::Command;
    // Each row describes one command. name and popupName name the main action and its popup twin.
    // An empty popupCaption reuses caption, so only Prev gets a different popup text.
    struct Command
    {
        C command;
        const char *name;
        const char *popupName;
        QString caption;
        QString popupCaption;
        QString hint;
        QList<QKeySequence> shortcuts;
        Pic picture;
        void (TfrmPlan::*handler)();
    };
    const Command commands[] = {
        {C::New, "mnuPlan_New", "pumPlan_New", QStringLiteral("&Новый..."), {}, QStringLiteral("Новый план..."),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, Pic::New, &TfrmPlan::mnuPlan_NewClick},
        {C::Clear, "mnuPlan_Clear", "pumPlan_Clear", QStringLiteral("&Очистить"), {}, QStringLiteral("Очистить план"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, Pic::Clear, &TfrmPlan::mnuPlan_ClearClick},
        // Shift+Del belongs to "delete element" alone: one key for two deletions would
        // leave it to chance which of them runs.
        {C::Remove, "mnuPlan_Remove", "pumPlan_Remove", QStringLiteral("&Удалить"), {}, QStringLiteral("Удалить план"),
         {}, Pic::Remove, &TfrmPlan::mnuPlan_RemoveClick},
        {C::Properties, "mnuPlan_Properties", "pumPlan_Properties", QStringLiteral("Сво&йства..."), {},
         QStringLiteral("Свойства плана..."), {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)},
         Pic::Properties, &TfrmPlan::mnuPlan_PropertiesClick},
        {C::OpenEditor, "mnuPlan_OpenEditor", "pumPlanObject_OpenEditor", QStringLiteral("Открыть &редактор..."), {},
         QStringLiteral("Открыть редактор..."), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
         Pic::OpenEditor, &TfrmPlan::mnuPlan_OpenEditorClick},
        {C::Log, "mnuPlan_Log", "pumPlanObject_Log", QStringLiteral("&Журналы событий АСПС..."), {},
         QStringLiteral("Журналы событий АСПС..."), {QKeySequence(Qt::CTRL | Qt::Key_J)}, Pic::Log,
         &TfrmPlan::mnuPlan_LogClick},
        {C::Next, "mnuPlan_Next", "pumPlanObject_Next", QStringLiteral("&Следующий"), {},
         QStringLiteral("Следующий элемент"), {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, Pic::Next,
         &TfrmPlan::mnuPlan_NextClick},
        {C::Prev, "mnuPlan_Prev", "pumPlanObject_Prev", QStringLiteral("П&редыдущий"), QStringLiteral("Пр&едыдущий"),
         QStringLiteral("Предыдущий элемент"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}, Pic::Previous,
         &TfrmPlan::mnuPlan_PrevClick},
        {C::BringToFront, "mnuPlan_BringToFront", "pumPlanObject_BringToFront", QStringLiteral("На &передний план"), {},
         QStringLiteral("На передний план"), {QKeySequence(Qt::CTRL | Qt::Key_T)}, Pic::BringToFront,
         &TfrmPlan::mnuPlan_BringToFrontClick},
        {C::SendToBack, "mnuPlan_SendToBack", "pumPlanObject_SendToBack", QStringLiteral("На &задний план"), {},
         QStringLiteral("На задний план"), {QKeySequence(Qt::CTRL | Qt::Key_B)}, Pic::SendToBack,
         &TfrmPlan::mnuPlan_SendToBackClick},
        {C::DeleteElement, "mnuPlan_DeleteElement", "pumPlanObject_DeleteElement", QStringLiteral("&Удалить"), {},
         QStringLiteral("Удалить элемент"),
         {QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, Pic::DeleteElement,
         &TfrmPlan::mnuPlan_DeleteElementClick},
    };
    for (const Command &command : commands) {
        QAction *item = makeCommand(command.command, command.name, command.caption, command.hint, command.handler);
        item->setShortcuts(command.shortcuts);
        // With the window context, the main actions' keys work wherever focus is inside this
        // window.
        item->setShortcutContext(Qt::WindowShortcut);
        item->setIcon(PlanPictures::command(command.picture));
        addAction(item);

        // The popup's own item: same handler, its enabled state set as the popup opens.
        auto *popupItem = new QAction(command.popupCaption.isEmpty() ? command.caption : command.popupCaption, this);
        popupItem->setObjectName(QString::fromLatin1(command.popupName));
        popupItem->setIcon(item->icon());
        // The DeleteElement popup shows Shift+Del, which is its second key. Every other popup item
        // shows its command's first key, if it has one.
        if (command.command == C::DeleteElement)
            popupItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        else if (!command.shortcuts.isEmpty())
            popupItem->setShortcut(command.shortcuts.front());
        // The widget context confines the popup items' keys to the menu that holds them. Otherwise
        // they would duplicate the main actions' window-wide keys, and Qt would treat those keys
        // as ambiguous.
        popupItem->setShortcutContext(Qt::WidgetShortcut);
        connect(popupItem, &QAction::triggered, this, command.handler);
        m_popupActions[std::size_t(command.command)] = popupItem;
    }
    // Only New, Next and Prev start enabled. SetCurrentPlan, UpdateToolStates and SelectElement
    // enable the rest once a plan or element exists.
    for (C command : {C::Clear, C::Remove, C::Properties, C::OpenEditor, C::Log, C::BringToFront, C::SendToBack,
                      C::DeleteElement}) {
        action(command)->setEnabled(false);
        popupAction(command)->setEnabled(false);
    }
}

// pumPlan opens on the plan list and pumPlanObject on the picture. Each recomputes its items'
// enabled state in its aboutToShow handler, just before it appears.
void TfrmPlan::createMenus()
{
    using C = PlanCommand;
    pumPlan = new QMenu(this);
    pumPlan->setObjectName(QStringLiteral("pumPlan"));
    for (C command : {C::New, C::Clear, C::Remove, C::Properties})
        pumPlan->addAction(popupAction(command));
    connect(pumPlan, &QMenu::aboutToShow, this, &TfrmPlan::pumPlanPopup);

    pumPlanObject = new QMenu(this);
    pumPlanObject->setObjectName(QStringLiteral("pumPlanObject"));
    pumPlanObject->addAction(popupAction(C::OpenEditor));
    pumPlanObject->addAction(popupAction(C::Log));
    pumPlanObject->addSeparator();
    pumPlanObject->addAction(popupAction(C::Next));
    pumPlanObject->addAction(popupAction(C::Prev));
    pumPlanObject->addSeparator();
    pumPlanObject->addAction(popupAction(C::BringToFront));
    pumPlanObject->addAction(popupAction(C::SendToBack));
    pumPlanObject->addSeparator();
    pumPlanObject->addAction(popupAction(C::DeleteElement));
    connect(pumPlanObject, &QMenu::aboutToShow, this, &TfrmPlan::pumPlanObjectPopup);
}

void TfrmPlan::createLayout()
{
    using C = PlanCommand;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The port and baud rate chosen through these menus are read back from VaComm by the editor
    // and log commands.
    VaComm = new SystemSerialPort(this);
    m_portMenus = new PortMenus(VaComm, this);

    auto *mnuPaln = new QMenuBar(this);
    mnuPaln->setObjectName(QStringLiteral("mnuPaln"));
    QMenu *plan = mnuPaln->addMenu(QStringLiteral("&План"));
    for (C command : {C::New, C::Clear, C::Remove})
        plan->addAction(action(command));
    plan->addSeparator();
    plan->addAction(action(C::Properties));
    QMenu *element = mnuPaln->addMenu(QStringLiteral("&Элемент"));
    element->addAction(action(C::OpenEditor));
    element->addAction(action(C::Log));
    element->addSeparator();
    element->addAction(action(C::Next));
    element->addAction(action(C::Prev));
    element->addSeparator();
    element->addAction(action(C::BringToFront));
    element->addAction(action(C::SendToBack));
    element->addSeparator();
    element->addAction(action(C::DeleteElement));
    QMenu *link = mnuPaln->addMenu(QStringLiteral("Свя&зь"));
    QMenu *port = m_portMenus->portMenu();
    port->setTitle(QStringLiteral("&Порт"));
    port->setObjectName(QStringLiteral("mnuPlan_SelectPort"));
    link->addMenu(port);
    QMenu *baud = m_portMenus->baudMenu();
    baud->setTitle(QStringLiteral("&Скорость"));
    baud->setObjectName(QStringLiteral("mnuPlan_Baudrate"));
    link->addMenu(baud);
    layout->setMenuBar(mnuPaln);

    auto *pnlToolbar = new QWidget(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    auto *toolbarLayout = new QHBoxLayout(pnlToolbar);
    toolbarLayout->setContentsMargins(0, 0, 4, 0);
    tlbMain = new QToolBar(pnlToolbar);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setIconSize(QSize(24, 24));
    // widgetForAction returns the tool button the toolbar created for that action. The button is
    // renamed and given a fixed 31×30 size.
    const auto addButton = [this](C command, const char *name) {
        tlbMain->addAction(action(command));
        QWidget *button = tlbMain->widgetForAction(action(command));
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(31, 30);
    };
    addButton(C::New, "tlbNew");
    addButton(C::Clear, "tlbClear");
    addButton(C::Remove, "tlbRemove");
    tlbMain->addSeparator();
    addButton(C::Properties, "tlbProperties");
    tlbMain->addSeparator();
    addButton(C::OpenEditor, "tlbOpenEditor");
    addButton(C::Log, "tlbLog");
    tlbMain->addSeparator();
    addButton(C::Prev, "tlbPrevious");
    addButton(C::Next, "tlbNext");
    tlbMain->addSeparator();
    addButton(C::BringToFront, "tlbBringToFront");
    addButton(C::SendToBack, "tlbSendToBack");
    tlbMain->addSeparator();
    addButton(C::DeleteElement, "tlbDelete");
    toolbarLayout->addWidget(tlbMain, 1);
    m_portMenus->portButton()->setObjectName(QStringLiteral("tlbtnComPort"));
    m_portMenus->baudButton()->setObjectName(QStringLiteral("tlbtnBaudrate"));
    ButtonImages::addPortButtons(*m_portMenus, toolbarLayout);
    layout->addWidget(pnlToolbar);

    // The plan list beside the plan, the info panel below both.
    auto *splData = new QSplitter(Qt::Horizontal);
    splData->setObjectName(QStringLiteral("splData"));
    vtvPlansList = new QListWidget(splData);
    vtvPlansList->setObjectName(QStringLiteral("vtvPlansList"));
    vtvPlansList->setMouseTracking(true);
    vtvPlansList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A right click first makes the item under the cursor current, which runs SelectPlan, so
    // pumPlan's commands act on that plan. A click on empty space keeps the current plan.
    vtvPlansList->setContextMenuPolicy(Qt::CustomContextMenu);
    vtvPlansList->setAcceptDrops(true);
    // Drag events arrive at the viewport, not the list itself. The filter therefore watches the
    // viewport for drags and the list for key presses.
    vtvPlansList->viewport()->setAcceptDrops(true);
    vtvPlansList->viewport()->installEventFilter(this);
    vtvPlansList->installEventFilter(this);
    // Row changes made inside RebuildPlansList are blocked there, and that function then calls
    // SelectPlan once itself.
    connect(vtvPlansList, &QListWidget::currentRowChanged, this, [this] { SelectPlan(); });
    connect(vtvPlansList, &QListWidget::itemDoubleClicked, this, [this] { EditProperties(); });
    connect(vtvPlansList, &QListWidget::customContextMenuRequested, this, [this](QPoint point) {
        if (QListWidgetItem *item = vtvPlansList->itemAt(point))
            vtvPlansList->setCurrentItem(item);
        pumPlan->popup(vtvPlansList->viewport()->mapToGlobal(point));
    });

    auto *pnlPlan = new QFrame(splData);
    pnlPlan->setObjectName(QStringLiteral("pnlPlan"));
    pnlPlan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlPlan->setLineWidth(2);
    pbxPlan = new PlanPaintBox(m_backBuffer, pnlPlan);
    // The filter turns the box's mouse, drag and resize events into the pbxPlan handlers below.
    pbxPlan->installEventFilter(this);
    auto *planLayout = new QVBoxLayout(pnlPlan);
    planLayout->setContentsMargins(2, 2, 2, 2);
    planLayout->addWidget(pbxPlan);
    splData->addWidget(vtvPlansList);
    splData->addWidget(pnlPlan);
    // Extra width goes to the picture. The initial 185 + 615 add up to the window's initial width
    // of 800.
    splData->setStretchFactor(1, 1);
    splData->setSizes({185, 615});

    auto *pnlInfo = new QFrame;
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setMinimumHeight(32);
    pnlInfo->setAutoFillBackground(true);
    QPalette infoColours = pnlInfo->palette();
    infoColours.setColor(QPalette::Window, WinColor::toQColor(15790320));
    pnlInfo->setPalette(infoColours);
    imgInfo = new QLabel(pnlInfo);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setFixedSize(32, 32);
    htmllblInfo = new QLabel(pnlInfo);
    htmllblInfo->setObjectName(QStringLiteral("htmllblInfo"));
    htmllblInfo->setTextFormat(Qt::RichText);
    htmllblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *infoLayout = new QHBoxLayout(pnlInfo);
    infoLayout->setContentsMargins(8, 4, 8, 4);
    infoLayout->setSpacing(10);
    infoLayout->addWidget(imgInfo, 0, Qt::AlignVCenter);
    infoLayout->addWidget(htmllblInfo, 1);

    auto *splInfo = new QSplitter(Qt::Vertical, this);
    splInfo->setObjectName(QStringLiteral("splInfo"));
    splInfo->addWidget(splData);
    splInfo->addWidget(pnlInfo);
    splInfo->setStretchFactor(0, 1);
    // The info panel can shrink but cannot be collapsed away by the splitter.
    splInfo->setCollapsible(1, false);
    splInfo->setSizes({400, 72});
    layout->addWidget(splInfo, 1);
}

// Paint receives isActiveWindow(), so the picture must be redrawn whenever activation changes.
// Losing activation also hides any balloon.
void TfrmPlan::changeEvent(QEvent *event)
{
    TListedForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // The selection's frame shows in the active window only.
        PaintPlan();
        if (!isActiveWindow())
            JvBalloonHint->hideBalloon();
    }
}

void TfrmPlan::keyPressEvent(QKeyEvent *event)
{
    // FormKeyDown returns true for the keys it takes; other keys go on to the base form.
    if (!FormKeyDown(event))
        TListedForm::keyPressEvent(event);
}

// The window itself refuses every drop. Only the filtered picture and list viewport accept drops,
// and they do so through their own handlers.
void TfrmPlan::dragEnterEvent(QDragEnterEvent *event)
{
    // Parts of the window that take no drop still bring it to the front.
    activateWindow();
    event->ignore();
}

bool TfrmPlan::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse and drag events on the box are consumed by returning true. Leave and Resize are
    // handled and then passed on to the base filter.
    if (watched == pbxPlan) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            pbxPlanMouseDown(mouse->button(), mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Qt sends a double-click event in place of the second press, so the selection is
            // redone here before the editor timer starts.
            pbxPlanMouseDown(mouse->button(), mouse->position().toPoint());
            pbxPlanDblClick(mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            pbxPlanMouseMove(mouse->position().toPoint(), mouse->buttons(), mouse->modifiers());
            return true;
        }
        case QEvent::Leave:
            JvBalloonHint->hideBalloon();
            break;
        case QEvent::Resize:
            pnlPlanResize();
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            pbxPlanDragOver(static_cast<QDropEvent *>(event));
            return true;
        case QEvent::Drop:
            pbxPlanDragDrop(static_cast<QDropEvent *>(event));
            return true;
        default:
            break;
        }
    } else if (watched == vtvPlansList->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            vtvPlansListDragOver(static_cast<QDropEvent *>(event));
            return true;
        case QEvent::DragLeave:
            // With the flag cleared, a hover timer that fires after the drag has left the list
            // does nothing.
            m_listDragging = false;
            return true;
        case QEvent::Drop:
            // Dropping on the plan list does nothing.
            m_listDragging = false;
            static_cast<QDropEvent *>(event)->ignore();
            return true;
        default:
            break;
        }
    } else if (watched == vtvPlansList && event->type() == QEvent::KeyPress) {
        // A false return lets the list handle the key itself, such as moving between rows.
        return FormKeyDown(static_cast<QKeyEvent *>(event));
    }
    return TListedForm::eventFilter(watched, event);
}

// --- Refresh and the plan list --------------------------------------------------

void TfrmPlan::Refresh(bool rebuild)
{
    // The rebuild selects row 0 and runs SelectPlan. The old row is then restored if it still
    // exists, which runs SelectPlan again. Example: row 2 of 3 with one plan removed leaves 2
    // rows, so position 2 is out of range and row 0 stays. A non-empty list returns early because
    // SelectPlan has already refreshed the tools and info.
    if (rebuild) {
        const int position = vtvPlansList->currentRow();
        RebuildPlansList();
        if (vtvPlansList->count() > 0) {
            if (position >= 0 && position < vtvPlansList->count())
                vtvPlansList->setCurrentRow(position);
            return;
        }
    } else {
        PaintPlan();
    }
    UpdateToolStates();
    // Re-selecting the editor's current element refreshes the element actions and the info panel
    // after a repaint or an empty rebuild.
    SelectElement(m_editor.SelectedElement());
}

void TfrmPlan::RebuildPlansList()
{
    {
        // The blocker stops currentRowChanged from firing for each added row. m_hoverNode is reset
        // because clear() deletes the item it points to.
        const QSignalBlocker blocker(vtvPlansList);
        vtvPlansList->clear();
        m_hoverNode = nullptr;
        for (TPlan *plan : mainForm().model().PlansList()) {
            auto *item = new QListWidgetItem(plan->Name, vtvPlansList);
            // Each item keeps its TPlan pointer as a void* in UserRole; planOf reads it back.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(plan)));
        }
        if (vtvPlansList->count() > 0)
            vtvPlansList->setCurrentRow(0);
    }
    SelectPlan();
}

TPlan *TfrmPlan::planOf(const QListWidgetItem *item) const
{
    if (!item)
        return nullptr;
    auto *plan = static_cast<TPlan *>(item->data(Qt::UserRole).value<void *>());
    // A stored pointer counts only while PlansList still contains it, so a stale item yields
    // nullptr.
    return mainForm().model().PlansList().contains(plan) ? plan : nullptr;
}

// SetCurrentPlan sets the plan commands and drops the old selection before the editor switches
// plans. SelectElement(nullptr) then refreshes the element commands and info panel for the new
// plan.
void TfrmPlan::SelectPlan()
{
    TPlan *plan = planOf(vtvPlansList->currentItem());
    SetCurrentPlan(plan);
    m_editor.ShowPlan(plan);
    SelectElement(nullptr);
    UpdateToolStates();
    PaintPlan();
}

void TfrmPlan::SetCurrentPlan(TPlan *plan)
{
    for (PlanCommand command : {PlanCommand::Remove, PlanCommand::Clear, PlanCommand::Properties})
        action(command)->setEnabled(plan != nullptr);
    m_editor.SelectElement(nullptr);
}

PlanCommandState TfrmPlan::commandState() const
{
    // The three flags are whether there is a plan, whether an element is selected, and whether the
    // plan has elements. PlanCommandState::isEnabled derives each command's state from them.
    return {m_editor.CurrentPlan() != nullptr, m_editor.SelectedElement() != nullptr, m_editor.hasElements()};
}

void TfrmPlan::UpdateToolStates()
{
    // Only Next and Prev are set here. The plan commands follow SetCurrentPlan, and the element
    // commands follow SelectElement.
    const PlanCommandState state = commandState();
    for (PlanCommand command : {PlanCommand::Next, PlanCommand::Prev})
        action(command)->setEnabled(state.isEnabled(command));
}

void TfrmPlan::SelectElement(TPlanObject *element)
{
    m_editor.SelectElement(element);
    const PlanCommandState state = commandState();
    for (PlanCommand command : {PlanCommand::OpenEditor, PlanCommand::Log, PlanCommand::BringToFront,
                                PlanCommand::SendToBack, PlanCommand::DeleteElement})
        action(command)->setEnabled(state.isEnabled(command));

    // PlanInfo gives the caption and which picture to show. A node's icon comes from ResLib's
    // large icons when they exist; otherwise the picture is empty.
    const PlanInfo info = PlanInfo::of(m_editor.CurrentPlan(), m_editor.SelectedElement());
    htmllblInfo->setText(info.caption);
    m_infoPicture = info.picture;
    switch (info.picture) {
    case PlanInfo::Picture::Node:
        imgInfo->setPixmap(
            ResLib && ResLib->largeIcons() ? QPixmap::fromImage(ResLib->largeIcons()->image(info.iconIndex)) : QPixmap());
        break;
    case PlanInfo::Picture::Plan:
        imgInfo->setPixmap(PlanPictures::plan());
        break;
    case PlanInfo::Picture::NoPlans:
        imgInfo->setPixmap(PlanPictures::noPlans());
        break;
    }
}

QString TfrmPlan::infoCaption() const
{
    return htmllblInfo->text();
}

// --- The picture ----------------------------------------------------------------

void TfrmPlan::pnlPlanResize()
{
    ComputeViewRect();
    PaintPlan();
}

void TfrmPlan::ComputeViewRect()
{
    // The new image matches the box's size, and its pixels are undefined until the next Paint. The
    // editor recomputes its view rectangle for the same size.
    m_backBuffer = QImage(pbxPlan->size(), QImage::Format_RGB32);
    m_editor.ComputeViewRect(pbxPlan->size());
}

void TfrmPlan::PaintPlan()
{
    // The size check covers paints that happen before any resize event has reached the box.
    if (m_backBuffer.size() != pbxPlan->size())
        ComputeViewRect();
    m_editor.Paint(m_backBuffer, isActiveWindow());
    // update() only schedules paintEvent, which then copies the buffer.
    pbxPlan->update();
}

QPoint TfrmPlan::viewPointOf(QPoint planPoint) const
{
    // Maps a point on the plan's picture into box coordinates, using the picture's size and the
    // view rectangle. Balloons and the object popup are placed with it.
    return ImageToViewPoint(planPoint, m_editor.picture().width(), m_editor.picture().height(), m_editor.ViewRect());
}

// --- Plans ----------------------------------------------------------------------

bool TfrmPlan::question(const QString &text)
{
    // Only a Yes answer returns true; every other answer counts as a refusal.
    return DialogService::instance().confirm(windowTitle(), text) == DialogService::Answer::Yes;
}

void TfrmPlan::NewPlan()
{
    m_properties.Prepare(QStringLiteral("Новый план"), QStringLiteral("Новый план"), QString(), QString(), QImage());
    // Cancelling the image choice ends the command before the properties dialog opens.
    if (!m_properties.ChooseImage())
        return;
    if (DialogOwner::run(m_properties, *this, [this] { return m_properties.exec(); }) != QDialog::Accepted)
        return;
    const PlanProperties properties = m_properties.properties();
    TPlan *plan = nullptr;
    try {
        // A SystemError from Create is shown, and nothing is added to the model.
        plan = TPlan::Create(properties.name, properties.imageFile, properties.description);
    } catch (const SystemError &failure) {
        DialogService::instance().showError(failure.text());
        return;
    }
    mainForm().model().PlansList().Add(plan);
    mainForm().RefreshPlanWindows(true);
    // After the rebuild, selecting the last row runs SelectPlan through currentRowChanged.
    vtvPlansList->setCurrentRow(vtvPlansList->count() - 1);
    PaintPlan();
}

void TfrmPlan::mnuPlan_ClearClick()
{
    if (question(QStringLiteral("Очистить?")))
        ClearPlan();
}

void TfrmPlan::ClearPlan()
{
    // The editor reports whether anything changed; the other windows are refreshed only then.
    if (m_editor.ClearPlan())
        mainForm().RefreshPlanWindows(false);
}

void TfrmPlan::mnuPlan_RemoveClick()
{
    if (question(QStringLiteral("Удалить?")))
        RemovePlan();
}

void TfrmPlan::RemovePlan()
{
    // The plan must be both the editor's current plan and a list item still present in the model.
    TPlan *plan = planOf(vtvPlansList->currentItem());
    if (!m_editor.CurrentPlan() || !plan)
        return;
    mainForm().model().PlansList().Remove(plan);
    mainForm().RefreshPlanWindows(true);
    // After the rebuild, SelectPlan re-reads whatever item is now current, or nullptr when the
    // list is empty.
    SelectPlan();
}

void TfrmPlan::EditProperties()
{
    TPlan *plan = m_editor.CurrentPlan();
    if (!plan)
        return;
    m_properties.Prepare(QStringLiteral("Свойства"), plan->Name, plan->Description, plan->Image, m_editor.picture());
    if (DialogOwner::run(m_properties, *this, [this] { return m_properties.exec(); }) != QDialog::Accepted)
        return;
    PlanPropertiesOutcome outcome;
    try {
        // A thrown SystemError is shown and skips the refresh. An error text in the outcome is
        // shown too, but the refresh still runs, with outcome.rebuild choosing between a rebuild
        // and a repaint.
        outcome = ApplyPlanProperties(*plan, m_properties.properties());
    } catch (const SystemError &failure) {
        DialogService::instance().showError(failure.text());
        return;
    }
    if (!outcome.error.isEmpty())
        DialogService::instance().showError(outcome.error);
    mainForm().RefreshPlanWindows(outcome.rebuild);
}

// --- Devices --------------------------------------------------------------------

void TfrmPlan::DeleteElement()
{
    // The guard comes before the question, so no prompt appears without a selected element.
    if (!m_editor.CurrentPlan() || !m_editor.SelectedElement())
        return;
    if (!question(QStringLiteral("Удалить?")))
        return;
    m_editor.DeleteElement();
    SelectElement(nullptr);
    mainForm().RefreshPlanWindows(false);
}

void TfrmPlan::mnuPlan_BringToFrontClick()
{
    // Both ordering commands refresh the other windows only when the editor reports a change.
    if (m_editor.BringToFront())
        mainForm().RefreshPlanWindows(false);
}

void TfrmPlan::mnuPlan_SendToBackClick()
{
    if (m_editor.SendToBack())
        mainForm().RefreshPlanWindows(false);
}

void TfrmPlan::SelectNextElement()
{
    stepElement(true);
}

void TfrmPlan::SelectPrevElement()
{
    stepElement(false);
}

void TfrmPlan::stepElement(bool forward)
{
    // Without a plan there is nothing to step through, and the selection stays as it is.
    if (!m_editor.CurrentPlan())
        return;
    if (forward)
        m_editor.SelectNextElement();
    else
        m_editor.SelectPrevElement();
    SelectElement(m_editor.SelectedElement());
    PaintPlan();
}

void TfrmPlan::pumPlanPopup()
{
    // The popup items are enabled from the state at the moment the popup opens, unlike the main
    // actions, which change with the selection.
    const PlanCommandState state = commandState();
    for (PlanCommand command : {PlanCommand::Remove, PlanCommand::Clear, PlanCommand::Properties})
        popupAction(command)->setEnabled(state.isEnabled(command));
}

void TfrmPlan::pumPlanObjectPopup()
{
    const PlanCommandState state = commandState();
    for (PlanCommand command : {PlanCommand::OpenEditor, PlanCommand::Log, PlanCommand::Next, PlanCommand::Prev,
                                PlanCommand::BringToFront, PlanCommand::SendToBack, PlanCommand::DeleteElement})
        popupAction(command)->setEnabled(state.isEnabled(command));
}

// --- Mouse on the picture -------------------------------------------------------

void TfrmPlan::pbxPlanMouseDown(Qt::MouseButton button, QPoint point)
{
    JvBalloonHint->hideBalloon();
    // Any button selects the element under the point. A click on empty picture passes nullptr and
    // clears the selection.
    SelectElement(m_editor.ObjectAt(point));
    PaintPlan();
    // A right click also opens the element popup, but only while a plan is shown.
    if (m_editor.CurrentPlan() && button == Qt::RightButton)
        popUpObjectMenu(point);
}

void TfrmPlan::popUpObjectMenu(QPoint boxPoint)
{
    pumPlanObject->popup(pbxPlan->mapToGlobal(boxPoint));
}

void TfrmPlan::pbxPlanMouseMove(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // On the first move there is no earlier point, so last equals point and the drag delta is
    // zero.
    const QPoint last = s_lastMousePosition.value_or(point);
    s_lastMousePosition = point;
    if (!isActiveWindow() || !m_editor.CurrentPlan() || !m_editor.inView(point)) {
        JvBalloonHint->hideBalloon();
        return;
    }
    // With no button and no Shift, Ctrl or Alt held, the move only drives the balloon. A new one
    // appears when the cursor reaches an element different from s_lastHovered.
    if (buttons == Qt::NoButton && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        TPlanObject *element = m_editor.ObjectAt(point);
        if (!element)
            JvBalloonHint->hideBalloon();
        else if (element != s_lastHovered)
            showBalloon(*element);
        s_lastHovered = element;
        return;
    }
    JvBalloonHint->hideBalloon();
    // Dragging with the left button moves the selected element by point − last. Example: moving
    // from (10,10) to (13,8) gives a delta of (+3, −2).
    if ((buttons & Qt::LeftButton) && m_editor.SelectedElement()) {
        m_editor.DragElement(point, last);
        mainForm().RefreshPlanWindows(false);
    }
}

void TfrmPlan::showBalloon(const TPlanObject &element)
{
    // Elements without a node get no balloon.
    if (!element.Node)
        return;
    const PlanBalloon balloon = PlanBalloon::of(*element.Node);
    const QPixmap picture = ResLib && ResLib->largeIcons()
                                ? QPixmap::fromImage(ResLib->largeIcons()->image(balloon.iconIndex))
                                : QPixmap();
    // The balloon is anchored at the element's plan position, mapped into the box and then to
    // global coordinates.
    JvBalloonHint->showAt(pbxPlan->mapToGlobal(viewPointOf(element.Position)), picture, balloon.header, balloon.text);
}

void TfrmPlan::pbxPlanDblClick(QPoint)
{
    // Starting a running single-shot timer restarts its 150 ms.
    tmrOpenEditor.start();
}

void TfrmPlan::tmrOpenEditorTimer()
{
    tmrOpenEditor.stop();
    // Going through the action instead of the handler keeps the action's disabled state in force.
    action(PlanCommand::OpenEditor)->trigger();
}

// --- Keys -----------------------------------------------------------------------

bool TfrmPlan::FormKeyDown(QKeyEvent *event)
{
    // The return value tells callers whether the key was taken. With no plan, no key is taken.
    if (!m_editor.CurrentPlan())
        return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_Menu) {
        const TPlanObject *element = m_editor.SelectedElement();
        const CanvasRect &view = m_editor.ViewRect();
        // Ctrl+Menu opens the element popup at the selected element, or at the view's top-left
        // corner when nothing is selected.
        popUpObjectMenu(element ? viewPointOf(element->Position) : QPoint(view.left, view.top));
        return true;
    }
    // Every other key handled here needs Ctrl and a selected element.
    if (!ctrl || !m_editor.SelectedElement())
        return false;
    bool taken = true;
    switch (event->key()) {
    case Qt::Key_Up:
        // Each arrow nudges the element one unit; for example, Ctrl+Left passes (−1, 0).
        m_editor.NudgeElement(0, -1);
        break;
    case Qt::Key_Down:
        m_editor.NudgeElement(0, 1);
        break;
    case Qt::Key_Left:
        m_editor.NudgeElement(-1, 0);
        break;
    case Qt::Key_Right:
        m_editor.NudgeElement(1, 0);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As the editor command: with the chosen port, and the node reloaded after.
        mnuPlan_OpenEditorClick();
        break;
    default:
        taken = false;
        break;
    }
    // This runs for every Ctrl key that reaches this point while an element is selected, including
    // keys that are not taken.
    mainForm().RefreshPlanWindows(false);
    return taken;
}

// --- Drag and drop of nodes -----------------------------------------------------

bool TfrmPlan::vtvPlansListDragOver(QDropEvent *event)
{
    activateWindow();
    m_listDragging = true;
    // A drag is accepted only over an item and only when it carries structure-list nodes.
    QListWidgetItem *item = vtvPlansList->itemAt(event->position().toPoint());
    const bool accept = item && carriesListNodes(event);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
    // The hover timer restarts each time the item under the cursor changes, including to no item.
    // A plan therefore opens only after the drag stays on it for the full interval.
    if (item != m_hoverNode) {
        m_hoverNode = item;
        tmrHover.start();
    }
    return accept;
}

void TfrmPlan::tmrHoverTimer()
{
    tmrHover.stop();
    // The timer may fire after the drag has ended or left the list. The flag, the item and the
    // cursor position are all checked again first.
    if (!m_listDragging || !m_hoverNode)
        return;
    const QPoint cursor = vtvPlansList->viewport()->mapFromGlobal(QCursor::pos());
    if (!vtvPlansList->viewport()->rect().contains(cursor))
        return;
    // Dragged nodes held over a plan's name open that plan for the drop.
    vtvPlansList->setCurrentItem(m_hoverNode);
}

bool TfrmPlan::pbxPlanDragOver(QDropEvent *event)
{
    activateWindow();
    // A drop is accepted only when a plan is shown, the drag carries structure-list nodes, and the
    // point lies inside the editor's view.
    const bool accept =
        m_editor.CurrentPlan() && carriesListNodes(event) && m_editor.inView(event->position().toPoint());
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
    return accept;
}

void TfrmPlan::pbxPlanDragDrop(QDropEvent *event)
{
    // The drop repeats the drag-over checks and needs the drag manager's buffer of nodes.
    if (!pbxPlanDragOver(event) || !DragManager || !DragManager->Buffer)
        return;
    event->acceptProposedAction();
    // The buffer's nodes in selection order; nodes deleted meanwhile have left it.
    std::vector<TAddrNode *> nodes(DragManager->Buffer->begin(), DragManager->Buffer->end());
    {
        // The pump, the progress and the run live in this inner scope, so all of them end before
        // the other windows refresh. run.step() counts one step per placed node against the total
        // of nodes.size().
        ProcessEventsPump pump;
        ProgressGivingBack progress(*mainForm().frmInnerProgress(), *this);
        EditingRun run(m_fanOut, &progress, &pump, InnerOperation::MoveNodes, int(nodes.size()));
        m_editor.PlaceNodes(nodes, event->position().toPoint(), [&run] { run.step(); });
    }
    mainForm().RefreshPlanWindows(false);
}

// --- Device commands ------------------------------------------------------------

void TfrmPlan::mnuPlan_OpenEditorClick()
{
    TPlanObject *element = m_editor.SelectedElement();
    // Only a selected element linked to a node has an editor to open.
    if (!element || !element->Node)
        return;
    // The editor uses the port and baud rate chosen in this window's link menus. The callback
    // brings this window back to the front.
    showCommandOutcome(*this, m_nodeCommands.EditNode(element->Node, VaComm->portName(), VaComm->baudRate(),
                                                      NodeCommands::Refresh::StructureAndPlanWindows,
                                                      [this] { activateWindow(); }));
}

void TfrmPlan::mnuPlan_LogClick()
{
    TPlanObject *element = m_editor.SelectedElement();
    // The controller's journal is opened with the same port and rate as the editor, and only for
    // an element with a node.
    if (!element || !element->Node)
        return;
    showCommandOutcome(*this,
                       m_nodeCommands.OpenControllerJournal(element->Node, VaComm->portName(), VaComm->baudRate()));
}
