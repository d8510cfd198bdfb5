/*
 * The reader's main window. createControls builds menus, tool bars, the three journal tabs and the
 * message panel. FormCreate then creates the message list and transfer, applies the command line,
 * and loads the grid styles and the reader. The order matters: the styles and reader use the data
 * folder and layout the command line may change. The address spin edits and the command line both
 * write into m_transfer. m_reader is replaced whenever the layout changes. The menu commands read
 * the journals through ReadLogsProcedure, export the current tab, and show or hide the message
 * panel and terminal.
 */
#include "journal/windows/TfrmMain.h"

#include "controls/GridColumnFit.h"
#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"
#include "journal/JournalExport.h"
#include "journal/JournalGrid.h"
#include "journal/ReadLogsProcedure.h"
#include "journal/ReaderCommandLine.h"
#include "journal/TDataTransfer.h"
#include "journal/TGridStyle.h"
#include "journal/TMsgsList.h"
#include "journal/TProcessCtrl.h"
#include "journal/windows/TfrmProgress.h"
#include "journal/windows/TfrmReadWizard.h"
#include "platform/DialogService.h"
#include "platform/DocumentOpener.h"
#include "platform/MessageKind.h"
#include "platform/Paths.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "platform/ui/PortMenus.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/TfrmTerminal.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace chronika {

namespace {

QFont courier(bool bold)
{
    // A fixed-pitch font; the style hint picks a typewriter face when Courier is missing.
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

/// The height the message panel first opens with.
constexpr int kMessagePanelHeight = 140;

QIcon standardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

// Adds a labelled spin edit to the bar. Its range 0..255 matches the 8-bit masking in the OnChange
// handlers.
TWinSpinEdit *addressSpin(QToolBar *bar, const QString &hint)
{
    auto *label = new QLabel(QStringLiteral(" ") + hint + QStringLiteral(": "), bar);
    bar->addWidget(label);
    auto *spin = new TWinSpinEdit(bar);
    spin->SetMinValue(0);
    spin->SetMaxValue(255);
    spin->setToolTip(hint);
    spin->setFixedWidth(56);
    bar->addWidget(spin);
    return spin;
}

} // namespace

TfrmMain::TfrmMain(TProcessCtrl &processCtrl, DocumentOpener &opener, const QStringList &arguments,
                   QWidget *parent)
    : QMainWindow(parent), m_processCtrl(processCtrl), m_opener(opener)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ReaderCommandLine::programCaption());
    setWindowIcon(standardIcon(QStyle::SP_FileDialogDetailedView));
    resize(960, 640);
    // The port is created before createControls, because the port menus built there use it. The
    // capture is needed by the transfer that FormCreate creates.
    m_port = new SystemSerialPort(this);
    m_capture = new SerialCapture(m_port, this);
    createControls();
    FormCreate(arguments);

    // The progress window, terminal and wizard are created after FormCreate.
    frmProgress = new TfrmProgress(m_processCtrl, this);
    // Not make_unique: this window is the terminal's owner through a private base.
    frmTerminal.reset(new TfrmTerminal(this, this, TfrmTerminal::kReaderSize));
    frmReadWizard = new TfrmReadWizard(this);
}

TfrmMain::~TfrmMain()
{
    // The progress window has no parent (it disables this window while it shows).
    delete frmProgress;
}

// ---- controls ---------------------------------------------------------------------

void TfrmMain::createControls()
{
    // Menus come first, because the tool bars reuse their actions and m_portMenus.
    createMenus();
    createToolBars();
    createPages();
    createMessagePanel();

    splMsgs = new QSplitter(Qt::Vertical, this);
    splMsgs->setChildrenCollapsible(false);
    splMsgs->addWidget(lmdpcLog);
    splMsgs->addWidget(pnlMsgs);
    // The journal tabs take every height change; the message panel keeps its size.
    splMsgs->setStretchFactor(0, 1);
    splMsgs->setStretchFactor(1, 0);
    setCentralWidget(splMsgs);

    // Single-shot, so an automatic read starts from the event loop after the constructor has
    // finished.
    tmrStartUp.setSingleShot(true);
    tmrStartUp.setInterval(10);
    connect(&tmrStartUp, &QTimer::timeout, this, &TfrmMain::tmrStartUpTimer);
}

void TfrmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    mnuMain_Save = file->addAction(standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Сохранить"));
    mnuMain_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuMain_Save->setToolTip(QStringLiteral("Сохранить"));
    file->addSeparator();
    mnuMain_Exit = file->addAction(QStringLiteral("В&ыход"));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Вид"));
    mnuMain_Msgs = view->addAction(standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("&Журнал сообщений"));
    mnuMain_Msgs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuMain_Msgs->setCheckable(true);
    mnuMain_Msgs->setToolTip(QStringLiteral("Журнал сообщений"));
    mnuMain_Terminal = view->addAction(standardIcon(QStyle::SP_ComputerIcon), QStringLiteral("Терминал"));
    mnuMain_Terminal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuMain_Terminal->setCheckable(true);
    mnuMain_Terminal->setToolTip(QStringLiteral("Терминал"));
    mnuMain_Terminal->setVisible(false); // a debugging aid: -debug shows it
    mnuMain_Terminal->setEnabled(false);

    QMenu *action = menuBar()->addMenu(QStringLiteral("&Действие"));
    mnuMain_ReadLogs = action->addAction(standardIcon(QStyle::SP_BrowserReload),
                                         QStringLiteral("Прочитать &журналы событий"));
    mnuMain_ReadLogs->setShortcut(QKeySequence(Qt::Key_F5));
    mnuMain_ReadLogs->setToolTip(QStringLiteral("Прочитать журналы событий"));
    mnuMain_ClearMsgs = action->addAction(standardIcon(QStyle::SP_DialogResetButton),
                                          QStringLiteral("&Очистить журнал сообщений"));
    mnuMain_ClearMsgs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mnuMain_ClearMsgs->setToolTip(QStringLiteral("Очистить журнал сообщений"));

    m_portMenus = new PortMenus(m_port, this);
    // The reader lists the ports once, at start-up.
    m_portMenus->setRefilledOnDropDown(false);
    mnuMain_Connection = menuBar()->addMenu(QStringLiteral("Свя&зь"));
    mnuMain_Connection->addMenu(m_portMenus->portMenu());
    mnuMain_Connection->addMenu(m_portMenus->baudMenu());

    connect(mnuMain_Save, &QAction::triggered, this, &TfrmMain::mnuMain_SaveClick);
    connect(mnuMain_Exit, &QAction::triggered, this, &QWidget::close);
    connect(mnuMain_Msgs, &QAction::triggered, this, &TfrmMain::mnuMain_MsgsClick);
    connect(mnuMain_Terminal, &QAction::triggered, this, &TfrmMain::mnuMain_TerminalClick);
    connect(mnuMain_ReadLogs, &QAction::triggered, this, &TfrmMain::mnuMain_ReadLogsClick);
    connect(mnuMain_ClearMsgs, &QAction::triggered, this, &TfrmMain::mnuMain_ClearMsgsClick);
}

void TfrmMain::createToolBars()
{
    tlbMain = addToolBar(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setIconSize(QSize(24, 24));
    tlbMain->addAction(mnuMain_Save);
    tlbMain->addAction(mnuMain_Terminal);
    tlbMain->addSeparator();
    tlbMain->addAction(mnuMain_Msgs);
    tlbMain->addAction(mnuMain_ClearMsgs);
    tlbMain->addSeparator();
    tlbMain->addAction(mnuMain_ReadLogs);

    // The port tool bar and the debug tool bar sit at the right end of the same row.
    auto *spacer = new QWidget(tlbMain);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tlbMain->addWidget(spacer);

    tlbDebug = addToolBar(QStringLiteral("tlbDebug"));
    tlbDebug->setMovable(false);
    wseCtrlr = addressSpin(tlbDebug, QStringLiteral("АСК"));
    wseBus = addressSpin(tlbDebug, QStringLiteral("Шлейф"));
    wseNode = addressSpin(tlbDebug, QStringLiteral("Узел"));
    wseLogType = addressSpin(tlbDebug, QStringLiteral("Тип журналов"));
    tlbDebug->hide();

    tlbComPort = addToolBar(QStringLiteral("tlbComPort"));
    tlbComPort->setMovable(false);
    tlbComPort->addWidget(m_portMenus->portButton());
    tlbComPort->addWidget(m_portMenus->baudButton());

    // m_transfer exists only from FormCreate on. FormCreate sets the spin values after creating
    // it.
    wseCtrlr->OnChange = [this](TWinSpinEdit *spin) { m_transfer->Ctrlr = quint8(spin->Value() & 0xFF); };
    wseBus->OnChange = [this](TWinSpinEdit *spin) { m_transfer->Bus = quint8(spin->Value() & 0xFF); };
    wseNode->OnChange = [this](TWinSpinEdit *spin) { m_transfer->Node = quint8(spin->Value() & 0xFF); };
    // A layout change rebuilds the reader through the factory.
    wseLogType->OnChange = [this](TWinSpinEdit *spin) { SetLayoutType(spin->Value()); };
}

TMultiGrid *TfrmMain::createJournalGrid(QWidget *page, const QList<int> &widths, bool rowSelect)
{
    auto *grid = new TMultiGrid(page);
    grid->SetColCount(5);
    // A header row plus one empty data row.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetDefaultRowHeight(18);
    grid->SetReadOnly(true);
    grid->SetHideSelection(true);
    grid->SetHideFocus(true);
    grid->SetToolTips(true);
    grid->setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    for (int col = 0; col < widths.size(); ++col)
        grid->SetColWidths(col, widths[col]);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    // The window watches each viewport's resizes to refit the event column.
    grid->viewport()->installEventFilter(this);
    return grid;
}

void TfrmMain::createPages()
{
    lmdpcLog = new QTabWidget(this);
    lmdpcLog->tabBar()->setFont(courier(false));
    lmdpcLog->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 150px; }"));
    lmdtsCommon = new QWidget(lmdpcLog);
    lmdtsFire = new QWidget(lmdpcLog);
    lmdtsMain = new QWidget(lmdpcLog);
    // The common log uses bold Courier and selects single cells; the fire and main logs select
    // whole rows.
    mgdCommonLog = createJournalGrid(lmdtsCommon, {40, 74, 77, 237, 370}, false);
    mgdCommonLog->setFont(courier(true));
    mgdFireLog = createJournalGrid(lmdtsFire, {47, 74, 77, 270, 339}, true);
    mgdMainLog = createJournalGrid(lmdtsMain, {47, 66, 70, 246, 380}, true);
    for (TMultiGrid *grid : {mgdCommonLog, mgdFireLog, mgdMainLog})
        fitTimeAndDateColumns(grid);
    lmdpcLog->addTab(lmdtsCommon, QString());
    lmdpcLog->addTab(lmdtsFire, QString());
    lmdpcLog->addTab(lmdtsMain, QString());
    lmdpcLog->setCurrentWidget(lmdtsMain);
    // The grid on the newly shown page is refitted to its viewport.
    connect(lmdpcLog, &QTabWidget::currentChanged, this, [this] {
        if (auto *grid = lmdpcLog->currentWidget()->findChild<TMultiGrid *>())
            FitGridColumns(grid);
    });
}

void TfrmMain::fitTimeAndDateColumns(TMultiGrid *grid)
{
    // The widths are those of the system's own fonts; wider fonts here get what the
    // widest time and date texts need, so that none is cut.
    GridColumnFit::widenFor(*grid, 1, {QStringLiteral("[ 00000000 ]")});
    // The widths given to createJournalGrid are minimums; these texts can only widen them.
    GridColumnFit::widenFor(*grid, 2, {QStringLiteral("00 июн 0000")});
}

void TfrmMain::createMessagePanel()
{
    pnlMsgs = new QWidget(this);
    // The minimum height keeps the splitter from squeezing the panel below one row.
    pnlMsgs->setMinimumHeight(45);
    mgdMsgs = new TMultiGrid(pnlMsgs);
    mgdMsgs->SetColCount(3);
    mgdMsgs->SetRowCount(2);
    mgdMsgs->SetFixedRows(1);
    mgdMsgs->SetReadOnly(true);
    mgdMsgs->SetHideSelection(true);
    mgdMsgs->SetHideFocus(true);
    mgdMsgs->SetToolTips(true);
    mgdMsgs->SetAlignmentH(mahCenter);
    mgdMsgs->SetAlignmentV(mavCenter);
    mgdMsgs->setSelectionBehavior(QAbstractItemView::SelectRows);
    // As the journal grids: at least what the widest time and kind texts need.
    mgdMsgs->SetColWidths(0, 36);
    mgdMsgs->SetColWidths(1, 85);
    mgdMsgs->SetColWidths(2, 689);
    GridColumnFit::widenFor(*mgdMsgs, 0, {QStringLiteral("00:00")});
    GridColumnFit::widenFor(*mgdMsgs, 1, messageKindTexts());
    mgdMsgs->viewport()->installEventFilter(this);
    // Before FormCreate, m_messages is null and no cell can be selected.
    mgdMsgs->OnSelectCell = [this](TMultiGrid *, int col, int row, bool &canSelect) {
        canSelect = m_messages && m_messages->CanSelectCell(col, row);
    };

    btnMsgsClose = new QPushButton(QStringLiteral("X"), pnlMsgs);
    btnMsgsClose->setToolTip(QStringLiteral("Закрыть журнал сообщений"));
    btnMsgsClear = new QPushButton(QStringLiteral("C"), pnlMsgs);
    btnMsgsClear->setToolTip(QStringLiteral("Очистить журнал сообщений"));
    for (QPushButton *button : {btnMsgsClose, btnMsgsClear}) {
        button->setFixedSize(20, 20);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(btnMsgsClose, &QPushButton::clicked, this, [this] { ShowMessages(false); });
    connect(btnMsgsClear, &QPushButton::clicked, this, &TfrmMain::mnuMain_ClearMsgsClick);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(btnMsgsClose);
    buttons->addWidget(btnMsgsClear);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(pnlMsgs);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(mgdMsgs);
    layout->addLayout(buttons);
    // The panel stays hidden until ShowMessages shows it.
    pnlMsgs->hide();
}

// ---- creation ---------------------------------------------------------------------

void TfrmMain::FormCreate(const QStringList &arguments)
{
    // TMsgsList keeps a pointer to the surface, so the surface is created first.
    m_messagesSurface = std::make_unique<MultiGridSurface>(mgdMsgs);
    m_messages = std::make_unique<TMsgsList>(m_messagesSurface.get());
    m_transfer = std::make_unique<TDataTransfer>(m_capture, &m_processCtrl);
    // Layout 1 applies unless the command line gives another.
    m_layoutType = 1;
    SetDataDir(Paths::executableFolder() + QStringLiteral("Data/"));

    // Connected before fill, so a missing-port message from fill is caught.
    connect(m_portMenus, &PortMenus::noPorts, this,
            [this] { m_messages->Add(TEditorMsg::Error, PortMenus::kNoPorts); });
    m_portMenus->fill();

    // Set before applyCommandLine, so a debug switch on the command line shows the debug controls
    // at once.
    m_processCtrl.OnDebugModeChanged = [this](bool debug) { SetDebugControls(debug); };
    applyCommandLine(arguments);

    // The styles and the reader are made after the command line, so they use its data folder and
    // layout.
    m_mainGridStyle = std::make_unique<TGridStyle>(m_dataDir + QStringLiteral("MainGridStyle.ini"));
    m_exportGridStyle = std::make_unique<TGridStyle>(m_dataDir + QStringLiteral("ExportGridStyle.ini"));
    // May be null for an unknown layout.
    m_reader = m_factory.CreateReader(m_layoutType, m_transfer.get(), m_dataDir);

    // The spins show the addresses and layout as they stand after the command line.
    wseCtrlr->SetValue(m_transfer->Ctrlr);
    wseBus->SetValue(m_transfer->Bus);
    wseNode->SetValue(m_transfer->Node);
    wseLogType->SetValue(m_layoutType);

    for (TMultiGrid *grid : {mgdCommonLog, mgdFireLog, mgdMainLog}) {
        const QStringList header = JournalGrid::headerTexts();
        for (int col = 0; col < header.size(); ++col)
            grid->Cells(col, 0)->SetText(header[col]);
    }
    // Tab titles come from the journal names.
    lmdpcLog->setTabText(lmdpcLog->indexOf(lmdtsFire), m_journals.FireLog->Name);
    lmdpcLog->setTabText(lmdpcLog->indexOf(lmdtsMain), m_journals.MainLog->Name);
    lmdpcLog->setTabText(lmdpcLog->indexOf(lmdtsCommon), m_journals.CompositeLog->Name);

    if (m_processCtrl.AutoRead)
        tmrStartUp.start();
}

void TfrmMain::applyCommandLine(const QStringList &arguments)
{
    const ReaderCommandLine line = ReaderCommandLine::parse(arguments);
    if (line.debug)
        m_processCtrl.SetDebugMode(true);
    // Flags are ORed, so a value already true stays true.
    m_processCtrl.AutoRead = m_processCtrl.AutoRead || line.autoRead;
    m_processCtrl.UseReturnCode = m_processCtrl.UseReturnCode || line.useReturnCode;
    if (line.caption) {
        setWindowTitle(*line.caption);
        ProgramStart::setTitle(*line.caption);
        // m_captionFixed records that the window title came from the command line.
        m_captionFixed = true;
    }
    m_deviceName = line.deviceName;
    if (line.layoutType)
        m_layoutType = *line.layoutType;
    if (line.bus)
        m_transfer->Bus = *line.bus;
    if (line.node)
        m_transfer->Node = *line.node;
    if (line.ctrlr)
        m_transfer->Ctrlr = *line.ctrlr;
    if (line.dataDir)
        SetDataDir(*line.dataDir);
    // Each port and rate is handed to the menus in the order given.
    for (const QString &port : line.ports)
        m_portMenus->selectPort(port);
    for (const QString &rate : line.baudRates)
        m_portMenus->selectBaudRate(rate);
    // Hides every way of choosing the port: the menu, the port menus and the tool bar.
    if (line.hidePort) {
        mnuMain_Connection->menuAction()->setVisible(false);
        m_portMenus->setHidden(true);
        tlbComPort->setEnabled(false);
        tlbComPort->hide();
    }
    for (const QString &warning : line.warnings)
        m_messages->Add(TEditorMsg::Warning, warning);
    if (!line.warnings.isEmpty())
        ShowMessages(true); // the user learns at once what was ignored
}

void TfrmMain::SetDataDir(const QString &text)
{
    // Paths::folderFromCommandLine turns the text into the stored data folder.
    m_dataDir = Paths::folderFromCommandLine(text);
}

void TfrmMain::SetLayoutType(int n)
{
    m_layoutType = n;
    // Rebuilt with the current data folder; null for a layout other than 1 or 2.
    m_reader = m_factory.CreateReader(n, m_transfer.get(), m_dataDir);
}

void TfrmMain::SetDebugControls(bool debug)
{
    // The debug tool bar and the terminal command appear together.
    tlbDebug->setVisible(debug);
    mnuMain_Terminal->setVisible(debug);
    mnuMain_Terminal->setEnabled(debug);
}

// ---- commands ---------------------------------------------------------------------

bool TfrmMain::ReadLogs()
{
    // These surfaces live only for this call and are handed to the procedure with the main grid
    // style.
    MultiGridSurface fire(mgdFireLog);
    MultiGridSurface main(mgdMainLog);
    MultiGridSurface composite(mgdCommonLog);
    ReadLogsProcedure procedure(m_journals, m_reader.get(), m_layoutType, *m_transfer, *m_messages, *frmProgress,
                                *frmReadWizard, {&fire, &main, &composite, m_mainGridStyle.get()});
    procedure.TerminalLines = frmTerminal->lineSink();
    procedure.ShowMessages = [this] { ShowMessages(true); };
    return procedure.ReadLogs();
}

void TfrmMain::mnuMain_ReadLogsClick()
{
    // The message panel is shown after every read, whatever the result.
    ReadLogs();
    ShowMessages(true);
}

void TfrmMain::tmrStartUpTimer()
{
    // trigger runs the read as if the user had chosen the menu command.
    tmrStartUp.stop();
    mnuMain_ReadLogs->trigger();
}

TLog *TfrmMain::ExportTarget() const
{
    const QWidget *page = lmdpcLog->currentWidget();
    if (page == lmdtsFire)
        return m_journals.FireLog.get();
    if (page == lmdtsMain)
        return m_journals.MainLog.get();
    // The common page, or any other page, exports the composite log.
    return m_journals.CompositeLog.get();
}

void TfrmMain::mnuMain_SaveClick()
{
    const std::optional<QString> file = DialogService::instance().getSaveFileName(
        {QStringLiteral("Экспорт журнала событий"), QString(), QStringLiteral("Веб-страница (*.html)"),
         QStringLiteral("html")});
    // A cancelled dialog exports nothing.
    if (file)
        ExportToHtml(*file);
}

void TfrmMain::ExportToHtml(const QString &fileName)
{
    JournalExport page(*m_exportGridStyle, m_deviceName);
    // When ExportClock is set, it replaces the page's own clock.
    if (ExportClock)
        page.Clock = ExportClock;
    if (!page.ExportToHtml(fileName, *ExportTarget(), *frmProgress, m_opener))
        DialogService::instance().showError(JournalExport::FailureText());
}

void TfrmMain::mnuMain_TerminalClick()
{
    if (frmTerminal->isVisible())
        frmTerminal->close();
    else
        frmTerminal->show();
    // The check mark follows the terminal's actual visibility.
    mnuMain_Terminal->setChecked(frmTerminal->isVisible());
}

// Keeps the menu check in step when the terminal is shown or closed by other means.
void TfrmMain::terminalWindowShown(bool shown)
{
    mnuMain_Terminal->setChecked(shown);
}

void TfrmMain::ShowMessages(bool v)
{
    // Computed before the panel changes, so it catches only a hidden-to-shown change.
    const bool appears = v && !MessagesVisible();
    pnlMsgs->setVisible(v);
    if (appears) {
        // A panel hidden since start-up has no height of its own yet.
        const QList<int> sizes = splMsgs->sizes();
        const int panel = std::max(sizes.value(1), kMessagePanelHeight);
        // Example: splitter sizes {500, 0} give a panel of 140 and sizes {360, 140}.
        splMsgs->setSizes({std::max(sizes.value(0) + sizes.value(1) - panel, 0), panel});
    }
    mnuMain_Msgs->setChecked(v);
    // The message column is refitted to the panel's current width.
    pnlMsgsResize();
}

bool TfrmMain::MessagesVisible() const
{
    // isVisibleTo this window gives the panel's own state, even before the window itself is shown.
    return pnlMsgs->isVisibleTo(const_cast<TfrmMain *>(this));
}

void TfrmMain::mnuMain_MsgsClick()
{
    ShowMessages(!MessagesVisible());
}

void TfrmMain::mnuMain_ClearMsgsClick()
{
    m_messages->Clear();
}

// ---- sizes ------------------------------------------------------------------------

void TfrmMain::FitGridColumns(TMultiGrid *grid)
{
    QList<int> widths;
    for (int col = 0; col < grid->ColCount(); ++col)
        widths.append(grid->ColWidths(col));
    // Only column 3, the event column, is refitted; it fills what the other columns leave of the
    // viewport.
    grid->SetColWidths(3, JournalGrid::FittedEventColumnWidth(widths, grid->viewport()->width()));
}

void TfrmMain::pnlMsgsResize()
{
    // The message column takes the space left by the time and kind columns.
    mgdMsgs->SetColWidths(2, TMsgsList::MessageColumnWidth(mgdMsgs->viewport()->width(), mgdMsgs->ColWidths(0),
                                                           mgdMsgs->ColWidths(1)));
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The viewports have their real widths once the window is shown.
    for (TMultiGrid *grid : {mgdCommonLog, mgdFireLog, mgdMainLog})
        FitGridColumns(grid);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (mgdMsgs && watched == mgdMsgs->viewport())
            pnlMsgsResize();
        for (TMultiGrid *grid : {mgdCommonLog, mgdFireLog, mgdMainLog})
            if (grid && watched == grid->viewport())
                FitGridColumns(grid);
    }
    // The event is always passed on, so the grids still handle their own resizes.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace chronika
