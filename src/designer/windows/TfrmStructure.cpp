/*
 * Shows the network structure as a tree of containers beside a list of the current container's
 * nodes, and runs the editing, clipboard, drag-and-drop, device, report and topology commands on
 * them. Moving the tree's current row refills the list model. Each list selection change
 * recomputes the enabled commands through StructureCommandState and redraws the info panel. Edits
 * go through m_editor and m_nodeCommands, and device runs use the main form's progress window and
 * the serial port created here. Drops are judged by decideDrop and carried out on a zero-delay
 * timer after the drop event has returned.
 */
#include "designer/windows/TfrmStructure.h"

#include "designer/AddNodeRules.h"
#include "designer/AddressingPlan.h"
#include "designer/DeviceRun.h"
#include "designer/DeviceRunWindows.h"
#include "designer/DesignerModel.h"
#include "designer/DragMime.h"
#include "designer/DropDecision.h"
#include "designer/NodeCommands.h"
#include "designer/NodeTexts.h"
#include "designer/SimpleTopologyRead.h"
#include "designer/TDataTransfer.h"
#include "designer/SystemReport.h"
#include "designer/TDragManager.h"
#include "designer/TNodesBuffer.h"
#include "designer/ZoneAssignment.h"
#include "designer/windows/ButtonImages.h"
#include "designer/windows/CommandOutcomeBoxes.h"
#include "designer/windows/InsertMark.h"
#include "designer/windows/NodeListDelegate.h"
#include "designer/windows/StructureDialogs.h"
#include "designer/windows/StructurePictures.h"
#include "designer/windows/TfrmAddNode.h"
#include "designer/windows/TfrmChangeAddress.h"
#include "designer/windows/TfrmComponentsBox.h"
#include "designer/windows/TfrmGroup.h"
#include "designer/windows/TfrmGroupRename.h"
#include "designer/windows/TfrmInnerProgress.h"
#include "designer/windows/TfrmMain.h"
#include "designer/windows/TfrmProgress.h"
#include "controls/TWinSpinEdit.h"
#include "model/ImageList.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "model/TResLib.h"
#include "platform/DialogService.h"
#include "platform/DocumentOpener.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "platform/ui/DialogOwner.h"
#include "platform/ui/PortMenus.h"
#include "platform/SystemError.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("Структура сети");
// Class name tested with IsKindOf to tell whether a node under a drop can take children.
const QString kParentClass = QStringLiteral("TParentAddrNode");
/// Light grey of the info panel (Windows colour 15790320).
const QColor kInfoPanelColour(0xF0, 0xF0, 0xF0);
// Milliseconds a tree drag must rest on one row before that row becomes current.
constexpr int kHoverDelay = 1000;

// Where the last mouse-down in any structure list went: a drag starts there, and a
// drop back on that very item does nothing.
QPointer<QAbstractItemView> g_pressedList;
// -1 when the press missed every item, because indexAt then gave an invalid index.
int g_pressedRow = -1;

} // namespace

TfrmStructure::TfrmStructure(planora::TfrmMain &mainForm, int imageIndex, unsigned number,
                             StructureDialogs &dialogs)
    : TListedForm(mainForm, kCaption, imageIndex, number)
    , m_dialogs(dialogs)
    , m_network(mainForm.model().Network())
    , m_classes(mainForm.model().NodesClasses())
    , m_fanOut(mainForm)
    , m_innerProgress(*mainForm.frmInnerProgress(), *this)
    , m_editor(m_classes, m_fanOut, &m_innerProgress, &m_pump)
    , m_nodeCommands(m_fanOut)
{
    setObjectName(QStringLiteral("frmStructure"));
    resize(825, 468);
    setMinimumWidth(825);
    setAcceptDrops(true);
    // The order matters: createLayout places the actions on the tool bar and creates the port
    // menus, and createMenus needs that layout for its menu bar, the port menus and the view
    // button.
    createActions();
    createLayout();
    createMenus();
    tmrHover.setSingleShot(true);
    tmrHover.setInterval(kHoverDelay);
    connect(&tmrHover, &QTimer::timeout, this, &TfrmStructure::tmrHoverTimer);
    // A rename made in the list updates the tree caption and refreshes the structure windows with
    // false, which Refresh reads as no tree rebuild.
    connect(&m_listModel, &NodeListModel::nodeRenamed, this, [this](TAddrNode *node) {
        m_fanOut.RefreshNodeCaption(node);
        m_fanOut.RefreshStructureWindows(false);
    });

    // FormCreate
    setViewStyle(ListViewStyle::Icons);
    BuildTree();
    m_portMenus->fill();
    // Making the first tree row current fills the list through the currentChanged connection made
    // in createLayout.
    vtvStructure->setCurrentIndex(m_treeModel.indexAtPosition(0));
    // Picture 0 is the one showInfo uses for an empty selection.
    imgInfo->setPixmap(StructurePictures::info(0));
}

TfrmStructure::~TfrmStructure() = default;

// --- Layout -------------------------------------------------------------------

QAction *TfrmStructure::makeCommand(StructureCommand command, const QString &caption, const QKeySequence &shortcut,
                                    const QString &hint, void (TfrmStructure::*handler)())
{
    // Builds one command action, stores it under its command's number and adds it to the window,
    // so its shortcut works anywhere in the window; a null handler leaves it unconnected.
    auto *item = new QAction(StructurePictures::command(command), caption, this);
    item->setShortcut(shortcut);
    item->setToolTip(hint);
    if (handler)
        connect(item, &QAction::triggered, this, handler);
    addAction(item);
    // elvDataItemSelectionChanged reads m_actions for every number below kStructureCommandCount,
    // so each of those commands needs an action made here.
    m_actions[std::size_t(command)] = item;
    return item;
}

void TfrmStructure::createActions()
{
    using C = StructureCommand;
    // Enter opens the editor from the list only (see the key filter); the menu shows it.
    makeCommand(C::OpenEditor, QStringLiteral("Открыть &редактор..."), {}, QStringLiteral("Открыть редактор..."),
                &TfrmStructure::mnuStructure_OpenEditorClick);
    makeCommand(C::Cut, QStringLiteral("&Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), QStringLiteral("Вырезать"),
                &TfrmStructure::mnuStructure_CutClick);
    makeCommand(C::Copy, QStringLiteral("&Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C),
                QStringLiteral("Копировать"), &TfrmStructure::mnuStructure_CopyClick);
    makeCommand(C::Paste, QStringLiteral("Встав&ить"), QKeySequence(Qt::CTRL | Qt::Key_V), QStringLiteral("Вставить"),
                &TfrmStructure::mnuStructure_PasteClick);
    makeCommand(C::RenameNode, QStringLiteral("Переи&меновать..."), QKeySequence(Qt::Key_F2),
                QStringLiteral("Переименовать"), &TfrmStructure::mnuStructure_RenameNodeClick);
    makeCommand(C::ChangeAddress, QStringLiteral("Изменить а&дрес..."), QKeySequence(Qt::CTRL | Qt::Key_D),
                QStringLiteral("Изменить адрес..."), &TfrmStructure::mnuStructure_ChangeAddressClick);
    makeCommand(C::Group, QStringLiteral("Назначить &зону..."), QKeySequence(Qt::CTRL | Qt::Key_G),
                QStringLiteral("Назначить зону..."), &TfrmStructure::mnuStructure_GroupClick);
    makeCommand(C::RemoveNode, QStringLiteral("&Удалить"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                QStringLiteral("Удалить"), &TfrmStructure::mnuStructure_RemoveNodeClick);
    makeCommand(C::SelectAll, QStringLiteral("Выделить в&се"), QKeySequence(Qt::CTRL | Qt::Key_A),
                QStringLiteral("Выделить все"), &TfrmStructure::mnuStructure_SelectAllClick);
    // The device commands come with the device operations; here they are placed and enabled.
    makeCommand(C::Log, QStringLiteral("&Журналы событий АСПС..."), QKeySequence(Qt::CTRL | Qt::Key_J),
                QStringLiteral("Журналы событий АСПС..."), &TfrmStructure::mnuStructure_LogClick);
    makeCommand(C::Addressing, QStringLiteral("Эмуляция &адресации узлов"), QKeySequence(Qt::Key_F7),
                QStringLiteral("Эмуляция адресации"), &TfrmStructure::mnuStructure_AddressingClick);
    makeCommand(C::ReadSimpleTopology, QStringLiteral("Чтение упрощенной &топологии"), QKeySequence(Qt::Key_F8),
                QStringLiteral("Чтение упрощенной топологии"), &TfrmStructure::mnuStructure_ReadSimpleTopologyClick);
    makeCommand(C::Report, QStringLiteral("Создание &отчета АСПС..."), QKeySequence(Qt::CTRL | Qt::Key_R),
                QStringLiteral("Создание отчета АСПС..."), &TfrmStructure::mnuStructure_ReportClick);
    makeCommand(C::FormulaReport, QStringLiteral("Создание отчета формул..."), {}, {},
                &TfrmStructure::mnuFormula_ReportClick);
    makeCommand(C::ReadSelected, QStringLiteral("Пр&очитать выделенное"), QKeySequence(Qt::SHIFT | Qt::Key_F5),
                QStringLiteral("Прочитать выделенное"), &TfrmStructure::mnuStructure_ReadSelectedClick);
    makeCommand(C::ReadSystem, QStringLiteral("Про&читать АСПС"), QKeySequence(Qt::Key_F5),
                QStringLiteral("Прочитать АСПС"), &TfrmStructure::mnuStructure_ReadSystemClick);
    makeCommand(C::WriteSelected, QStringLiteral("З&аписать выделенное"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
                QStringLiteral("Записать выделенное"), &TfrmStructure::mnuStructure_WriteSelectedClick);
    makeCommand(C::WriteSystem, QStringLiteral("&Записать АСПС"), QKeySequence(Qt::Key_F9),
                QStringLiteral("Записать АСПС"), &TfrmStructure::mnuStructure_WriteSystemClick);
    // These start disabled until elvDataItemSelectionChanged recomputes them from the selection
    // and the clipboard.
    for (C command : {C::OpenEditor, C::Paste, C::RenameNode, C::ChangeAddress, C::Group, C::RemoveNode,
                      C::ReadSelected, C::WriteSelected})
        action(command)->setEnabled(false);

    // The context menu's items run the same handlers; their state is their own.
    const std::pair<C, void (TfrmStructure::*)()> contextItems[] = {
        {C::OpenEditor, &TfrmStructure::mnuStructure_OpenEditorClick},
        {C::Cut, &TfrmStructure::mnuStructure_CutClick},
        {C::Copy, &TfrmStructure::mnuStructure_CopyClick},
        {C::Paste, &TfrmStructure::mnuStructure_PasteClick},
        {C::RenameNode, &TfrmStructure::mnuStructure_RenameNodeClick},
        {C::ChangeAddress, &TfrmStructure::mnuStructure_ChangeAddressClick},
        {C::Group, &TfrmStructure::mnuStructure_GroupClick},
        {C::RemoveNode, &TfrmStructure::mnuStructure_RemoveNodeClick},
        {C::SelectAll, &TfrmStructure::mnuStructure_SelectAllClick},
    };
    // The context copies take icon, text and the starting enabled state of the main actions, but
    // get no shortcut and are not added to the window; pumDataContextPopup sets their state later.
    for (const auto &[command, handler] : contextItems) {
        const QAction *main = action(command);
        auto *item = new QAction(main->icon(), main->text(), this);
        item->setEnabled(main->isEnabled());
        connect(item, &QAction::triggered, this, handler);
        m_contextActions[std::size_t(command)] = item;
    }

    // Views: radio items, repeated by the view button's menu.
    auto *views = new QActionGroup(this);
    const std::pair<ListViewStyle, std::pair<QString, QKeySequence>> viewItems[] = {
        {ListViewStyle::Tile, {QStringLiteral("Пл&итка"), QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {ListViewStyle::Icons, {QStringLiteral("&Значки"), QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {ListViewStyle::List, {QStringLiteral("Спис&ок"), QKeySequence(Qt::CTRL | Qt::Key_L)}},
        {ListViewStyle::Table, {QStringLiteral("&Таблица"), QKeySequence(Qt::CTRL | Qt::Key_T)}},
    };
    for (const auto &[style, item] : viewItems) {
        auto *view = new QAction(item.first, views);
        view->setShortcut(item.second);
        view->setCheckable(true);
        // Copied into a plain variable for the lambda, since structured bindings cannot be
        // captured before C++20.
        const ListViewStyle chosen = style;
        connect(view, &QAction::triggered, this, [this, chosen] { setViewStyle(chosen); });
        addAction(view);
        // m_viewActions is indexed by style, the way viewAction looks them up.
        m_viewActions[std::size_t(style)] = view;
    }
    // The List action is disabled and hidden, so neither the menus nor its shortcut offer that
    // style, though setViewStyle still handles it.
    viewAction(ListViewStyle::List)->setEnabled(false);
    viewAction(ListViewStyle::List)->setVisible(false);
    m_viewButton = new QAction(StructurePictures::views(), QStringLiteral("Вид"), this);
    m_viewButton->setToolTip(QStringLiteral("Вид"));
    connect(m_viewButton, &QAction::triggered, this, &TfrmStructure::tlbViewClick);
}

void TfrmStructure::createMenus()
{
    using C = StructureCommand;
    // The menu bar goes into the window's top layout, so createLayout must already have run.
    auto *mnuStructure = new QMenuBar(this);
    layout()->setMenuBar(mnuStructure);

    QMenu *edit = mnuStructure->addMenu(QStringLiteral("&Правка"));
    for (C command : {C::OpenEditor, C::Cut, C::Copy, C::Paste, C::RenameNode, C::ChangeAddress, C::Group,
                      C::RemoveNode, C::SelectAll})
        edit->addAction(action(command));
    // With WidgetShortcut, Return fires only while this window widget itself has the focus, so
    // Return in the lists or the tree does not reach it.
    action(C::OpenEditor)->setShortcut(QKeySequence(Qt::Key_Return));
    action(C::OpenEditor)->setShortcutContext(Qt::WidgetShortcut);

    QMenu *view = mnuStructure->addMenu(QStringLiteral("&Вид"));
    pumView = new QMenu(this);
    // The same view actions sit in the View menu and in the view button's drop-down, and their
    // exclusive action group keeps one of them checked.
    for (QAction *item : m_viewActions) {
        view->addAction(item);
        pumView->addAction(item);
    }
    m_viewButton->setMenu(pumView);

    QMenu *service = mnuStructure->addMenu(QStringLiteral("&Сервис"));
    // The formula report appears only in this menu, not on the tool bar.
    for (C command : {C::Log, C::Addressing, C::ReadSimpleTopology, C::Report, C::FormulaReport})
        service->addAction(action(command));

    QMenu *link = mnuStructure->addMenu(QStringLiteral("Свя&зь"));
    link->addMenu(m_portMenus->portMenu());
    link->addMenu(m_portMenus->baudMenu());
    link->addSeparator();
    for (C command : {C::ReadSelected, C::ReadSystem, C::WriteSelected, C::WriteSystem})
        link->addAction(action(command));

    pumDataContext = new QMenu(this);
    for (C command : {C::OpenEditor, C::Cut, C::Copy, C::Paste, C::RenameNode, C::ChangeAddress, C::Group,
                      C::RemoveNode, C::SelectAll})
        pumDataContext->addAction(contextAction(command));
    // The context items' enabled state is recomputed just before the menu appears.
    connect(pumDataContext, &QMenu::aboutToShow, this, &TfrmStructure::pumDataContextPopup);

    pumDragDrop = new QMenu(this);
    QAction *copy = pumDragDrop->addAction(QStringLiteral("&Копировать"));
    QAction *move = pumDragDrop->addAction(QStringLiteral("&Переместить"));
    pumDragDrop->addSeparator();
    // The cancel item has no handler: choosing it, or closing the menu, leaves the drop undone.
    pumDragDrop->addAction(QStringLiteral("&Отменить"));
    connect(copy, &QAction::triggered, this, [this] {
        // The buffer's mode is set before DropNodes, which reads m_dropInfo as the last drop left
        // it.
        DragManager->Buffer->Mode = TNodesBuffer::ModeCopy;
        DropNodes(m_dropInfo);
    });
    connect(move, &QAction::triggered, this, [this] {
        DragManager->Buffer->Mode = TNodesBuffer::ModeCut;
        DropNodes(m_dropInfo);
    });
}

void TfrmStructure::createLayout()
{
    using C = StructureCommand;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Tool bar, with the port and rate buttons at its right end.
    auto *pnlToolbar = new QWidget(this);
    auto *toolbarLayout = new QHBoxLayout(pnlToolbar);
    toolbarLayout->setContentsMargins(2, 2, 2, 2);
    // The port and rate buttons are a tool bar of their own right beside the first,
    // without a gap: at the window's smallest width every command still fits.
    toolbarLayout->setSpacing(0);
    tlbMain = new QToolBar(pnlToolbar);
    tlbMain->setIconSize(QSize(24, 24));
    for (C command : {C::OpenEditor})
        tlbMain->addAction(action(command));
    tlbMain->addSeparator();
    for (C command : {C::Cut, C::Copy, C::Paste})
        tlbMain->addAction(action(command));
    tlbMain->addSeparator();
    for (C command : {C::RenameNode, C::ChangeAddress, C::Group, C::RemoveNode, C::SelectAll})
        tlbMain->addAction(action(command));
    tlbMain->addSeparator();
    tlbMain->addAction(m_viewButton);
    // In this mode the button part cycles views through tlbViewClick and its arrow opens pumView,
    // which createMenus attaches later.
    if (auto *viewButton = qobject_cast<QToolButton *>(tlbMain->widgetForAction(m_viewButton)))
        viewButton->setPopupMode(QToolButton::MenuButtonPopup);
    tlbMain->addSeparator();
    for (C command : {C::Log, C::Addressing, C::ReadSimpleTopology, C::Report})
        tlbMain->addAction(action(command));
    tlbMain->addSeparator();
    for (C command : {C::ReadSelected, C::ReadSystem, C::WriteSelected, C::WriteSystem})
        tlbMain->addAction(action(command));
    toolbarLayout->addWidget(tlbMain, 1);
    // The port is made here, with this window as parent, so the port menus and the capture built
    // right after can use it.
    VaComm = new SystemSerialPort(this);
    m_portMenus = new PortMenus(VaComm, this);
    VaCapture = new SerialCapture(VaComm, this);
    ButtonImages::addPortButtons(*m_portMenus, toolbarLayout);
    layout->addWidget(pnlToolbar);

    // The duplicate-address warning.
    pnlDuplAddrInfo = new QFrame(this);
    pnlDuplAddrInfo->setFrameShape(QFrame::Panel);
    pnlDuplAddrInfo->setFrameShadow(QFrame::Raised);
    pnlDuplAddrInfo->setFixedHeight(26);
    pnlDuplAddrInfo->setAutoFillBackground(true);
    QPalette warningColours = pnlDuplAddrInfo->palette();
    // The warning borrows the palette's tooltip colours.
    warningColours.setColor(QPalette::Window, warningColours.color(QPalette::ToolTipBase));
    warningColours.setColor(QPalette::WindowText, warningColours.color(QPalette::ToolTipText));
    pnlDuplAddrInfo->setPalette(warningColours);
    auto *warningLayout = new QHBoxLayout(pnlDuplAddrInfo);
    warningLayout->setContentsMargins(6, 0, 2, 0);
    auto *warningPicture = new QLabel(pnlDuplAddrInfo);
    warningPicture->setPixmap(StructurePictures::warning().pixmap(16, 16));
    auto *warningText = new QLabel(QStringLiteral("Обнаружены компоненты с повторяющимися адресами!"), pnlDuplAddrInfo);
    QFont bold = warningText->font();
    bold.setBold(true);
    warningText->setFont(bold);
    auto *spbDuplAddrInfoClose = new QToolButton(pnlDuplAddrInfo);
    spbDuplAddrInfoClose->setIcon(StructurePictures::close());
    spbDuplAddrInfoClose->setAutoRaise(true);
    // The close button only hides the panel; ShowDuplicateAddresses shows it again on the next
    // list fill when duplicates remain.
    connect(spbDuplAddrInfoClose, &QToolButton::clicked, pnlDuplAddrInfo, &QWidget::hide);
    warningLayout->addWidget(warningPicture);
    warningLayout->addWidget(warningText, 1);
    warningLayout->addWidget(spbDuplAddrInfoClose);
    pnlDuplAddrInfo->hide();
    layout->addWidget(pnlDuplAddrInfo);

    // Tree and list.
    vtvStructure = new QTreeView(this);
    vtvStructure->setModel(&m_treeModel);
    vtvStructure->setHeaderHidden(true);
    vtvStructure->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtvStructure->setSelectionMode(QAbstractItemView::SingleSelection);
    vtvStructure->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtvStructure->setMouseTracking(true);
    // Setting NoDragDrop also switches drop acceptance off, so the viewport is set to accept drops
    // again afterwards and the viewport filter handles them.
    vtvStructure->setDragDropMode(QAbstractItemView::NoDragDrop);
    // The one column is sized by fitTreeColumn: long captions scroll sideways, not cut.
    vtvStructure->header()->setStretchLastSection(false);
    vtvStructure->setTextElideMode(Qt::ElideNone);
    vtvStructure->viewport()->setAcceptDrops(true);
    // The viewport filter refits the column on resize and takes every drag event on the tree.
    vtvStructure->viewport()->installEventFilter(this);
    // A node that the model says may not collapse is expanded again at once.
    connect(vtvStructure, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (!StructureTreeModel::canCollapse(index))
            vtvStructure->expand(index);
    });
    connect(vtvStructure->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmStructure::vtvStructureFocusChanged);

    m_delegate = new NodeListDelegate(this);
    elvData = new QListView(this);
    elvDataReport = new QTreeView(this);
    elvData->setModel(&m_listModel);
    elvDataReport->setModel(&m_listModel);
    // Both list views use one selection model, so selectedNodes reads the same selection whichever
    // view is on screen.
    m_listSelection = elvData->selectionModel();
    elvDataReport->setSelectionModel(m_listSelection);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(elvData),
                                    static_cast<QAbstractItemView *>(elvDataReport)}) {
        view->setItemDelegate(m_delegate);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Renaming starts by clicking an item that is already selected.
        view->setEditTriggers(QAbstractItemView::SelectedClicked);
        view->setDragEnabled(true);
        // DragOnly leaves drops to the viewport filter, which decides them itself.
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->viewport()->setAcceptDrops(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The viewport filter gets mouse and drag events, and the view filter below gets the key
        // presses for Enter.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        // listDragEvent swallows mouse context-menu events on the viewport, so this signal serves
        // other requests, such as the keyboard's menu key.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &position) {
            pumDataContext->popup(view->viewport()->mapToGlobal(position));
        });
        // A double-click opens the editor at the port's current rate.
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (TAddrNode *node = m_listModel.nodeAt(index.row()))
                openEditor(node, VaComm->baudRate());
        });
    }
    // Each view gets its own insert mark, drawn over its viewport.
    m_listMark = new InsertMark(elvData->viewport());
    m_reportMark = new InsertMark(elvDataReport->viewport());
    elvData->setSelectionRectVisible(true);
    elvData->setWordWrap(true);
    elvData->setMovement(QListView::Static);
    elvData->setResizeMode(QListView::Adjust);
    elvDataReport->setRootIsDecorated(false);
    elvDataReport->setUniformRowHeights(true);
    elvDataReport->setAllColumnsShowFocus(true);
    elvDataReport->header()->setSectionsMovable(false);
    elvDataReport->header()->setStretchLastSection(false);
    // Starting widths of the report view's four columns, in pixels.
    const int widths[] = {200, 50, 200, 90};
    for (int column = 0; column < 4; ++column)
        elvDataReport->setColumnWidth(column, widths[column]);
    connect(m_listSelection, &QItemSelectionModel::selectionChanged, this,
            &TfrmStructure::elvDataItemSelectionChanged);
    pnlData = new QStackedWidget(this);
    pnlData->addWidget(elvData);
    pnlData->addWidget(elvDataReport);

    auto *splData = new QSplitter(Qt::Horizontal, this);
    splData->setHandleWidth(3);
    splData->addWidget(vtvStructure);
    splData->addWidget(pnlData);
    splData->setStretchFactor(1, 1);
    // 220 plus 605 gives the window's starting width of 825.
    splData->setSizes({220, 605});

    // The info panel.
    auto *pnlInfo = new QFrame(this);
    pnlInfo->setAutoFillBackground(true);
    QPalette infoColours = pnlInfo->palette();
    infoColours.setColor(QPalette::Window, kInfoPanelColour);
    infoColours.setColor(QPalette::WindowText, Qt::black);
    pnlInfo->setPalette(infoColours);
    pnlInfo->setMinimumHeight(32);
    auto *infoLayout = new QHBoxLayout(pnlInfo);
    infoLayout->setContentsMargins(8, 4, 8, 4);
    imgInfo = new QLabel(pnlInfo);
    imgInfo->setFixedSize(32, 32);
    htmllblInfo = new QLabel(pnlInfo);
    htmllblInfo->setTextFormat(Qt::RichText);
    htmllblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    htmllblInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    infoLayout->addWidget(imgInfo);
    infoLayout->addSpacing(8);
    infoLayout->addWidget(htmllblInfo, 1);

    auto *splInfo = new QSplitter(Qt::Vertical, this);
    splInfo->setHandleWidth(3);
    splInfo->setChildrenCollapsible(false);
    splInfo->addWidget(splData);
    splInfo->addWidget(pnlInfo);
    splInfo->setStretchFactor(0, 1);
    // height() is already the 468 set by resize, so the tree and list get 396 pixels and the info
    // panel 72.
    splInfo->setSizes({height() - 72, 72});
    layout->addWidget(splInfo, 1);
}

// --- Tree and list ------------------------------------------------------------

void TfrmStructure::BuildTree()
{
    m_treeModel.BuildTree(m_network, m_classes);
    vtvStructure->expandAll();
    // Fitted after expandAll, so the width is measured with every branch open.
    fitTreeColumn();
}

void TfrmStructure::fitTreeColumn()
{
    // Called through QAbstractItemView, where sizeHintForColumn is public; QTreeView declares its
    // override protected.
    const int widest = static_cast<const QAbstractItemView *>(vtvStructure)->sizeHintForColumn(0);
    // The column is never narrower than the viewport, so rows highlight across it, and it widens
    // for longer captions: a 200-pixel viewport and a 350-pixel caption give 350, and the view
    // scrolls.
    vtvStructure->setColumnWidth(0, std::max(vtvStructure->viewport()->width(), widest));
}

void TfrmStructure::Refresh(bool rebuild)
{
    if (rebuild) {
        // The row position is kept rather than the index, since rebuilding invalidates model
        // indexes; -1 for no current row becomes 0.
        const int position = qMax(m_treeModel.position(vtvStructure->currentIndex()), 0);
        BuildTree();
        // A position the rebuilt tree no longer has falls back to the first row: position 12 in a
        // tree of 9 rows gives row 0.
        QModelIndex focus = m_treeModel.indexAtPosition(position);
        if (!focus.isValid())
            focus = m_treeModel.indexAtPosition(0);
        vtvStructure->setCurrentIndex(focus);
        return;
    }
    // The list is not refilled while a name is being edited, since that would drop the open
    // editor.
    if (!m_delegate->isEditing())
        fillList();
}

void TfrmStructure::RefreshNodeCaption(TAddrNode *node)
{
    m_treeModel.RefreshNodeCaption(node);
    // The caption's width may have changed, so the column is fitted again.
    fitTreeColumn();
}

TAddrNodeContainer *TfrmStructure::GetCurrentContainer() const
{
    const StructureNodeData *data = m_treeModel.nodeData(vtvStructure->currentIndex());
    // Null when no row is current or the row carries no node data.
    return data ? data->Container : nullptr;
}

TAddrNode *TfrmStructure::GetCurrentController() const
{
    const TAddrNodeContainer *container = GetCurrentContainer();
    // A container owned by a node gives that node's root. Otherwise the root of the first selected
    // node is used, and with nothing selected the result is null.
    if (container && container->Owner())
        return GetRootNode(container->Owner());
    const std::vector<TAddrNode *> selected = selectedNodes();
    return selected.empty() ? nullptr : GetRootNode(selected.front());
}

void TfrmStructure::ShowDuplicateAddresses()
{
    TAddrNodeContainer *container = GetCurrentContainer();
    // Shown only for a current container with a duplicate address, so it comes back even after the
    // user closed it.
    pnlDuplAddrInfo->setVisible(container && container->FindDuplicateAddress());
}

bool TfrmStructure::duplicateWarningShown() const
{
    // isHidden rather than isVisible, so the answer holds while the window itself is not shown.
    return !pnlDuplAddrInfo->isHidden();
}

void TfrmStructure::vtvStructureFocusChanged()
{
    fillList();
}

void TfrmStructure::fillList()
{
    const StructureNodeData *data = m_treeModel.nodeData(vtvStructure->currentIndex());
    if (data)
        m_listModel.fill(data->Container, data->ClassFilter);
    else
        m_listModel.clear();
    // Called directly so the commands and the info panel follow the new contents even if the fill
    // emits no selection change.
    elvDataItemSelectionChanged();
    ShowDuplicateAddresses();
}

QAbstractItemView *TfrmStructure::listView() const
{
    return viewStyle() == ListViewStyle::Table ? static_cast<QAbstractItemView *>(elvDataReport)
                                               : static_cast<QAbstractItemView *>(elvData);
}

std::vector<TAddrNode *> TfrmStructure::selectedNodes() const
{
    // Both views share m_listSelection, so the result does not depend on which view is shown.
    return m_listModel.nodesOf(m_listSelection->selectedIndexes());
}

TAddrNode *TfrmStructure::actedNode() const
{
    return StructureCommandState::actedNode(m_listModel.nodeAt(m_listSelection->currentIndex().row()),
                                            selectedNodes());
}

void TfrmStructure::elvDataItemSelectionChanged()
{
    const std::vector<TAddrNode *> selected = selectedNodes();
    TAddrNodeContainer *container = GetCurrentContainer();
    StructureCommandState::Selection selection;
    selection.count = int(selected.size());
    selection.namesNode = !selected.empty();
    selection.listsDevices = container && container->GetOwnerLevel() > 0;
    // Paste needs a buffer holding nodes; a missing buffer counts as empty.
    selection.clipboardFilled = CopyPasteBuffer && !CopyPasteBuffer->IsEmpty();
    const StructureCommandState state = StructureCommandState::forSelection(selection);
    // Each main action takes its state from one StructureCommandState; the context items are set
    // separately in pumDataContextPopup.
    for (int i = 0; i < kStructureCommandCount; ++i)
        m_actions[std::size_t(i)]->setEnabled(state.isEnabled(StructureCommand(i)));
    showInfo(selected);
}

void TfrmStructure::showInfo(const std::vector<TAddrNode *> &selected)
{
    // Node details and the node's own large icon appear only for exactly one selected node;
    // otherwise the text gets the count, and the stock picture is 0 for none and 1 for several.
    const TAddrNode *node = selected.size() == 1 ? selected.front() : nullptr;
    htmllblInfo->setText(NodeTexts::infoPanel(int(selected.size()), node));
    // Without a resource library or a large icon list, the stock picture is used even for one
    // node.
    if (node && ResLib && ResLib->largeIcons())
        imgInfo->setPixmap(QPixmap::fromImage(ResLib->largeIcons()->image(node->IconIndex())));
    else
        imgInfo->setPixmap(StructurePictures::info(selected.empty() ? 0 : 1));
}

QString TfrmStructure::infoText() const
{
    return htmllblInfo->text();
}

void TfrmStructure::setViewStyle(ListViewStyle style)
{
    // List and Table take the small icon list, Tile and Icons the large one; without ResLib the
    // model gets no icons.
    const bool small = style == ListViewStyle::List || style == ListViewStyle::Table;
    const ImageList *icons = ResLib ? (small ? ResLib->smallIcons() : ResLib->largeIcons()) : nullptr;
    m_listModel.setViewStyle(style, icons);
    switch (style) {
    case ListViewStyle::Icons:
        elvData->setViewMode(QListView::IconMode);
        elvData->setIconSize(QSize(32, 32));
        // The grid is the delegate's icon cell plus a 4-pixel gap each way.
        elvData->setGridSize(NodeListDelegate::iconCell(elvData->font()) + QSize(4, 4));
        elvData->setSpacing(4);
        break;
    case ListViewStyle::Tile:
        elvData->setViewMode(QListView::IconMode);
        elvData->setIconSize(QSize(32, 32));
        elvData->setGridSize(NodeListDelegate::kTileSize + QSize(4, 4));
        elvData->setSpacing(2);
        break;
    case ListViewStyle::List:
        elvData->setViewMode(QListView::ListMode);
        elvData->setFlow(QListView::TopToBottom);
        // Top-to-bottom flow with wrapping lays the small items out in columns.
        elvData->setWrapping(true);
        elvData->setIconSize(QSize(16, 16));
        // An empty size switches the grid off.
        elvData->setGridSize({});
        break;
    case ListViewStyle::Table:
        // Table changes only the report view; elvData keeps its last mode while it is hidden.
        elvDataReport->setIconSize(QSize(16, 16));
        break;
    }
    // Both views keep the same selection; the shown one takes the focus it had.
    const bool hadFocus = pnlData->currentWidget() && pnlData->currentWidget()->hasFocus();
    pnlData->setCurrentWidget(listView());
    if (hadFocus)
        listView()->setFocus();
    // A list view's mode and movement switch its drags and drops off when its items
    // stay in place; ours keep both, for nodes dragged to other lists.
    elvData->setMovement(QListView::Static);
    elvData->setDragEnabled(true);
    elvData->viewport()->setAcceptDrops(true);
    // Needed when the style is set from code, as in the constructor; the group then unchecks the
    // others.
    viewAction(style)->setChecked(true);
}

void TfrmStructure::tlbViewClick()
{
    // Without a next style nothing happens. Triggering the action sets both the check mark and the
    // style, just as choosing it from the menu does.
    if (const auto next = nextListViewStyle(viewStyle()))
        viewAction(*next)->trigger();
}

void TfrmStructure::pumDataContextPopup()
{
    const StructureCommandState state = StructureCommandState::forContextMenu(
        int(selectedNodes().size()), CopyPasteBuffer && !CopyPasteBuffer->IsEmpty());
    for (int i = 0; i < kStructureCommandCount; ++i) {
        const auto command = StructureCommand(i);
        // The null check skips commands without a context item, and SelectAll's item keeps the
        // state createActions gave it.
        if (QAction *item = contextAction(command); item && command != StructureCommand::SelectAll)
            item->setEnabled(state.isEnabled(command));
    }
}

// --- Opening the configurator -------------------------------------------------

void TfrmStructure::mnuStructure_OpenEditorClick()
{
    const std::vector<TAddrNode *> selected = selectedNodes();
    // Only for exactly one node, and at 115200 baud, where double-click and Enter pass the port's
    // current rate.
    if (selected.size() == 1)
        openEditor(selected.front(), 115200);
}

void TfrmStructure::openEditor(TAddrNode *node, int baudRate)
{
    // EditNode gets the port name, the rate, a request to refresh the structure windows and a
    // callback that brings this window back to the front.
    showCommandOutcome(*this, m_nodeCommands.EditNode(node, VaComm->portName(), baudRate,
                                                      NodeCommands::Refresh::StructureWindows,
                                                      [this] { activateWindow(); }));
}

// --- Event journals ---------------------------------------------------------------

void TfrmStructure::mnuStructure_LogClick()
{
    // The journal opens for the current controller and the selection over the port's current name
    // and rate.
    showCommandOutcome(*this, m_nodeCommands.OpenJournal(GetCurrentController(), selectedNodes(),
                                                         VaComm->portName(), VaComm->baudRate()));
}

// --- Device reads and writes ----------------------------------------------------

namespace {

/// A run's view of the windows besides its progress: the progress window's log,
/// this window's port and the main window's refresh.
class StructureRunWindows : public DeviceRunWindows
{
public:
    StructureRunWindows(TfrmProgress &progress, TfrmStructure &window) : m_progress(progress), m_window(window) {}

    void log(const QString &text) override { m_progress.addLogLine(text); }
    void front() override
    {
        m_progress.raise();
        // processEvents lets the raised progress window repaint before the run goes on.
        QApplication::processEvents();
    }
    bool checkPort() override { return m_window.CheckPort(); }
    // true asks for a rebuild of the trees, since a run can change the structure.
    void refreshStructureWindows() override { m_window.mainForm().RefreshStructureWindows(true); }

private:
    TfrmProgress &m_progress;
    TfrmStructure &m_window;
};

} // namespace

bool TfrmStructure::ReadSystem()
{
    return runDeviceCommand(0);
}

bool TfrmStructure::WriteSystem()
{
    return runDeviceCommand(1);
}

bool TfrmStructure::ReadSelected()
{
    return runDeviceCommand(2);
}

bool TfrmStructure::WriteSelected()
{
    return runDeviceCommand(3);
}

bool TfrmStructure::runDeviceCommand(int kind)
{
    // Kinds 0 and 1 cover the whole system under the current controller, kinds 2 and 3 the
    // selected nodes; even kinds read and odd kinds write.
    const bool system = kind == 0 || kind == 1;
    TAddrNode *controller = system ? GetCurrentController() : nullptr;
    // A system run without a controller returns false before the progress window is started.
    if (system && !controller)
        return false;
    TfrmProgress &progress = *mainForm().frmProgress();
    progress.startRun(kind, false);
    const std::vector<TAddrNode *> nodes = system ? DeviceRun::systemNodes(controller) : selectedNodes();
    progress.SetStage(1);
    const bool result = kind == 0 || kind == 2 ? ReadNodes(nodes) : WriteNodes(nodes);
    // finishRun follows a finished read or write whatever its result.
    progress.finishRun();
    return result;
}

bool TfrmStructure::ReadNodes(const std::vector<TAddrNode *> &nodes)
{
    TfrmProgress &progress = *mainForm().frmProgress();
    StructureRunWindows windows(progress, *this);
    // Each run builds a DeviceRun with the port's name and rate as they are at that moment.
    return DeviceRun(progress, windows, VaComm->portName(), VaComm->baudRate()).ReadNodes(nodes);
}

bool TfrmStructure::WriteNodes(const std::vector<TAddrNode *> &nodes)
{
    TfrmProgress &progress = *mainForm().frmProgress();
    StructureRunWindows windows(progress, *this);
    return DeviceRun(progress, windows, VaComm->portName(), VaComm->baudRate()).WriteNodes(nodes);
}

bool TfrmStructure::CheckPort()
{
    // The port counts as usable only when it has a name and opens; it is closed again at once.
    if (VaComm->portName().isEmpty() || !VaComm->open())
        return false;
    VaComm->close();
    return true;
}

// --- Simplified topology read --------------------------------------------------------

void TfrmStructure::mnuStructure_ReadSimpleTopologyClick()
{
    TAddrNode *controller = GetCurrentController();
    // An empty refusal means the read may go ahead; otherwise its text is shown and nothing is
    // read.
    const QString refusal = NodeCommands::TopologyReadRefusal(controller);
    if (!refusal.isEmpty()) {
        information(refusal);
        return;
    }
    ReadSimpleTopology(controller);
    // A topology read can change nodes and addresses, so the trees are rebuilt and duplicates
    // checked again.
    mainForm().RefreshStructureWindows(true);
    ShowDuplicateAddresses();
}

bool TfrmStructure::ReadSimpleTopology(TAddrNode *controller)
{
    TfrmProgress &progress = *mainForm().frmProgress();
    progress.setCurrent(QStringLiteral("Подготовка к чтению упрощенной топологии"));
    progress.startRun(0, true);
    bool ok = false;
    {
        planora::TDataTransfer transfer(VaCapture);
        progress.SetStage(1);
        StructureRunWindows windows(progress, *this);
        ok = SimpleTopologyRead(m_classes, transfer, progress, windows).ReadSimpleTopology(controller);
    }
    progress.finishRun();
    return ok;
}

// --- Reports ----------------------------------------------------------------------

void TfrmStructure::mnuStructure_ReportClick()
{
    reportClick(SystemReport::SystemMode);
}

void TfrmStructure::mnuFormula_ReportClick()
{
    reportClick(SystemReport::FormulaMode);
}

void TfrmStructure::reportClick(int mode)
{
    const std::optional<QString> fileName = DialogService::instance().getSaveFileName(
        {QStringLiteral("Сохранить отчет как..."), {}, QStringLiteral("Веб-страница (*.html)"), QStringLiteral("html")});
    // A cancelled dialog yields no name, and nothing is written.
    if (fileName)
        CreateReport(*fileName, mode);
}

void TfrmStructure::CreateReport(const QString &fileName, int mode)
{
    const TAddrNode *controller = GetCurrentController();
    if (!controller) {
        information(QStringLiteral("Устройство не выбрано"));
        return;
    }
    // The finished report is handed to the document opener; a failed write stops with an error
    // box.
    if (!SystemReport::write(*controller, fileName, mode)) {
        error(QStringLiteral("Не удается создать файл отчета"));
        return;
    }
    mainForm().documentOpener().open(fileName);
}

// --- Editing commands -----------------------------------------------------------

void TfrmStructure::AddNodes(const TNodeTypeData *type, TAddrNodeContainer *container, TAddrNode *before)
{
    // Nothing happens when either the template or the container is null.
    if (!type || !container)
        return;
    const QString refusal = AddNodeRules::levelRefusal(*type, *container);
    if (!refusal.isEmpty()) {
        information(refusal);
        return;
    }
    TfrmAddNode &dialog = *m_dialogs.frmAddNode;
    // A false from Prepare ends the command without a message.
    if (!dialog.Prepare(*type, *container))
        return;
    if (DialogOwner::run(dialog, *this, [&] { return dialog.exec(); }) != QDialog::Accepted)
        return;
    try {
        // A SystemError from the editor becomes an error box, and the duplicate check still runs
        // afterwards.
        m_editor.AddNodes(*type, container, before, dialog.baseName(), dialog.chosenAddresses());
    } catch (const SystemError &failure) {
        error(failure.text());
    }
    ShowDuplicateAddresses();
}

void TfrmStructure::mnuStructure_RemoveNodeClick()
{
    const std::vector<TAddrNode *> selected = selectedNodes();
    if (selected.empty())
        return;
    if (DialogService::instance().confirm(windowTitle(), QStringLiteral("Удалить?")) != DialogService::Answer::Yes)
        return;
    // The selection is cleared first, so no selected rows remain for nodes that are about to go.
    m_listSelection->clearSelection();
    m_editor.RemoveNodes(GetCurrentContainer(), selected);
}

void TfrmStructure::mnuStructure_RenameNodeClick()
{
    const std::vector<TAddrNode *> selected = selectedNodes();
    if (selected.size() == 1) {
        // A single node is renamed in place, in the name column of the acted node's row.
        listView()->edit(m_listModel.index(m_listModel.rowOf(actedNode()), NodeTexts::NameColumn));
        return;
    }
    if (selected.empty())
        return;
    TfrmGroupRename &dialog = *m_dialogs.frmGroupRename;
    if (DialogOwner::run(dialog, *this, [&] { return dialog.exec(); }) != QDialog::Accepted)
        return;
    // Several nodes are renamed from the dialog's template, first number and step.
    m_editor.RenameNodes(selected, dialog.edtTemplate->text(), dialog.wseBegin->Value(), dialog.wseStep->Value());
}

void TfrmStructure::mnuStructure_GroupClick()
{
    const std::vector<TAddrNode *> selected = selectedNodes();
    const QString refusal = ZoneAssignment::refusal(selected);
    if (!refusal.isEmpty()) {
        error(refusal);
        return;
    }
    TfrmGroup &dialog = *m_dialogs.frmGroup;
    // The dialog's highest zone comes from the source node that ZoneAssignment picks from the
    // selection.
    dialog.SetMaxZone(ZoneAssignment::sourceNode(selected)->ZoneLimit());
    if (DialogOwner::run(dialog, *this, [&] { return dialog.Execute(); }))
        SetZones(dialog.GetZone());
}

void TfrmStructure::SetZones(quint8 zone)
{
    m_editor.SetZones(selectedNodes(), zone);
}

void TfrmStructure::mnuStructure_ChangeAddressClick()
{
    if (selectedNodes().size() != 1)
        return;
    TAddrNode *node = actedNode();
    TfrmChangeAddress &dialog = *m_dialogs.frmChangeAddress;
    // The dialog receives the node and the current container; its address is narrowed to quint8
    // for the editor.
    if (DialogOwner::run(dialog, *this, [&] { return dialog.Execute(node, GetCurrentContainer()); }))
        m_editor.ChangeAddress(node, quint8(dialog.GetAddress()));
}

void TfrmStructure::mnuStructure_SelectAllClick()
{
    listView()->selectAll();
}

void TfrmStructure::mnuStructure_AddressingClick()
{
    const auto plan = AddressingPlan::make(GetCurrentContainer(), selectedNodes());
    // Without a plan nothing is asked; with one, its question must be confirmed.
    if (!plan)
        return;
    if (DialogService::instance().confirm(windowTitle(), plan->question) == DialogService::Answer::Yes)
        m_editor.AutoAddressing(*plan);
}

// --- Clipboard ------------------------------------------------------------------

void TfrmStructure::takeUp(quint8 mode)
{
    // Each cut or copy replaces the buffer's contents, mode and source container.
    CopyPasteBuffer->Clear();
    CopyPasteBuffer->Mode = mode;
    CopyPasteBuffer->SourceContainer = GetCurrentContainer();
    for (TAddrNode *node : selectedNodes())
        CopyPasteBuffer->Add(node);
    // Paste is enabled here because the selection state is not recomputed after a cut or copy.
    action(StructureCommand::Paste)->setEnabled(true);
}

void TfrmStructure::mnuStructure_CutClick()
{
    takeUp(TNodesBuffer::ModeCut);
}

void TfrmStructure::mnuStructure_CopyClick()
{
    takeUp(TNodesBuffer::ModeCopy);
}

void TfrmStructure::mnuStructure_PasteClick()
{
    // After a cut, Paste is disabled as the paste runs, so a cut set goes in once; a copied set
    // can be pasted again.
    action(StructureCommand::Paste)->setEnabled(CopyPasteBuffer->Mode == TNodesBuffer::ModeCopy);
    // The target is the acted node when something is selected, otherwise null, with no
    // before-node.
    PasteNodes(selectedNodes().empty() ? nullptr : actedNode(), nullptr, *CopyPasteBuffer);
}

bool TfrmStructure::PasteNodes(TAddrNode *target, TAddrNode *before, TNodesBuffer &buffer)
{
    const StructureEditor::Outcome outcome = m_editor.PasteNodes(target, GetCurrentContainer(), before, buffer);
    showCommandOutcome(*this, outcome);
    ShowDuplicateAddresses();
    return outcome.changed;
}

bool TfrmStructure::DropNodes(const DropInfo &info)
{
    // A drop on an item pastes into that node; a drop elsewhere inserts into the current container
    // before the node at the insert place.
    if (TAddrNode *target = m_listModel.nodeAt(info.targetRow))
        return PasteNodes(target, nullptr, *DragManager->Buffer);
    return PasteNodes(nullptr, GetDropInsertNode(info, m_listModel.nodes()), *DragManager->Buffer);
}

// --- Drag and drop --------------------------------------------------------------

void TfrmStructure::dragEnterEvent(QDragEnterEvent *event)
{
    // Dragging over any part of the window brings it forward; only its lists and tree take drops.
    activateWindow();
    // Ignored, so the window itself refuses the drag.
    event->ignore();
}

bool TfrmStructure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vtvStructure->viewport()) {
        // A viewport resize refits the tree column.
        if (event->type() == QEvent::Resize)
            fitTreeColumn();
        // treeDragEvent consumes the drag events; everything else goes on to the base filter.
        return treeDragEvent(event) || TListedForm::eventFilter(watched, event);
    }
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(elvData),
                                    static_cast<QAbstractItemView *>(elvDataReport)}) {
        if (watched == view->viewport())
            return listDragEvent(view, event) || TListedForm::eventFilter(watched, event);
        if (watched == view && event->type() == QEvent::KeyPress) {
            // Enter opens the configurator for the first selected node (not while renaming).
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            const std::vector<TAddrNode *> selected = selectedNodes();
            if (enter && !m_delegate->isEditing() && !selected.empty()) {
                openEditor(selected.front(), VaComm->baudRate());
                // true stops the key press, so the view does not act on Enter too.
                return true;
            }
        }
    }
    return TListedForm::eventFilter(watched, event);
}

bool TfrmStructure::listDragEvent(QAbstractItemView *view, QEvent *event)
{
    InsertMark *mark = view == elvData ? m_listMark : m_reportMark;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Button and modifiers are kept for decideDrop, which runs when the drop arrives.
        DragManager->Button = press->button();
        DragManager->Shift = press->modifiers();
        g_pressedList = view;
        g_pressedRow = view->indexAt(press->position().toPoint()).row();
        // A right press is remembered; its release opens the menu unless the mouse moved far
        // enough to drag.
        if (press->button() == Qt::RightButton)
            m_rightPress = press->position().toPoint();
        // false lets the view handle the press as usual, for selection and drag start.
        return false;
    }
    // The right button drags nodes too (to copy or move them): the context menu
    // opens when it is let go without a drag, not when it goes down, as the desktop
    // would have it, for then the menu would take the mouse and no drag could start.
    case QEvent::ContextMenu:
        // Mouse-caused context menus are swallowed, and other requests pass on.
        return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        // Moving at least the drag distance cancels the pending menu: with a distance of 10, a
        // press at (5,5) and a move to (9,12) gives 4 + 7 = 11, so the menu is dropped.
        if (m_rightPress && (move->position().toPoint() - *m_rightPress).manhattanLength()
                                >= QApplication::startDragDistance())
            m_rightPress.reset();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::RightButton && m_rightPress) {
            m_rightPress.reset();
            pumDataContext->popup(view->viewport()->mapToGlobal(release->position().toPoint()));
        }
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        activateWindow();
        // Drags from other sources are refused and the event ends here.
        if (DragMime::sourceOf(drag->mimeData()) == DragSource::Other) {
            drag->ignore();
            return true;
        }
        updateDropInfo(view, drag->position().toPoint());
        const int markRow = m_dropInfo.insertRow;
        // The mark appears only between items: an insert row exists and the pointer is not on an
        // item.
        if (markRow >= 0 && m_dropInfo.targetRow < 0) {
            // Icon and tile layouts run across, so their mark stands beside an item rather than
            // above it.
            const bool sideways = view == elvData && viewStyle() != ListViewStyle::List;
            QRect item = view->visualRect(m_listModel.index(markRow, 0));
            if (view == elvDataReport)
                item = QRect(0, item.top(), view->viewport()->width(), item.height());
            mark->showAt(item, m_dropInfo.insertKind == DropInfo::Before, sideways);
        } else {
            mark->hide();
        }
        // A copy is always proposed while dragging; copy or move is decided only at the drop.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        mark->hide();
        return true;
    case QEvent::Drop:
        mark->hide();
        elvDataDragDrop(view, static_cast<QDropEvent *>(event));
        return true;
    default:
        return false;
    }
}

void TfrmStructure::updateDropInfo(QAbstractItemView *view, const QPoint &position)
{
    std::vector<QRect> items;
    // Every row's rectangle is collected for dropInsertPlace to find the insert place among them.
    for (int row = 0; row < m_listModel.rowCount(); ++row)
        items.push_back(view->visualRect(m_listModel.index(row, 0)));
    const bool sideways = view == elvData && viewStyle() != ListViewStyle::List;
    m_dropInfo = dropInsertPlace(items, position, sideways);
    // The target row comes from indexAt and is -1 off the items.
    m_dropInfo.targetRow = view->indexAt(position).row();
}

void TfrmStructure::elvDataDragDrop(QAbstractItemView *view, QDropEvent *event)
{
    updateDropInfo(view, event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    DropSituation drop;
    drop.source = DragMime::sourceOf(event->mimeData());
    TAddrNode *target = m_listModel.nodeAt(m_dropInfo.targetRow);
    drop.onItem = target != nullptr;
    // Only a drop on the very row pressed in the same view counts as the drag-start item.
    drop.onDragStartItem = target && g_pressedList == view && m_dropInfo.targetRow == g_pressedRow;
    drop.onParentNode = target && target->IsKindOf(kParentClass);
    drop.button = DragManager->Button;
    drop.modifiers = DragManager->Shift;
    const DropAction what = decideDrop(drop);
    const TNodeTypeData *type = DragMime::templateOf(event->mimeData(), m_classes);
    // The global point is taken now, while the drop event still exists.
    const QPoint dropPoint = view->viewport()->mapToGlobal(event->position().toPoint());

    // The drop's consequences run once the drop event has returned: the add dialog
    // and the copy / move menu are not opened inside the drag.
    QTimer::singleShot(0, this, [this, what, type, target, dropPoint] {
        switch (what) {
        case DropAction::AddIntoTargetItem:
            AddNodes(type, static_cast<TParentAddrNode *>(target)->Children(), nullptr);
            break;
        case DropAction::RefuseNoChildren:
            information(QStringLiteral("Компонент \"") + target->Name()
                        + QStringLiteral("\" не может содержать дочерних компонентов"));
            break;
        case DropAction::AddAtInsertMark:
            AddNodes(type, GetCurrentContainer(), GetDropInsertNode(m_dropInfo, m_listModel.nodes()));
            break;
        case DropAction::Move:
            DragManager->Buffer->Mode = TNodesBuffer::ModeCut;
            DropNodes(m_dropInfo);
            break;
        case DropAction::Copy:
            DragManager->Buffer->Mode = TNodesBuffer::ModeCopy;
            DropNodes(m_dropInfo);
            break;
        case DropAction::AskCopyOrMove:
            pumDragDrop->popup(dropPoint);
            break;
        case DropAction::Nothing:
            break;
        }
    });
    // A palette drag releases the palette's buttons at once, not after the deferred action.
    if (drop.source == DragSource::Palette)
        releasePalette();
}

bool TfrmStructure::treeDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        activateWindow();
        m_treeDragActive = true;
        const QModelIndex under = vtvStructure->indexAt(drag->position().toPoint());
        const int hover = m_treeModel.position(under);
        // The timer restarts only when the hovered row changes, so the pointer must rest one
        // kHoverDelay on one row; empty space gives a negative position.
        if (hover != m_hoverNode) {
            m_hoverNode = hover;
            tmrHover.start();
        }
        if (event->type() == QEvent::DragEnter) {
            // Taken, so that moves keep coming for the hover; refused below where it does not fit.
            drag->acceptProposedAction();
            return true;
        }
        // A move is accepted only over a row with a palette drag, so only components from the
        // palette can be dropped on the tree.
        if (under.isValid() && DragMime::sourceOf(drag->mimeData()) == DragSource::Palette)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        m_treeDragActive = false;
        // The hover timer stops with the drag, so no row becomes current after it ends.
        tmrHover.stop();
        return true;
    case QEvent::Drop:
        m_treeDragActive = false;
        tmrHover.stop();
        vtvStructureDragDrop(static_cast<QDropEvent *>(event));
        return true;
    default:
        return false;
    }
}

void TfrmStructure::vtvStructureDragDrop(QDropEvent *event)
{
    const StructureNodeData *data = m_treeModel.nodeData(vtvStructure->indexAt(event->position().toPoint()));
    // Drops outside a row, or from anything but the palette, are refused.
    if (!data || DragMime::sourceOf(event->mimeData()) != DragSource::Palette) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const TNodeTypeData *type = DragMime::templateOf(event->mimeData(), m_classes);
    TAddrNodeContainer *container = data->Container;
    // The add dialog opens after the drop event has returned, with the container taken from the
    // row under the drop.
    QTimer::singleShot(0, this, [this, type, container] { AddNodes(type, container, nullptr); });
}

void TfrmStructure::tmrHoverTimer()
{
    tmrHover.stop();
    // Nothing happens after the drag has ended or over empty space.
    if (!m_treeDragActive || m_hoverNode < 0)
        return;
    const QModelIndex hover = m_treeModel.indexAtPosition(m_hoverNode);
    // Making the hovered row current fills the list, so a drag can go on into that container's
    // list.
    if (hover.isValid())
        vtvStructure->setCurrentIndex(hover);
}

void TfrmStructure::releasePalette()
{
    // Only a palette window of that class has its buttons released; any other does nothing.
    if (auto *palette = qobject_cast<TfrmComponentsBox *>(mainForm().frmComponentsBox()))
        palette->ReleaseButtons();
}

// --- Boxes ------------------------------------------------------------------------

void TfrmStructure::information(const QString &text)
{
    // Information boxes carry the window title and a single OK button.
    DialogService::instance().showMessage(windowTitle(), text, DialogService::Icon::Information,
                                          DialogService::Buttons::Ok);
}

void TfrmStructure::error(const QString &text)
{
    DialogService::instance().showError(text);
}
