/*
 * The configurator's main window builds its actions, menus and tool bars, the dictionary tree, a
 * scroll box that stacks the property frames, and a message pane under them. FormCreate opens the
 * argument database through the session, initialises the frames and loads a file. A new current
 * node in the tree passes through currentNodeChanged and vtvDictionaryFocusChanged to ShowElement
 * or ShowDictionary, which hide every frame and restack the ones the node needs. The document's
 * EditPending flag is shared state: edits raise it, and CommitPending clears it after
 * ValidateCurrent, which runs when the focus leaves the frames, before a save and before any
 * device operation. Device commands go through runOperation, which lets only one run at a time.
 */
#include "configurator/windows/TfrmMain.h"

#include "configurator/ConfiguratorTexts.h"
#include "configurator/DeviceOperations.h"
#include "configurator/PermanentReading.h"
#include "configurator/PropertyTexts.h"
#include "configurator/TProcessCtrl.h"
#include "configurator/windows/ConfiguratorPictures.h"
#include "configurator/windows/EditorText.h"
#include "configurator/windows/FormulaEdit.h"
#include "configurator/windows/MessagesGrid.h"
#include "configurator/windows/TframeDefaultData.h"
#include "configurator/windows/TframeDefaultEditor.h"
#include "configurator/windows/TframeDictionaryData.h"
#include "configurator/windows/TframeFormulaEditor.h"
#include "configurator/windows/TframeParameterName.h"
#include "configurator/windows/TfrmProgress.h"
#include "controls/GridColumnFit.h"
#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"
#include "platform/DialogService.h"
#include "platform/MessageKind.h"
#include "platform/Paths.h"
#include "platform/ui/PortMenus.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/TfrmTerminal.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tunexa {

namespace {

using ConfiguratorPictures::Tool;

const QString kOpenFilter = QStringLiteral("\"Dic files (*.DCF *.INI *.dcf *.ini)");
const QString kSaveQuestion = QStringLiteral("Сохранить изменения?");

// ShowElement treats these three ObjectType values as containers: an element of any of them gets
// no value editor frame.
constexpr quint8 kDefStructObject = 6;
constexpr quint8 kArrayObject = 8;
constexpr quint8 kRecordObject = 9;

/// Draws a node's check mark beside its caption.
class StateMarkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only column 0 carries a mark, and only for a state other than None; Valid gets the valid
    // mark and every other state the invalid one.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 0)
            return;
        const auto state = NodeState(index.data(DictionaryTreeModel::StateRole).toInt());
        if (state == NodeState::None)
            return;
        // The two icons are static locals, built the first time a mark is drawn and then shared by
        // every call.
        static const QIcon invalid(ConfiguratorPictures::invalidMark());
        static const QIcon valid(ConfiguratorPictures::validMark());
        option->icon = state == NodeState::Valid ? valid : invalid;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every row is as high as one with a mark, the root's too: the tree then has
        // one row height and need not measure a row each time a read refreshes it.
        QStyleOptionViewItem marked = option;
        initStyleOption(&marked, index);
        marked.features |= QStyleOptionViewItem::HasDecoration;
        marked.decorationSize = QSize(16, 16);
        const QWidget *view = option.widget;
        const QStyle *style = view ? view->style() : QApplication::style();
        // The style measures the row as if it had a 16 by 16 decoration, and expandedTo keeps the
        // plain size whenever that is taller, so no row is lower than either.
        const int markedHeight = style->sizeFromContents(QStyle::CT_ItemViewItem, &marked, QSize(), view).height();
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, markedHeight));
    }
};

} // namespace

TfrmMain::TfrmMain(TProcessCtrl &process, QWidget *parent)
    : QMainWindow(parent), m_process(process), m_session(std::make_unique<DeviceSession>(process)),
      m_document(m_session->Document())
{
    setWindowTitle(ConfiguratorTexts::kTitle);
    setWindowIcon(ConfiguratorPictures::applicationIcon());
    resize(1126, 733);
    setMinimumSize(675, 570);

    createActions();
    // Ports must exist before createMenus and createToolBars, which add its menus and buttons;
    // createPanes in turn places the tool bars built before it.
    Ports = new PortMenus(&m_session->Port(), this);
    createMenus();
    createToolBars();
    createPanes();

    frmTerminal = std::make_unique<TfrmTerminal>(this, this);
    frmProgress = std::make_unique<TfrmProgress>(this, m_process);

    // The process reports mode changes through these callbacks; the destructor clears them, so a
    // later change does not reach a destroyed window.
    m_process.OnDialogModeChanged = [this](bool on) { applyDialogMode(on); };
    m_process.OnDebugModeChanged = [this](bool on) { applyDebugMode(on); };
    // Save is enabled exactly while the document reports itself modified.
    connect(&m_document, &DeviceDocument::modifiedChanged, this, [this](bool modified) {
        mnuMain_Save->setEnabled(modified);
    });
    connect(&m_document, &DeviceDocument::treeRebuilt, this, &TfrmMain::treeRebuilt);
    connect(&m_document, &DeviceDocument::messagePaneRequested, this, [this] { ShowMessages(true); });
    // A caption edited in the tree marks the document modified and the edit pending, so the next
    // commit validates it.
    connect(&m_document.Tree(), &DictionaryTreeModel::userTextEdited, this, [this] {
        SetModified(true);
        m_document.EditPending = true;
    });
    // This listens to the whole application's focus moves, so that leaving the frames commits; the
    // destructor disconnects it first.
    connect(qApp, &QApplication::focusChanged, this, &TfrmMain::focusChanged);

    // A tick reads the selected object as the tool button does; never while another
    // operation runs.
    PermanentReadingTimer1 = new PermanentReading(
        [this] {
            // A tick goes through the same enabled state as the menu command, so it reads nothing
            // when no element is selected, no file is open or no operations exist.
            if (mnuMain_ReadCurrent->isEnabled())
                mnuMain_ReadCurrentClick();
        },
        [this] { return Operations() && Operations()->isRunning(); }, this);
    // The check box follows the timer's state, including when the timer switches itself off.
    connect(PermanentReadingTimer1, &PermanentReading::onChanged, CheckBox2, &QCheckBox::setChecked);
    // Until a file is loaded the file name is empty, so Save As and every device command start
    // disabled.
    updateFileCommands();
}

TfrmMain::~TfrmMain()
{
    // Destroying the widgets would move the focus out of the frames once this window
    // and its document are gone: the value editor's exit would write into a freed
    // element, and the application, which outlives us, would still tell us. So we stop
    // listening, and the focus leaves while everything it touches still lives.
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmMain::focusChanged);
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // The process and the message list would otherwise keep pointers into this window and into the
    // grid that the window owns.
    m_process.OnDialogModeChanged = nullptr;
    m_process.OnDebugModeChanged = nullptr;
    m_document.Messages().SetView(nullptr);
    // The session and its formula engine go before the frames do.
    frameFormulaEditor->setEngine(nullptr);
}

// ---- construction ---------------------------------------------------------------

void TfrmMain::createActions()
{
    // Each action's tool tip is its text without the accelerator ampersand and the dots:
    // "&Сохранить" gives "Сохранить".
    const auto action = [this](const QString &text, Tool tool, const QKeySequence &shortcut = {}) {
        auto *item = new QAction(ConfiguratorPictures::toolIcon(tool), text, this);
        item->setShortcut(shortcut);
        QString hint = text;
        item->setToolTip(hint.remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed());
        return item;
    };
    mnuMain_Open = action(QStringLiteral("&Открыть..."), Tool::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    // Open and Save As get their tool tips set again, this time keeping the dots that the helper
    // strips.
    mnuMain_Open->setToolTip(QStringLiteral("Открыть..."));
    mnuMain_Save = action(QStringLiteral("&Сохранить"), Tool::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuMain_SaveAs = action(QStringLiteral("Сохранить &как..."), Tool::SaveAs,
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    mnuMain_SaveAs->setToolTip(QStringLiteral("Сохранить как..."));
    mnuMain_Exit = action(QStringLiteral("В&ыход"), Tool::Exit);
    mnuMain_Expand = action(QStringLiteral("&Развернуть дерево элементов"), Tool::Expand, QKeySequence(Qt::Key_F3));
    mnuMain_Collapse = action(QStringLiteral("&Свернуть дерево элементов"), Tool::Collapse, QKeySequence(Qt::Key_F4));
    mnuMain_Msgs = action(QStringLiteral("&Журнал сообщений"), Tool::Messages, QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuMain_Msgs->setCheckable(true);
    mnuMain_Terminal = action(QStringLiteral("Терминал"), Tool::Terminal, QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuMain_Terminal->setCheckable(true);
    mnuMain_Check = action(QStringLiteral("П&роверить все параметры"), Tool::Check, QKeySequence(Qt::Key_F7));
    mnuMain_ClearMsgs = action(QStringLiteral("&Очистить журнал сообщений"), Tool::ClearMessages,
                               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mnuMain_CompareVisible = action(QStringLiteral("&Сравнить данные в файле и приборе"), Tool::Compare,
                                    QKeySequence(Qt::SHIFT | Qt::Key_F7));
    mnuMain_ReadCurrent = action(QStringLiteral("Пр&очитать выбранные данные с прибора"), Tool::ReadCurrent,
                                 QKeySequence(Qt::SHIFT | Qt::Key_F5));
    mnuMain_ReadVisible = action(QStringLiteral("Про&читать все данные с прибора"), Tool::ReadAll,
                                 QKeySequence(Qt::Key_F5));
    mnuMain_WriteCurrent = action(QStringLiteral("З&аписать выбранные данные в прибор"), Tool::WriteCurrent,
                                  QKeySequence(Qt::SHIFT | Qt::Key_F9));
    mnuMain_WriteVisible = action(QStringLiteral("&Записать все данные в прибор"), Tool::WriteAll,
                                  QKeySequence(Qt::Key_F9));
    // The action starts disabled; the document's modifiedChanged signal enables it.
    mnuMain_Save->setEnabled(false);

    connect(mnuMain_Open, &QAction::triggered, this, &TfrmMain::mnuMain_OpenClick);
    connect(mnuMain_Save, &QAction::triggered, this, &TfrmMain::mnuMain_SaveClick);
    connect(mnuMain_SaveAs, &QAction::triggered, this, &TfrmMain::mnuMain_SaveAsClick);
    connect(mnuMain_Exit, &QAction::triggered, this, &QWidget::close);
    connect(mnuMain_Expand, &QAction::triggered, this, [this] { vtvDictionary->expandAll(); });
    connect(mnuMain_Collapse, &QAction::triggered, this, [this] {
        // After collapsing everything the root is opened again, so the top level of the tree stays
        // in view.
        vtvDictionary->collapseAll();
        vtvDictionary->expand(m_document.Tree().root());
    });
    connect(mnuMain_Msgs, &QAction::triggered, this, [this] { ShowMessages(!MessagesVisible()); });
    connect(mnuMain_Terminal, &QAction::triggered, this, &TfrmMain::mnuMain_TerminalClick);
    connect(mnuMain_Check, &QAction::triggered, this, &TfrmMain::mnuMain_CheckClick);
    connect(mnuMain_ClearMsgs, &QAction::triggered, this, [this] { m_document.Messages().Clear(); });
    connect(mnuMain_CompareVisible, &QAction::triggered, this, &TfrmMain::mnuMain_CompareVisibleClick);
    connect(mnuMain_ReadCurrent, &QAction::triggered, this, &TfrmMain::mnuMain_ReadCurrentClick);
    connect(mnuMain_ReadVisible, &QAction::triggered, this, &TfrmMain::mnuMain_ReadVisibleClick);
    connect(mnuMain_WriteCurrent, &QAction::triggered, this, &TfrmMain::mnuMain_WriteCurrentClick);
    connect(mnuMain_WriteVisible, &QAction::triggered, this, &TfrmMain::mnuMain_WriteVisibleClick);
}

void TfrmMain::createMenus()
{
    mnuMain_File = menuBar()->addMenu(QStringLiteral("&Файл"));
    mnuMain_File->addActions({mnuMain_Open, mnuMain_Save, mnuMain_SaveAs});
    mnuMain_File->addSeparator();
    mnuMain_File->addAction(mnuMain_Exit);
    mnuMain_View = menuBar()->addMenu(QStringLiteral("&Вид"));
    mnuMain_View->addActions({mnuMain_Expand, mnuMain_Collapse});
    mnuMain_View->addSeparator();
    mnuMain_View->addActions({mnuMain_Msgs, mnuMain_Terminal});
    mnuMain_Action = menuBar()->addMenu(QStringLiteral("&Действие"));
    mnuMain_Action->addActions({mnuMain_Check, mnuMain_ClearMsgs});
    mnuMain_Action->addSeparator();
    mnuMain_Action->addActions({mnuMain_CompareVisible, mnuMain_ReadCurrent, mnuMain_ReadVisible,
                                mnuMain_WriteCurrent, mnuMain_WriteVisible});
    // Opening the Action menu lists the ports again.
    connect(mnuMain_Action, &QMenu::aboutToShow, this, &TfrmMain::FillComPortMenus);
    mnuMain_Connection = menuBar()->addMenu(QStringLiteral("Свя&зь"));
    mnuMain_Connection->addMenu(Ports->portMenu());
    mnuMain_Connection->addMenu(Ports->baudMenu());
}

void TfrmMain::createToolBars()
{
    tlbMain = new QToolBar(this);
    tlbMain->setIconSize(QSize(24, 24));
    tlbMain->addActions({mnuMain_Open, mnuMain_Save, mnuMain_SaveAs});
    tlbMain->addSeparator();
    tlbMain->addActions({mnuMain_Expand, mnuMain_Collapse, mnuMain_Msgs, mnuMain_Terminal});
    tlbMain->addSeparator();
    tlbMain->addActions({mnuMain_Check, mnuMain_ClearMsgs});
    tlbMain->addSeparator();
    tlbMain->addActions({mnuMain_CompareVisible, mnuMain_ReadCurrent, mnuMain_ReadVisible, mnuMain_WriteCurrent,
                         mnuMain_WriteVisible});
    tlbMain->addSeparator();
    // The check box is on the tool bar from the start, but applyDebugMode alone makes it visible.
    CheckBox2 = new QCheckBox(QStringLiteral("Читать постоянно ( 0.7 с )"), tlbMain);
    // A widget added to a tool bar is shown and hidden through the action that addWidget returns,
    // so that action is kept for applyDebugMode.
    m_permanentReadingItem = tlbMain->addWidget(CheckBox2);
    m_permanentReadingItem->setVisible(false);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmMain::CheckBox2Click);

    tlbDebug = new QToolBar(this);
    // Each address field is unsigned, runs from 0 to 255, starts at "0" and is 56 pixels wide.
    const auto spin = [this](const QString &hint) {
        auto *edit = new TWinSpinEdit(tlbDebug);
        edit->SetSigned(false);
        edit->SetMaxValue(255);
        edit->SetText(QStringLiteral("0"));
        edit->setToolTip(hint);
        edit->setFixedWidth(56);
        tlbDebug->addWidget(edit);
        return edit;
    };
    wseCtrlr = spin(QStringLiteral("АСК"));
    wseBus = spin(QStringLiteral("Шлейф"));
    wseNode = spin(QStringLiteral("Узел"));
    // Each change writes straight into the transfer's address, cut to its low byte.
    wseCtrlr->OnChange = [this](TWinSpinEdit *edit) { Transfer()->Controller = quint8(edit->Value() & 0xFF); };
    wseBus->OnChange = [this](TWinSpinEdit *edit) { Transfer()->Bus = quint8(edit->Value() & 0xFF); };
    wseNode->OnChange = [this](TWinSpinEdit *edit) { Transfer()->Node = quint8(edit->Value() & 0xFF); };
    // The address fields show only in debug mode.
    tlbDebug->hide();

    tlbComPort = new QToolBar(this);
    tlbComPort->addWidget(Ports->portButton());
    tlbComPort->addWidget(Ports->baudButton());
}

void TfrmMain::createPanes()
{
    auto *pnlToolBars = new QWidget(this);
    // The row of tool bars is 32 pixels high; the stretch pushes the debug and port tool bars to
    // the right-hand end.
    pnlToolBars->setFixedHeight(32);
    auto *toolBarRow = new QHBoxLayout(pnlToolBars);
    toolBarRow->setContentsMargins(0, 0, 4, 0);
    toolBarRow->setSpacing(0);
    toolBarRow->addWidget(tlbMain);
    toolBarRow->addStretch();
    toolBarRow->addWidget(tlbDebug);
    toolBarRow->addWidget(tlbComPort);

    vtvDictionary = new QTreeView(this);
    vtvDictionary->setModel(&m_document.Tree());
    vtvDictionary->setItemDelegate(new StateMarkDelegate(vtvDictionary));
    vtvDictionary->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtvDictionary->setAllColumnsShowFocus(true);
    // A caption is edited only by clicking a row that is already selected, or with the edit key.
    vtvDictionary->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    vtvDictionary->setMouseTracking(true);
    vtvDictionary->header()->setDefaultAlignment(Qt::AlignCenter);
    vtvDictionary->header()->setStretchLastSection(false);
    vtvDictionary->setColumnWidth(0, 250);
    vtvDictionary->setColumnWidth(1, 79);
    vtvDictionary->setMinimumWidth(200);
    // Uniform row heights hold because the delegate's sizeHint gives each row the height of a
    // marked row.
    vtvDictionary->setUniformRowHeights(true);
    // A change of the current index, whether from the user or from code, drives the switch of
    // frames.
    connect(vtvDictionary->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmMain::currentNodeChanged);
    connect(vtvDictionary, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        // The root stays open.
        if (index == m_document.Tree().root())
            vtvDictionary->expand(index);
    });
    connect(vtvDictionary, &QTreeView::doubleClicked, this,
            [this] { m_document.Tree().RefreshCaption(FocusedNode()); });

    scrMain = new QScrollArea(this);
    // The frames holder follows the scroll box's width, so the frames never scroll sideways.
    scrMain->setWidgetResizable(true);
    scrMain->setMinimumSize(300, 300);
    m_framesHolder = new QWidget(scrMain);
    m_framesLayout = new QVBoxLayout(m_framesHolder);
    m_framesLayout->setContentsMargins(0, 0, 0, 0);
    m_framesLayout->setSpacing(0);
    // The stretch stays last: ShowFrame puts top frames at index 0 and the client frame just
    // before the stretch.
    m_framesLayout->addStretch();
    scrMain->setWidget(m_framesHolder);
    frameParameterName = new TframeParameterName(m_framesHolder);
    frameDefaultData = new TframeDefaultData(*this, m_framesHolder);
    frameDefaultEditor = new TframeDefaultEditor(*this, m_framesHolder);
    frameDictionaryData = new TframeDictionaryData(*this, m_framesHolder);
    frameFormulaEditor = new TframeFormulaEditor(m_framesHolder);
    // Every frame starts hidden and outside the visible stack; ShowFrame places and shows each one
    // as a node needs it.
    for (TframeData *frame : frames())
        frame->hide();

    splMain = new QSplitter(Qt::Horizontal, this);
    splMain->addWidget(vtvDictionary);
    splMain->addWidget(scrMain);
    // When the window widens, the frames side gets the extra width and the tree keeps its own.
    splMain->setStretchFactor(1, 1);
    splMain->setSizes({350, 776});
    splMain->setChildrenCollapsible(false);

    pnlMsgs = new QWidget(this);
    pnlMsgs->setMinimumHeight(45);
    mgdMsgs = new TMultiGrid(pnlMsgs);
    mgdMsgs->SetDefaultRowHeight(18);
    // The pane's resizing reaches the grid's client area last: the columns follow it there.
    mgdMsgs->viewport()->installEventFilter(this);
    m_messagesGrid = std::make_unique<MessagesGrid>(mgdMsgs);
    // The document's message list fills the grid through this adapter until the destructor
    // detaches it.
    m_document.Messages().SetView(m_messagesGrid.get());
    // These are the starting widths; the first two columns then widen to fit the time text and the
    // longest message kind, and fitMessageColumns gives column 3 whatever width is left.
    const int widths[] = {36, 85, 311, 375};
    for (int col = 0; col < 4; ++col)
        mgdMsgs->SetColWidths(col, widths[col]);
    GridColumnFit::widenFor(*mgdMsgs, 0, {QStringLiteral("00:00")});
    GridColumnFit::widenFor(*mgdMsgs, 1, messageKindTexts());
    mgdMsgs->SetAlignmentH(mahCenter);
    mgdMsgs->SetToolTips(true);
    // Only data rows holding non-empty text can be selected: fixed rows and empty cells refuse.
    mgdMsgs->OnSelectCell = [this](TMultiGrid *, int col, int row, bool &canSelect) {
        const TMultiCell *cell = mgdMsgs->Cells(col, row);
        canSelect = row >= mgdMsgs->FixedRows() && cell && !cell->Text().isEmpty();
    };
    mgdMsgs->OnDblClick = [this](TMultiGrid *) { mgdMsgsDblClick(); };
    // A right click in the grid lists its actions, here only Copy All.
    mgdMsgs->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copyAll = new QAction(QStringLiteral("Copy All"), mgdMsgs);
    connect(copyAll, &QAction::triggered, this, &TfrmMain::Copy1Click);
    mgdMsgs->addAction(copyAll);
    btnMsgsClose = new QPushButton(QStringLiteral("X"), pnlMsgs);
    btnMsgsClose->setToolTip(QStringLiteral("Закрыть журнал сообщений"));
    btnMsgsClear = new QPushButton(QStringLiteral("C"), pnlMsgs);
    btnMsgsClear->setToolTip(QStringLiteral("Очистить журнал сообщений"));
    for (QPushButton *button : {btnMsgsClose, btnMsgsClear})
        button->setFixedSize(20, 20);
    connect(btnMsgsClose, &QPushButton::clicked, this, [this] { ShowMessages(false); });
    connect(btnMsgsClear, &QPushButton::clicked, this, [this] { m_document.Messages().Clear(); });
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(btnMsgsClose);
    buttons->addWidget(btnMsgsClear);
    buttons->addStretch();
    auto *msgsRow = new QHBoxLayout(pnlMsgs);
    msgsRow->setContentsMargins(0, 0, 0, 0);
    msgsRow->setSpacing(2);
    msgsRow->addWidget(mgdMsgs, 1);
    msgsRow->addLayout(buttons);

    splMsgs = new QSplitter(Qt::Vertical, this);
    splMsgs->addWidget(splMain);
    splMsgs->addWidget(pnlMsgs);
    // When the window grows taller, the tree and frames take the extra height and the message pane
    // keeps its own.
    splMsgs->setStretchFactor(0, 1);
    splMsgs->setChildrenCollapsible(false);
    splMsgs->setSizes({600, 100});
    // The pane starts hidden; ShowMessages shows it.
    pnlMsgs->hide();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlToolBars);
    layout->addWidget(splMsgs, 1);
    setCentralWidget(central);
}

std::vector<TframeData *> TfrmMain::frames() const
{
    // Each pass over the frames follows this order: InitFrames and DeinitFrames, HideFrames, and
    // ShowElement's deferred ShowData pass.
    return {frameParameterName, frameDefaultData, frameDefaultEditor, frameDictionaryData, frameFormulaEditor};
}

// ---- start-up -------------------------------------------------------------------

bool TfrmMain::FormCreate(const CommandLine &commandLine)
{
    // Every setting is reset before applyCommandLine, so only what the command line gives stands
    // afterwards.
    m_document.FileName.clear();
    m_document.RootName.clear();
    FileToOpen.clear();
    m_process.SetDialogMode(false);
    m_process.SetDebugMode(false);
    CaptionFixed = false;
    // The port name is cleared before the menus are filled, and applyCommandLine then selects the
    // ports the command line gives.
    m_session->Port().setPortName(QString());
    FillComPortMenus();
    applyCommandLine(commandLine);
    // The address fields are set after applyCommandLine, so they show whatever it left in the
    // transfer's address.
    wseBus->SetValue(Transfer()->Bus);
    wseNode->SetValue(Transfer()->Node);
    wseCtrlr->SetValue(Transfer()->Controller);

    // Every formula check and device operation goes through the formula engine over
    // the argument database, the formula editor's too.
    if (!m_session->OpenDataBase(*this, *frmProgress, *frmProgress))
        return false;
    // The formula frame's Init fails without an engine, so services and engine are handed over
    // before InitFrames.
    frameFormulaEditor->setServices(*this, *this);
    frameFormulaEditor->setEngine(m_session->Engine());
    // The frames fail only without the engine, and the session has set the code then.
    if (!InitFrames())
        return false;
    // The terminal and the reading timer are handed to the operations only after every frame has
    // initialised.
    Operations()->setTerminal(frmTerminal->lineSink());
    Operations()->setPermanentReading(PermanentReadingTimer1);
    updateFileCommands();
    if (FileToOpen.isEmpty()) {
        const std::optional<QString> chosen = DialogService::instance().getOpenFileName(
            {QStringLiteral("Открыть"), Paths::executableFolder(), kOpenFilter, QString()});
        // A cancelled open dialog ends the start-up as a failure does, with the frames released
        // first.
        if (!chosen) {
            DeinitFrames();
            return false;
        }
        FileToOpen = *chosen;
    }
    LoadFile(FileToOpen);
    // Loading a file does not count as a pending edit, and no rebuild from the load is taken as
    // the user's change.
    m_document.EditPending = false;
    m_programmaticChange = false;
    WindowPlacement::centreOnScreen(*this);
    show();
    raise();
    activateWindow();
    return true;
}

void TfrmMain::applyCommandLine(const CommandLine &line)
{
    m_session->ApplyCommandLine(line);
    FileToOpen = line.fileToOpen;
    if (line.caption) {
        setWindowTitle(*line.caption);
        // The application's title: the caption of its boxes.
        ProgramStart::setTitle(*line.caption);
        CaptionFixed = true;
    }
    for (const QString &port : line.ports)
        Ports->selectPort(port);
    for (const QString &rate : line.baudRates)
        Ports->selectBaudRate(rate);
    // A hidden port choice also disables the port tool bar, not just hides it.
    if (line.hidePort) {
        mnuMain_Connection->menuAction()->setVisible(false);
        Ports->setHidden(true);
        tlbComPort->setEnabled(false);
        tlbComPort->hide();
    }
    // An address that is no number is ignored; the user learns at once what was.
    for (const QString &warning : line.warnings)
        m_document.Messages().Add(MessageKind::Warning, kNoNode, warning, QStringLiteral("-"));
    // The pane opens only when the command line produced warnings.
    if (!line.warnings.isEmpty())
        ShowMessages(true);
}

void TfrmMain::applyDialogMode(bool on)
{
    // Open is also disabled in dialog mode; Save As's enabled state comes from updateFileCommands,
    // which reads the process's DialogMode.
    mnuMain_Open->setVisible(!on);
    mnuMain_Open->setEnabled(!on);
    mnuMain_SaveAs->setVisible(!on);
    updateFileCommands();
}

void TfrmMain::applyDebugMode(bool on)
{
    // Debug mode brings out the address fields, the terminal command and the permanent-reading
    // check box, and hides them again when it ends.
    tlbDebug->setVisible(on);
    mnuMain_Terminal->setVisible(on);
    mnuMain_Terminal->setEnabled(on);
    m_permanentReadingItem->setVisible(on);
}

void TfrmMain::FillComPortMenus()
{
    Ports->fill();
    // The list then holds only the no-ports entry, and an error is logged each time this runs, so
    // each time the Action menu opens while no ports exist.
    if (Ports->portCaptions() == QStringList{PortMenus::kNoPorts})
        m_document.Messages().Add(MessageKind::Error, kNoNode, PortMenus::kNoPorts, QString());
}

// ---- frames ---------------------------------------------------------------------

bool TfrmMain::InitFrames()
{
    // Every frame is asked to Init, even after one has failed; on a failure, every frame except
    // the last one that failed is then deinitialised.
    bool allInitialised = true;
    TframeData *failed = nullptr;
    for (TframeData *frame : frames())
        if (!frame->Init()) {
            allInitialised = false;
            failed = frame;
        }
    if (!allInitialised)
        for (TframeData *frame : frames())
            if (frame != failed)
                frame->Deinit();
    // The flag lets DeinitFrames act only after a full success, and only once.
    m_framesInitialised = allInitialised;
    return allInitialised;
}

void TfrmMain::DeinitFrames()
{
    if (!m_framesInitialised)
        return;
    for (TframeData *frame : frames())
        frame->Deinit();
    m_framesInitialised = false;
}

void TfrmMain::HideControl(QWidget *control)
{
    // Removing a frame from the layout as well as hiding it lets ShowFrame put it back at the
    // place its alignment needs.
    control->hide();
    m_framesLayout->removeWidget(control);
}

void TfrmMain::HideFrames()
{
    for (TframeData *frame : frames()) {
        // Each frame's HideData runs before it leaves the stack, so the formula editor closes its
        // item list and hint boxes.
        frame->HideData();
        HideControl(frame);
    }
}

void TfrmMain::ShowFrame(TframeData *frame)
{
    // Top frames stack in the reverse order of showing: the last shown goes on top.
    // A client frame fills what is left, above the closing stretch.
    m_framesLayout->removeWidget(frame);
    if (frame->ShowAlign == TframeData::Align::Top)
        m_framesLayout->insertWidget(0, frame);
    else
        m_framesLayout->insertWidget(m_framesLayout->count() - 1, frame, 1);
    frame->show();
    // A frame that sets DeferShow gets ShowData later, once every frame for the node is in place.
    if (!frame->DeferShow)
        frame->ShowData();
}

void TfrmMain::ShowDictionary(TDictionary *dictionary)
{
    // Updates stay off while the frames are reshuffled, so the intermediate layouts are never
    // painted.
    scrMain->setUpdatesEnabled(false);
    // The dictionary node has no value editor and nothing to read or write as a selection.
    m_currentEditor = nullptr;
    EnableReadCurrent(false);
    EnableWriteCurrent(false);
    HideFrames();
    frameDictionaryData->Dictionary = dictionary;
    // The root name, when the document has one, overrides the dictionary's own node name.
    frameParameterName->SetCaption(m_document.RootName.isEmpty() ? dictionary->NodeName : m_document.RootName);
    ShowFrame(frameDictionaryData);
    ShowFrame(frameParameterName);
    // Both frames get ShowData here even when ShowFrame has already called it.
    frameDictionaryData->ShowData();
    frameParameterName->ShowData();
    scrMain->setUpdatesEnabled(true);
}

void TfrmMain::ShowElement(TElement *element)
{
    scrMain->setUpdatesEnabled(false);
    HideFrames();
    EnableReadCurrent(true);
    // Writing the selection is allowed unless the element is read-only or constant.
    EnableWriteCurrent(element->AccessType != PropertyTexts::kReadOnly && element->AccessType != PropertyTexts::kConst);
    frameDefaultData->Element = element;
    ShowFrame(frameDefaultData);
    // A formula gets the formula editor, any other non-container the default editor, and a
    // container no editor. m_currentEditor records the choice for ValidateCurrent.
    if (element->DataType == Dictionary::kFormulaDataType) {
        frameFormulaEditor->setElement(element);
        m_currentEditor = frameFormulaEditor->sedtFormula;
        ShowFrame(frameFormulaEditor);
    } else if (element->ObjectType != kDefStructObject && element->ObjectType != kArrayObject &&
               element->ObjectType != kRecordObject) {
        frameDefaultEditor->Element = element;
        m_currentEditor = frameDefaultEditor->edtParameterValue;
        ShowFrame(frameDefaultEditor);
    } else {
        m_currentEditor = nullptr;
    }
    frameParameterName->SetCaption(element->ParameterName);
    // The name frame is shown last, so it stacks on top.
    ShowFrame(frameParameterName);
    // Now that every frame is placed, the visible frames that deferred their data show it.
    for (TframeData *frame : frames())
        if (frame->isVisibleTo(m_framesHolder) && frame->DeferShow)
            frame->ShowData();
    scrMain->setUpdatesEnabled(true);
    scrMain->update();
}

void TfrmMain::vtvDictionaryFocusChanged(const QModelIndex &node)
{
    if (!node.isValid())
        return;
    // m_programmaticChange stays true while the frames are rebuilt for the node.
    m_programmaticChange = true;
    // A node without an element is the dictionary's root, which shows the dictionary frames.
    if (TElement *element = m_document.Tree().element(node))
        ShowElement(element);
    else
        ShowDictionary(m_document.Dictionary());
    m_programmaticChange = false;
}

void TfrmMain::currentNodeChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The focus moves only from node to node, never to none.
    if (!current.isValid()) {
        // An invalid current index is undone by putting the previous node back.
        if (previous.isValid())
            vtvDictionary->setCurrentIndex(previous);
        return;
    }
    // Nodes are compared by their column-0 index, so moving to another cell of the same row
    // changes nothing.
    const QModelIndex node = current.siblingAtColumn(0);
    if (node == m_lastFocused)
        return;
    m_lastFocused = node;
    vtvDictionaryFocusChanged(node);
}

QModelIndex TfrmMain::FocusedNode() const
{
    return vtvDictionary->currentIndex().siblingAtColumn(0);
}

TElement *TfrmMain::FocusedElement() const
{
    return m_document.Tree().element(FocusedNode());
}

void TfrmMain::FocusNextNode()
{
    // At the last node in depth-first order there is no next one, and the focus stays.
    const QModelIndex next = m_document.Tree().nextInDepthFirst(FocusedNode());
    if (next.isValid())
        vtvDictionary->setCurrentIndex(next);
}

void TfrmMain::treeRebuilt()
{
    // Without forgetting the last node, making the root current again would match it, and
    // currentNodeChanged would skip the rebuild.
    m_lastFocused = QPersistentModelIndex();
    vtvDictionary->expandAll();
    vtvDictionary->setCurrentIndex(m_document.Tree().root());
    updateFileCommands();
}

void TfrmMain::focusChanged(QWidget *old, QWidget *now)
{
    // Leaving the frames checks what was typed there, before the tree moves on.
    const bool wasInFrames = old && scrMain->isAncestorOf(old);
    const bool isInFrames = now && scrMain->isAncestorOf(now);
    // A focus move inside the frames, or from outside into them, commits nothing.
    if (wasInFrames && !isInFrames)
        CommitPending();
}

// ---- checking -------------------------------------------------------------------

bool TfrmMain::ValidateCurrent()
{
    // The argument count in the formula label is refreshed on each validation, even while a file
    // loads.
    frameFormulaEditor->lblFormula->setText(QStringLiteral("Формула: (всего использовано аргументов: %1 )")
                                               .arg(m_document.Dictionary()->ArgTable.UsedCount()));
    // During a load nothing is checked, and the current node counts as valid.
    if (m_document.Loading)
        return true;
    const QModelIndex node = FocusedNode();
    TElement *element = m_document.Tree().element(node);
    if (!element) {
        // For the dictionary node only the comment editor's exit is run, and the result is always
        // valid.
        frameDictionaryData->memDicCommentsExit();
        return true;
    }
    if (element->DataType == Dictionary::kFormulaDataType)
        return frameFormulaEditor->CompileShown();
    // The typed value is copied into the element only when an edit is pending and the default
    // editor is the current editor; then the node is validated.
    if (m_document.EditPending && m_currentEditor == frameDefaultEditor->edtParameterValue)
        element->ParameterValue = frameDefaultEditor->edtParameterValue->text();
    return m_document.ValidateNode(node);
}

void TfrmMain::CommitPending()
{
    if (!m_document.EditPending)
        return;
    // The flag is cleared whether or not ValidateCurrent reports the value as valid.
    ValidateCurrent();
    m_document.EditPending = false;
}

bool TfrmMain::CanRestoreDefault() const
{
    const TElement *element = FocusedElement();
    // No element, which means the dictionary node, or a read-only element gives false.
    return element && element->AccessType != PropertyTexts::kReadOnly;
}

void TfrmMain::mnuMain_CheckClick()
{
    // The confirmation is added only when the full check finds no errors; the pane opens either
    // way.
    if (m_document.CheckAll())
        m_document.Messages().Add(MessageKind::Confirmation, kNoNode, QStringLiteral("Проверка завершена. Ошибок нет"),
                                  QStringLiteral("-"));
    ShowMessages(true);
}

void TfrmMain::SetModified(bool modified)
{
    m_document.SetModified(modified);
}

// ---- files ----------------------------------------------------------------------

void TfrmMain::showFileCaption()
{
    // A caption given on the command line is never replaced by the file's name.
    if (!CaptionFixed)
        setWindowTitle(ConfiguratorTexts::captionForFile(m_document.FileName));
}

void TfrmMain::LoadFile(const QString &name)
{
    // The wait cursor is restored before any error box, and a failed load leaves the caption and
    // tree as they were.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<void> loaded = m_document.LoadFile(name);
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        if (!m_process.suppressesMessages())
            DialogService::instance().showError(loaded.errorText());
        return;
    }
    showFileCaption();
    vtvDictionary->viewport()->update();
}

bool TfrmMain::askToSave()
{
    if (!m_document.Modified())
        return true;
    // Yes saves and goes on only if the save worked; No goes on without saving; Cancel, or any
    // other answer, stops the caller.
    switch (DialogService::instance().confirm(windowTitle(), kSaveQuestion, DialogService::Buttons::YesNoCancel)) {
    case DialogService::Answer::Yes:
        mnuMain_SaveClick();
        return m_document.SaveSucceeded();
    case DialogService::Answer::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::mnuMain_OpenClick()
{
    if (!askToSave())
        return;
    const std::optional<QString> chosen = DialogService::instance().getOpenFileName(
        {QStringLiteral("Открыть"), Paths::executableFolder(), kOpenFilter, QString()});
    if (chosen)
        LoadFile(*chosen);
}

void TfrmMain::mnuMain_SaveClick()
{
    // The typed value is checked before it is written, so what is saved is what the user last
    // typed.
    CommitPending();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = m_document.Save();
    QApplication::restoreOverrideCursor();
    if (saved)
        showFileCaption();
}

void TfrmMain::mnuMain_SaveAsClick()
{
    CommitPending();
    // The document is handed a function that asks the user for the new file name.
    const bool saved = m_document.SaveAs([] {
        return DialogService::instance().getSaveFileName(
            {QStringLiteral("Сохранить как"), Paths::executableFolder(), kOpenFilter, QString()});
    });
    if (saved)
        showFileCaption();
}

// ---- message pane and terminal --------------------------------------------------

bool TfrmMain::MessagesVisible() const
{
    // isHidden reflects the pane's own state, so the answer is right even before the window itself
    // is shown.
    return !pnlMsgs->isHidden();
}

void TfrmMain::ShowMessages(bool visible)
{
    pnlMsgs->setVisible(visible);
    mnuMain_Msgs->setChecked(visible);
    // Column 3 is fitted again whenever the pane is shown or hidden.
    fitMessageColumns();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mgdMsgs->viewport() && event->type() == QEvent::Resize)
        fitMessageColumns();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::fitMessageColumns()
{
    // With the starting widths 36, 85 and 311 and a viewport 800 wide, column 3 gets 800 − 432 − 4
    // = 364; when nothing is left it keeps its width.
    const int rest = mgdMsgs->viewport()->width() - mgdMsgs->ColWidths(0) - mgdMsgs->ColWidths(1) -
                     mgdMsgs->ColWidths(2) - 4;
    if (rest > 0)
        mgdMsgs->SetColWidths(3, rest);
}

void TfrmMain::mgdMsgsDblClick()
{
    // The grid row less one gives the message's index; a row without a message gives null, and the
    // double click does nothing.
    const TEditorMsg *message = m_document.Messages().MessageAt(mgdMsgs->Row() - 1);
    if (!message)
        return;
    // A message from before the last load names a node that is gone: nothing happens.
    const QModelIndex node = m_document.Tree().indexOfNode(message->Node);
    if (node.isValid())
        vtvDictionary->setCurrentIndex(node);
}

void TfrmMain::Copy1Click()
{
    QGuiApplication::clipboard()->setText(m_document.Messages().CopyAllText());
}

void TfrmMain::mnuMain_TerminalClick()
{
    if (frmTerminal->isVisible())
        frmTerminal->close();
    else
        frmTerminal->show();
}

void TfrmMain::terminalWindowShown(bool shown)
{
    // The menu's check mark follows the terminal's shown state as reported here.
    mnuMain_Terminal->setChecked(shown);
}

// ---- device operations ----------------------------------------------------------

void TfrmMain::EnableReadCurrent(bool enabled)
{
    // Both flags only narrow what updateFileCommands allows; an open file and operations are
    // needed as well.
    m_readCurrentAllowed = enabled;
    updateFileCommands();
}

void TfrmMain::EnableWriteCurrent(bool enabled)
{
    m_writeCurrentAllowed = enabled;
    updateFileCommands();
}

void TfrmMain::updateFileCommands()
{
    // Without a file open there is nothing to save under another name (only an empty
    // skeleton of a file), nor to read into or write from.
    const bool fileOpen = !m_document.FileName.isEmpty();
    mnuMain_SaveAs->setEnabled(fileOpen && !m_process.DialogMode);
    // Without operations or an open file, every device command is disabled, whatever the flags
    // say.
    const bool available = Operations() != nullptr && fileOpen;
    mnuMain_ReadCurrent->setEnabled(available && m_readCurrentAllowed);
    mnuMain_WriteCurrent->setEnabled(available && m_writeCurrentAllowed);
    for (QAction *item : {mnuMain_ReadVisible, mnuMain_WriteVisible, mnuMain_CompareVisible})
        item->setEnabled(available);
}

bool TfrmMain::runOperation(const std::function<void()> &operation)
{
    // One operation at a time: a timer or a key reaches the window while a list waits.
    if (!Operations() || Operations()->isRunning())
        return false;
    // Leaving the frames applies what was typed there before anything is sent.
    tlbMain->setFocus();
    CommitPending();
    operation();
    return true;
}

void TfrmMain::mnuMain_ReadCurrentClick()
{
    runOperation([this] {
        Operations()->ReadSelected(FocusedElement());
        vtvDictionaryFocusChanged(FocusedNode());
        SetModified(true);
        // EditPending is raised before the focus moves, so a commit through focusChanged checks
        // the freshly read values; the flag is cleared after ValidateAnyNode.
        m_document.EditPending = true;
        tlbMain->setFocus();
        m_document.ValidateAnyNode(FocusedNode());
        m_document.EditPending = false;
    });
}

void TfrmMain::mnuMain_WriteCurrentClick()
{
    runOperation([this] { Operations()->WriteSelected(FocusedElement()); });
}

void TfrmMain::mnuMain_ReadVisibleClick()
{
    runOperation([this] {
        Operations()->ReadAll();
        // After reading everything, the current node's frames are rebuilt to show the new values,
        // and the whole dictionary is checked.
        vtvDictionaryFocusChanged(FocusedNode());
        SetModified(true);
        m_document.CheckAll();
    });
}

void TfrmMain::mnuMain_WriteVisibleClick()
{
    runOperation([this] { Operations()->WriteAll(); });
}

void TfrmMain::mnuMain_CompareVisibleClick()
{
    runOperation([this] { Operations()->Compare(); });
}

void TfrmMain::CheckBox2Click()
{
    // The timer follows the check box, and the constructor's connection sends the timer's state
    // back to it.
    PermanentReadingTimer1->setOn(CheckBox2->isChecked());
}

// ---- what the operations and the formula editor ask of the window ----------------

QModelIndex TfrmMain::nodeOf(const TElement &element) const
{
    return m_document.Tree().FindNodeOfElement(&element);
}

bool TfrmMain::validateElement(TElement &element)
{
    return m_document.ValidateElement(element);
}

void TfrmMain::repaintTree()
{
    // Values are refreshed in the model before the viewport is repainted.
    m_document.Tree().RefreshValues();
    vtvDictionary->viewport()->update();
}

void TfrmMain::setElementState(const TElement &element, NodeState state)
{
    m_document.SetElementState(element, state);
}

void TfrmMain::formulaEdited()
{
    SetModified(true);
    // A formula edit raises EditPending, so leaving the frames compiles it through ValidateCurrent
    // and CompileShown.
    m_document.EditPending = true;
}

void TfrmMain::repaintElement(const TElement &element)
{
    m_document.Tree().RefreshNode(nodeOf(element));
}

// ---- closing --------------------------------------------------------------------

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // A pending edit is checked before the save question, so saving it goes through the usual
    // check.
    CommitPending();
    if (!askToSave()) {
        // An ignored close leaves the window, its frames and the timer running as before.
        event->ignore();
        return;
    }
    // The frames are released and the timer stopped only once closing is certain.
    DeinitFrames();
    PermanentReadingTimer1->setOn(false);
    // The terminal closes itself with this window.
    frmProgress->hide();
    event->accept();
}

} // namespace tunexa
