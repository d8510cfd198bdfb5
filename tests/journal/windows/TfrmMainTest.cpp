// The journal reader's main window offscreen: start-up from the command line the
// designer passes, the debug and port options, the message panel, the pages and
// the journal Save exports, and both layouts read end to end from the simulated
// device through the real wizard, grids and export.

#include "journal/windows/TfrmMain.h"

#include "journal/JournalExport.h"
#include "journal/ReadLogsProcedure.h"
#include "journal/TDataTransfer.h"
#include "journal/TMsgsList.h"
#include "journal/TProcessCtrl.h"
#include "journal/windows/TfrmProgress.h"
#include "journal/windows/TfrmReadWizard.h"
#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"
#include "support/DevsimProcess.h"
#include "devsim/JournalScenario.h"
#include "journal/ExportedPageCheck.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "platform/Cp1251Codec.h"
#include "platform/DocumentOpener.h"
#include "platform/IniDocument.h"
#include "platform/Paths.h"
#include "platform/serial/SystemSerialPort.h"
#include "platform/ui/PortMenus.h"
#include "platform/ui/TfrmTerminal.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace JournalScenario;
using chronika::TfrmMain;

namespace {

// The fixed export time is given to the window's ExportClock, so the exported pages' content does
// not depend on when the test runs.
const QDateTime kExportTime(QDate(2024, 6, 1), QTime(8, 15, 0));

// Writes the four INI files a data folder holds: the event tables for layouts 1 and 2, and the
// styles of the on-screen grids and of the export. The event texts the tests expect ("Пожар",
// "Норма" and so on) come from these tables.
void writeDataFolder(const QString &folder)
{
    IniDocument::fromText(QStringLiteral("[Event_1]\nID=2A\nText=Пожар\nType=Fire\n"
                                         "[Event_2]\nID=2B\nText=Неисправность\nType=Failure\n"
                                         "[Event_3]\nID=01\nText=Норма\nType=Restore\n"))
        .saveToFile(folder + QStringLiteral("/EventsType1.ini"));
    IniDocument::fromText(QStringLiteral("[Event_1]\nID=30\nText=Пожар\nType=Fire\n"
                                         "[Event_2]\nID=11\nText=Норма\nType=Restore\n"
                                         "[Event_3]\nID=12\nText=Внимание\nType=Attention\n"))
        .saveToFile(folder + QStringLiteral("/EventsType2.ini"));
    // The grid style whose values the Look constants below repeat; a section without a Font line
    // is expected to give font 0.
    IniDocument::fromText(QStringLiteral("[Type_1]\nType=Fire\nFont=0x00FFFFFF\nBack=0x003030E0\n"
                                         "[Type_2]\nType=Attention\nBack=0x0040A0FF\n"
                                         "[Type_3]\nType=Failure\nBack=0x0060F0FF\n"
                                         "[Type_4]\nType=Restore\nBack=0x00C0F0C0\n"
                                         "[Ok]\nFont=0x00FFFFFF\nBack=0x0000A000\n"
                                         "[Error]\nFont=0x00FFFFFF\nBack=0x000000C0\n"
                                         "[Default]\nBack=0x00E8E8E8\n"))
        .saveToFile(folder + QStringLiteral("/MainGridStyle.ini"));
    // The export's own style, checked only through the exported pages and not through the grid
    // colours.
    IniDocument::fromText(QStringLiteral("[Type_1]\nType=Fire\nFont=0x00000080\nBack=0x00C8C8FF\n"
                                         "[Type_2]\nType=Attention\nFont=0x00004080\nBack=0x00B0E0FF\n"
                                         "[Ok]\nFont=0x00006000\n[Error]\nFont=0x000000C0\n"
                                         "[Default]\nFont=0x00404040\n"))
        .saveToFile(folder + QStringLiteral("/ExportGridStyle.ini"));
}

/// Colours of a grid style item: font, back.
struct Look
{
    quint32 font;
    quint32 back;
};
// Each constant mirrors a section of MainGridStyle.ini, with the leading zero byte dropped.
const Look kFire{0xFFFFFF, 0x3030E0};
const Look kAttention{0x000000, 0x40A0FF};
const Look kFailure{0x000000, 0x60F0FF};
const Look kRestore{0x000000, 0xC0F0C0};
// The look of records whose type has no style section, such as unknown codes and erased slots.
const Look kDefault{0x000000, 0xE8E8E8};
// kOk and kError are the two looks of the indicator cell in column 0; each row below states which
// one it expects.
const Look kOk{0xFFFFFF, 0x00A000};
const Look kError{0xFFFFFF, 0x0000C0};

/// One grid row as the user sees it.
struct Row
{
    const char *time;
    const char *date;
    const char *event;
    // Compared as a prefix of column 4's text, not in full.
    const char *objectStart;
    // Expected colours of columns 1 to 4.
    Look look;
    // Expected colours of column 0, the row-number cell.
    Look indicator;
};

// Checks that the grid has exactly the header row plus the given rows. For each row it checks the
// 1-based number in column 0, time, date, event and object prefix in columns 1 to 4, and both sets
// of colours. The ASSERT ends the function on a count mismatch, so cells beyond the grid are never
// read.
void expectRows(TMultiGrid *grid, const std::vector<Row> &rows)
{
    ASSERT_EQ(grid->RowCount(), int(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Failures are labelled with the 1-based grid row, not with the vector index.
        SCOPED_TRACE(i + 1);
        const int row = int(i) + 1;
        const Row &expected = rows[i];
        EXPECT_EQ(grid->Cells(0, row)->Text(), QString::number(row));
        EXPECT_EQ(grid->Cells(1, row)->Text(), QString::fromUtf8(expected.time));
        EXPECT_EQ(grid->Cells(2, row)->Text(), QString::fromUtf8(expected.date));
        EXPECT_EQ(grid->Cells(3, row)->Text(), QString::fromUtf8(expected.event));
        EXPECT_TRUE(grid->Cells(4, row)->Text().startsWith(QString::fromUtf8(expected.objectStart)))
            << grid->Cells(4, row)->Text().toStdString();
        EXPECT_EQ(grid->Cells(0, row)->FontColor(), expected.indicator.font);
        EXPECT_EQ(grid->Cells(0, row)->BackColor(), expected.indicator.back);
        for (int col = 1; col < 5; ++col) {
            EXPECT_EQ(grid->Cells(col, row)->FontColor(), expected.look.font);
            EXPECT_EQ(grid->Cells(col, row)->BackColor(), expected.look.back);
        }
    }
}

// Each test has its own data and output folders, recording dialogs and opener. The window is
// created only when the test calls create, after any environment variable or simulated device it
// needs has been set up.
class TfrmMainTest : public ::testing::Test
{
protected:
    // The data folder is filled before any window exists, so the window finds its tables when it
    // starts.
    TfrmMainTest() { writeDataFolder(data.path()); }

    void create(const QStringList &arguments)
    {
        // Assigning a new window destroys any previous one.
        window = std::make_unique<TfrmMain>(processCtrl, opener, arguments);
        // The clock is set after construction, so only exports made after create use the fixed
        // time.
        window->ExportClock = [] { return kExportTime; };
        window->show();
    }
    // Collects the texts of the logged messages, oldest first.
    QStringList loggedTexts() const
    {
        QStringList texts;
        for (int i = 0; i < window->Messages()->Count(); ++i)
            texts.append(window->Messages()->Item(i).Text);
        return texts;
    }
    /// Answers the read wizard with the count whenever it shows.
    void answerWizardWith(int count)
    {
        // Parented to the window, the timer is destroyed with it. Every 20 ms it looks at the
        // wizard and, while the wizard is visible, sets the count and presses OK, so it also
        // answers the wizard that a second read shows.
        auto *timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, window.get(), [this, count] {
            TfrmReadWizard *wizard = window->Wizard();
            if (wizard->isVisible()) {
                wizard->wseCount->SetValue(count);
                wizard->btnOk->click();
            }
        });
        timer->start(20);
    }
    /// Waits until the read has logged its last message.
    bool waitForReadEnd()
    {
        // Finishes as soon as the last logged text is one of the read procedure's three end texts;
        // it gives up after 60 seconds.
        return QTest::qWaitFor(
            [this] {
                const QStringList texts = loggedTexts();
                return !texts.isEmpty()
                       && (texts.last() == chronika::ReadLogsProcedure::SuccessText()
                           || texts.last() == chronika::ReadLogsProcedure::PartialText()
                           || texts.last() == chronika::ReadLogsProcedure::CancelText());
            },
            60000);
    }
    // Switches to the page, queues the path for the next save dialog and triggers Save. It returns
    // the path whether or not the export succeeded.
    QString exportPage(QWidget *page, const QString &name)
    {
        window->lmdpcLog->setCurrentWidget(page);
        const QString path = output.filePath(name);
        // The recording dialogs answer the next file dialog with this path.
        dialogs->saveFiles.push_back(path);
        window->mnuMain_Save->trigger();
        return path;
    }
    void screenshot(QWidget *widget, const QString &name)
    {
        // Screenshots go into the build tree; the folder is created when it is missing.
        QDir().mkpath(QStringLiteral(TEST_BINARY_DIR "/screenshots"));
        widget->grab().save(QStringLiteral(TEST_BINARY_DIR "/screenshots/") + name);
    }

    QTemporaryDir data;
    QTemporaryDir output;
    RecordingDialogs dialogs;
    // Declared before window, so processCtrl and opener are destroyed after the window that was
    // built with them.
    chronika::TProcessCtrl processCtrl;
    RecordingDocumentOpener opener;
    // The last member, so the window is destroyed first.
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(TfrmMainTest, NoArguments_LayoutOneDataBesideTheProgramFirstPortNoRead)
{
    // With no arguments the window uses layout 1, the "Data/" folder beside the executable and
    // 115200 baud. It hides the debug parts and the message panel and starts no read.
    create({});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Орника-Vivor - Хронар"));
    EXPECT_EQ(window->LayoutType(), 1);
    ASSERT_NE(window->Reader(), nullptr);
    EXPECT_EQ(window->Reader()->LayoutType, 1);
    EXPECT_EQ(window->DataDir(), Paths::executableFolder() + QStringLiteral("Data/"));
    EXPECT_EQ(window->Ports()->baudRate(), 115200);
    const QStringList ports = window->Ports()->portCaptions();
    // The first port is checked only when the machine lists a real one; otherwise the list holds
    // just the no-ports caption.
    if (!ports.isEmpty() && ports.first() != PortMenus::kNoPorts) {
        EXPECT_EQ(window->Port()->portName(), ports.first());
    }
    // Without -autoread the start-up timer is not running.
    EXPECT_FALSE(window->tmrStartUp.isActive());
    EXPECT_FALSE(window->tlbDebug->isVisible());
    EXPECT_FALSE(window->mnuMain_Terminal->isVisible());
    EXPECT_FALSE(window->MessagesVisible());

    // The page shown at start is the main journal's, and Save exports that one.
    EXPECT_EQ(window->lmdpcLog->currentWidget(), window->lmdtsMain);
    EXPECT_EQ(window->ExportTarget(), window->Journals().MainLog.get());
    // Save follows the current page: the main, fire and composite pages each export their own
    // journal.
    window->lmdpcLog->setCurrentWidget(window->lmdtsFire);
    EXPECT_EQ(window->ExportTarget(), window->Journals().FireLog.get());
    window->lmdpcLog->setCurrentWidget(window->lmdtsCommon);
    EXPECT_EQ(window->ExportTarget(), window->Journals().CompositeLog.get());
    // The composite page is the first tab.
    EXPECT_EQ(window->lmdpcLog->tabText(0), QStringLiteral("Составной журнал"));
    // Column 3 of the main grid is the event column.
    EXPECT_EQ(window->mgdMainLog->Cells(3, 0)->Text(), QStringLiteral("Событие"));
}

// The port list was built again each time its drop-down opened, and on a machine
// without ports "COM-порты отсутствуют" was logged every time: it is built once.
TEST_F(TfrmMainTest, PortMenus_AreBuiltOnceAtStartUp)
{
    create({});
    const QStringList captions = window->Ports()->portCaptions();
    const qsizetype messages = loggedTexts().size();
    // From here on the port lister finds nothing. If opening the drop-down rebuilt the list, the
    // captions would change and a no-ports message would be logged.
    window->Ports()->listPorts = [] { return QStringList(); };

    // Emitting aboutToShow twice is what opening the drop-down twice does to the menu.
    for (int i = 0; i < 2; ++i)
        emit window->Ports()->portPopup()->aboutToShow();

    EXPECT_EQ(loggedTexts().size(), messages);
    EXPECT_EQ(window->Ports()->portCaptions(), captions);
}

TEST_F(TfrmMainTest, DesignersControllerCommandLine)
{
    // Set only around create; the checks below expect the command line's lower-case "com3" to come
    // out as "COM3".
    qputenv("SERIAL_EXTRA_PORTS", "COM3");
    // The device name arrives split over the arguments between -device and /device and is joined
    // with spaces, so "Пульт" and "(5)" give "Пульт (5)".
    create({"-dialog", "-type", "2", "-device", "Пульт", "(5)", "/device", "-dir", data.path(), "/dir", "-node", "0",
            "-bus", "0", "-ctrlr", "5", "-port", "com3", "-baudrate", "9600", "-autoread"});
    qunsetenv("SERIAL_EXTRA_PORTS");
    window->tmrStartUp.stop(); // no device behind COM3

    // The device name is appended to the program caption after " : ".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Орника-Vivor - Хронар : Пульт (5)"));
    EXPECT_EQ(window->DeviceName(), QStringLiteral("Пульт (5)"));
    EXPECT_TRUE(window->CaptionFixed());
    EXPECT_EQ(window->DataDir(), data.path() + QLatin1Char('/'));
    EXPECT_EQ(window->LayoutType(), 2);
    EXPECT_EQ(window->Reader()->LayoutType, 2);
    // -ctrlr 5 reaches both the transfer and the debug spin box, and -type 2 sets both the layout
    // and the log-type box.
    EXPECT_EQ(window->Transfer()->Ctrlr, 5);
    EXPECT_EQ(window->wseCtrlr->Value(), 5);
    EXPECT_EQ(window->wseLogType->Value(), 2);
    EXPECT_EQ(window->Port()->portName(), QStringLiteral("COM3"));
    EXPECT_EQ(window->Port()->baudRate(), 9600);
    EXPECT_TRUE(processCtrl.AutoRead);
    // A valid command line logs nothing.
    EXPECT_TRUE(loggedTexts().isEmpty());
}

TEST_F(TfrmMainTest, BadNumbersDebugAndHiddenPort)
{
    // Each bad value is logged and skipped, one message per argument in command-line order. A -dir
    // ending in a backslash still gives a path ending in a single "/".
    create({"-type", "два", "-bus", "300", "-node", "x", "-debug", "-hideport", "-dir", data.path() + "\\", "/dir"});
    EXPECT_EQ(loggedTexts(),
              QStringList({"Параметр -type: значение \"два\" не является числом и пропущено",
                           "Параметр -bus: значение \"300\" не является адресом от 0 до 255 и пропущено",
                           "Параметр -node: значение \"x\" не является числом и пропущено"}));
    // With messages logged at start-up, the panel is shown.
    EXPECT_TRUE(window->MessagesVisible());
    EXPECT_EQ(window->DataDir(), data.path() + QLatin1Char('/'));
    ASSERT_NE(window->Reader(), nullptr); // start-up completed with the default layout
    // 300 does not fit in a byte; reduced modulo 256 it would become 44, a different bus, so the
    // bus stays at 0.
    EXPECT_EQ(window->Transfer()->Bus, 0) << "bus 300 is no bus, and 44 is another one";
    // -debug turns on debug mode, the debug toolbar and the terminal item. -hideport hides the
    // connection menu and hides and disables the port toolbar.
    EXPECT_TRUE(processCtrl.DebugMode);
    EXPECT_TRUE(window->tlbDebug->isVisible());
    EXPECT_TRUE(window->mnuMain_Terminal->isVisible() && window->mnuMain_Terminal->isEnabled());
    EXPECT_FALSE(window->mnuMain_Connection->menuAction()->isVisible());
    EXPECT_FALSE(window->tlbComPort->isVisible());
    EXPECT_FALSE(window->tlbComPort->isEnabled());
    screenshot(window.get(), QStringLiteral("chronika-debug.png"));

    // The debug bar changes the address and the layout between reads.
    window->wseNode->SetValue(128);
    EXPECT_EQ(window->Transfer()->Node, 128);
    window->wseLogType->SetValue(3);
    // Changing to layout 3 leaves the window without a reader, so a read then only logs that the
    // journal type is unknown.
    EXPECT_EQ(window->Reader(), nullptr);
    // The panel is hidden first, so the check below shows that the error message opens it again.
    window->ShowMessages(false);
    window->mnuMain_ReadLogs->trigger();
    EXPECT_EQ(loggedTexts().last(), QStringLiteral("Неизвестный тип журналов: 3"));
    EXPECT_TRUE(window->MessagesVisible());

    // The terminal shows and closes with its menu item.
    window->mnuMain_Terminal->trigger();
    EXPECT_TRUE(window->Terminal()->isVisible());
    EXPECT_TRUE(window->mnuMain_Terminal->isChecked());
    window->mnuMain_Terminal->trigger();
    EXPECT_FALSE(window->Terminal()->isVisible());
    EXPECT_FALSE(window->mnuMain_Terminal->isChecked());

    // A read disables the main window, not the terminal beside it; closing the main
    // window closes the terminal too.
    window->mnuMain_Terminal->trigger();
    // While the progress window is shown, the main window is disabled.
    window->Progress()->begin(QStringLiteral("  Чтение"), 4);
    ASSERT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->Terminal()->isEnabled());
    EXPECT_TRUE(window->Terminal()->btnClearTerminal->isEnabled());
    window->Progress()->end();
    window->close();
    EXPECT_FALSE(window->Terminal()->isVisible());
}

TEST_F(TfrmMainTest, MessagePanel)
{
    create({});
    // The menu item and the panel's close button switch the same state, and the item's check mark
    // follows it.
    window->mnuMain_Msgs->trigger();
    EXPECT_TRUE(window->MessagesVisible());
    EXPECT_TRUE(window->mnuMain_Msgs->isChecked());
    window->btnMsgsClose->click();
    EXPECT_FALSE(window->MessagesVisible());
    EXPECT_FALSE(window->mnuMain_Msgs->isChecked());

    // Clearing with the panel hidden leaves it hidden, with two empty rows.
    window->Messages()->Add(chronika::TEditorMsg::Warning, QStringLiteral("один"));
    window->Messages()->Add(chronika::TEditorMsg::Warning, QStringLiteral("два"));
    window->mnuMain_ClearMsgs->trigger();
    EXPECT_FALSE(window->MessagesVisible());
    // The header plus the blank row that Clear keeps.
    EXPECT_EQ(window->mgdMsgs->RowCount(), 2);
    EXPECT_EQ(window->mgdMsgs->Cells(2, 1)->Text(), QString());
    EXPECT_EQ(window->Messages()->Count(), 0);
    // An empty row cannot be selected.
    EXPECT_FALSE(window->mgdMsgs->SelectCell(2, 1));
}

TEST_F(TfrmMainTest, Controller_ReadOnStartUp_GridsAndExportedComposite)
{
    DevsimProcess devsim;
    Controller controller;
    controller.fire.events = {
        {{2024, 5, 3, 10, 0, 1}, 5, 1, 0x30, {0x0A, 0, 3, 0, 0, 0}},
        {{2024, 5, 3, 10, 0, 5}, 17, 1, 0x30, {1, 2, 0, 10, 0, 0}},
    };
    controller.main.events = {
        {{2024, 5, 3, 9, 58, 0}, 3, 2, 0x11, {0x82, 3, 0, 0, 0, 0}},
        {{2024, 5, 3, 10, 0, 3}, 25, 1, 0x77, {0, 0, 0, 26, 0x12, 0x34}}, // code not in the table
        {{2024, 2, 30, 10, 0, 4}, 5, 1, 0x12, {0x0A, 0, 3, 0, 0, 0}},     // no such day: no time
        {{2024, 5, 3, 10, 0, 5}, 5, 1, 0x12, {0x0A, 0, 3, 0, 0, 0}, true}, // its checksum spoilt
    };
    ASSERT_TRUE(devsim.start(controllerScenario(controller))) << devsim.errorText().toStdString();
    create({"-dialog", "-type", "2", "-device", "Пульт", "<Север>", "(5)", "/device", "-dir", data.path(), "/dir",
            "-node", "0", "-bus", "0", "-ctrlr", "5", "-port", devsim.slavePath(), "-baudrate", "115200",
            "-autoread"});
    // The wizard is answered with 6, more than either journal holds, so the read goes on into
    // erased slots.
    answerWizardWith(6);
    ASSERT_TRUE(waitForReadEnd()) << loggedTexts().join(", ").toStdString();
    // Only the success text is logged: the impossible date, the unknown code and the spoilt
    // checksum add no messages.
    EXPECT_EQ(loggedTexts(), QStringList{chronika::ReadLogsProcedure::SuccessText()});
    EXPECT_TRUE(window->MessagesVisible());
    EXPECT_TRUE(window->isEnabled());
    // Every frame went to the terminal window as well: opened now, it shows them.
    window->Terminal()->show();
    EXPECT_TRUE(window->Terminal()->memTerminal->toPlainText().startsWith(QStringLiteral("<- TX\t 0105000025010310")));

    // Six records asked of each journal: the two or four events, then erased slots.
    EXPECT_EQ(window->Journals().FireLog->Count(), 6);
    // The rows are listed newest first, as the grids show them.
    const Row fire5{"10:00:05", "03 май 2024", "Пожар", "АСК 17-Вход Пользователя2 уровень 1", kFire, kOk};
    const Row fire1{"10:00:01", "03 май 2024", "Пожар", "БША:5  Изв. 10 № 3", kFire, kOk};
    // Code 12 is one of the codes whose device text shows the bare address.
    const Row main5{"10:00:05", "03 май 2024", "Внимание", "БША:5  10  ", kAttention, kError};
    // Without a valid time, the time cell shows the raw stamp in brackets and the date cell stays
    // empty.
    const Row mainNoTime{"[ 0420CA63 ]", "", "Внимание", "БША:5  10  ", kAttention, kError};
    // The unknown code shows in brackets and takes the default look.
    const Row main3{"10:00:03", "03 май 2024", "[ 77 ]", "ИТ:25;ВХОД  ШС БВВ", kDefault, kError};
    const Row main0958{"09:58:00", "03 май 2024", "Норма", "БША:3 тип:2; БСП  130", kRestore, kOk};
    // An erased slot answers no data: every field takes its filler.
    const Row erased{"23:59:59", "31 дек 2000", "[ FF ]", "[ FFFF ]", kDefault, kError};
    std::vector<Row> mainRows = {main5, mainNoTime, main3, main0958};
    // The four events are followed by erased rows up to the six records asked for.
    mainRows.resize(6, erased);
    expectRows(window->mgdMainLog, mainRows);
    // The composite: later first, fire first on equal times, a record without a time
    // as soon as it is current.
    std::vector<Row> compositeRows = {fire5, main5, mainNoTime, main3, fire1, main0958};
    // 12 rows: six records asked of each of the two journals, with the erased slots last.
    compositeRows.resize(12, erased);
    expectRows(window->mgdCommonLog, compositeRows);

    const QString page = exportPage(window->lmdtsCommon, QStringLiteral("составной.html"));
    // The exported composite page is compared with its golden page, and no difference may be
    // reported.
    EXPECT_EQ(ExportedPageCheck::goldenDifference(page, QStringLiteral("controller-composite.golden.html")), QString());
    // A successful export hands the page to the document opener, and nothing else is opened.
    EXPECT_EQ(opener.opened, QStringList{page});
    screenshot(window.get(), QStringLiteral("chronika-controller.png"));
    // The xmllint checks come last, so a machine without the tool skips only them; everything
    // above has already been checked.
    if (!ExportedPageCheck::xmllintAvailable())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils): the page was not parsed";
    EXPECT_EQ(ExportedPageCheck::htmlErrors(page), QString());
    EXPECT_EQ(ExportedPageCheck::xmlErrors(page), QString());
}

TEST_F(TfrmMainTest, BusUnit_ReadTwiceWithF5_ExportedFireJournal)
{
    DevsimProcess devsim;
    BusUnit unit;
    unit.address = QStringLiteral("01.03.80");
    unit.fire.events = {{{2024, 4, 1, 7, 0, 0}, 5, 0, 0, 0x2A}, {{2024, 4, 1, 7, 30, 0}, 130, 2, 4, 0x2B}};
    unit.main.events = {{{2024, 4, 1, 7, 15, 0}, 1, 0xFE, 7, 0x01}, {{2024, 4, 1, 7, 30, 0}, 12, 1, 0, 0x01}};
    ASSERT_TRUE(devsim.start(busUnitScenario(unit))) << devsim.errorText().toStdString();
    create({"-dialog", "-type", "1", "-device", "Пульт", "(1)Шлейф", "(3)", "/device", "-dir", data.path(), "/dir",
            "-node", "128", "-bus", "3", "-ctrlr", "1", "-port", devsim.slavePath(), "-baudrate", "115200",
            "-autoread"});
    // Two records are asked of each journal, as many as each holds, so no erased rows appear.
    answerWizardWith(2);
    ASSERT_TRUE(waitForReadEnd()) << loggedTexts().join(", ").toStdString() << "\n"
                                  << (dialogs->shown.empty() ? QString() : dialogs->shown.back().text).toStdString()
                                  << "\n" << devsim.logText().toStdString();
    EXPECT_EQ(loggedTexts(), QStringList{chronika::ReadLogsProcedure::SuccessText()});

    const Row fire730{"07:30:00", "01 апр 2024", "Неисправность", " БВВП 130 - 4", kFailure, kOk};
    const Row fire700{"07:00:00", "01 апр 2024", "Пожар", " Изв. 5", kFire, kOk};
    const Row main730{"07:30:00", "01 апр 2024", "Норма", " ИПД  12", kRestore, kOk};
    const Row main715{"07:15:00", "01 апр 2024", "Норма", "Зона 7", kRestore, kOk};
    expectRows(window->mgdFireLog, {fire730, fire700});
    expectRows(window->mgdMainLog, {main730, main715});
    // The composite is ordered newest first; at 07:30 the fire record comes before the main one.
    expectRows(window->mgdCommonLog, {fire730, main730, main715, fire700});

    // F5 again: the wizard is told both newest events are read already.
    window->Messages()->Clear();
    // The F5 key click goes to the active window, so the test first waits for the window to become
    // active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kGenerousWaitMs));
    // The click is posted to the event loop, so it is sent once waitForReadEnd is running that
    // loop.
    QTimer::singleShot(0, window.get(), [this] { QTest::keyClick(window.get(), Qt::Key_F5); });
    ASSERT_TRUE(waitForReadEnd());
    // Both "last read" panels of the wizard say their newest event has already been read.
    EXPECT_TRUE(window->Wizard()->lmdhtmlFireLast->text().contains(QStringLiteral("<BR>прочитано")));
    EXPECT_TRUE(window->Wizard()->lmdhtmlMainLast->text().contains(QStringLiteral("<BR>прочитано")));

    const QString page = exportPage(window->lmdtsFire, QStringLiteral("пожары.html"));
    EXPECT_EQ(ExportedPageCheck::goldenDifference(page, QStringLiteral("bus-unit-fire.golden.html")), QString());
}

TEST_F(TfrmMainTest, BusUnit_TimeStampsThatCameShort_ShownAndExportedInvalidWithTheirDigits)
{
    // A stamp that lost digits on the line read as zeros: the record passed for a
    // valid one of 01 дек 2000 and was sorted by that time.
    DevsimProcess devsim;
    BusUnit unit;
    unit.address = QStringLiteral("01.03.80");
    unit.fire.events = {{{2024, 4, 1, 7, 0, 0}, 5, 0, 0, 0x2A},
                        {{2024, 4, 1, 7, 10, 0}, 12, 1, 0, 0x2B},
                        {{2024, 4, 1, 7, 20, 0}, 130, 2, 4, 0x2B},
                        {{2024, 4, 1, 7, 30, 0}, 5, 0, 0, 0x2A}};
    unit.main.events = {{{2024, 4, 1, 7, 5, 0}, 1, 0xFE, 7, 0x01},
                        {{2024, 4, 1, 7, 15, 0}, 12, 1, 0, 0x01},
                        {{2024, 4, 1, 7, 25, 0}, 1, 0xFE, 7, 0x01},
                        {{2024, 4, 1, 7, 35, 0}, 12, 1, 0, 0x2B}};
    // Positions 1-4 keep their stamps in sub-indices 02, 04, 06 and 08 of the ring's
    // first object. The newest fire stamp comes short to the header read as well.
    const QString faults = QStringLiteral("fault 01010380400508 * cut-data 7\n"
                                          "fault 01010380400504 * length-field 02\n"
                                          "fault 01010380400906 * length-field 00\n"
                                          "fault 01010380400902 * cut-data 2\n");
    // The fault lines are appended to the scenario text that devsim starts with.
    ASSERT_TRUE(devsim.start(busUnitScenario(unit) + faults)) << devsim.errorText().toStdString();
    create({"-dialog", "-type", "1", "-device", "Пульт", "/device", "-dir", data.path(), "/dir", "-node", "128",
            "-bus", "3", "-ctrlr", "1", "-port", devsim.slavePath(), "-baudrate", "115200", "-autoread"});
    answerWizardWith(4);
    ASSERT_TRUE(waitForReadEnd()) << loggedTexts().join(", ").toStdString() << "\n" << devsim.logText().toStdString();
    EXPECT_EQ(loggedTexts(), QStringList{chronika::ReadLogsProcedure::SuccessText()});
    // The newest fire record's time is not known; the main journal's is.
    EXPECT_TRUE(window->Wizard()->lmdhtmlFireLast->text().contains(QStringLiteral("Не известно")));
    EXPECT_TRUE(window->Wizard()->lmdhtmlMainLast->text().contains(QStringLiteral("07:35:00,  01 апр 2024")));

    // The digits as they arrived: the length field 02 lets four of them through.
    const auto shortTime = [&unit](const Journal<BusUnitEvent> &journal, int i, int digits) {
        return ("[ " + packStamp(journal.events[i].time).left(digits) + " ]").toStdString();
    };
    const std::string fire730Time = shortTime(unit.fire, 3, 7);
    const std::string fire710Time = shortTime(unit.fire, 1, 4);
    const std::string main705Time = shortTime(unit.main, 0, 2);
    // "[ " and " ]" make four characters and seven digits follow. The Row below points into this
    // string, which lives until the end of the test.
    ASSERT_EQ(fire730Time.size(), 4u + 7u);
    const Row fire730{fire730Time.c_str(), "", "Пожар", " Изв. 5", kFire, kError};
    const Row fire720{"07:20:00", "01 апр 2024", "Неисправность", " БВВП 130 - 4", kFailure, kOk};
    const Row fire710{fire710Time.c_str(), "", "Неисправность", " ИПД  12", kFailure, kError};
    const Row fire700{"07:00:00", "01 апр 2024", "Пожар", " Изв. 5", kFire, kOk};
    const Row main735{"07:35:00", "01 апр 2024", "Неисправность", " ИПД  12", kFailure, kOk};
    // A length field of 00 lets no digits through, which leaves only the brackets.
    const Row main725{"[  ]", "", "Норма", "Зона 7", kRestore, kError};
    const Row main715{"07:15:00", "01 апр 2024", "Норма", " ИПД  12", kRestore, kOk};
    const Row main705{main705Time.c_str(), "", "Норма", "Зона 7", kRestore, kError};
    // Rows with an invalid stamp keep their place in their own journal and take the kError
    // indicator.
    expectRows(window->mgdFireLog, {fire730, fire720, fire710, fire700});
    expectRows(window->mgdMainLog, {main735, main725, main715, main705});
    // The records with a time keep their order; one without follows its newer
    // neighbour in its own journal.
    const std::vector<Row> composite = {fire730, main735, main725, fire720, fire710, main715, main705, fire700};
    expectRows(window->mgdCommonLog, composite);

    const QString page = exportPage(window->lmdtsCommon, QStringLiteral("составной.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Matches a row's indicator class and its first two cells; the header and other lines do not
    // match.
    static const QRegularExpression cells(
        QStringLiteral("^<tr class=\"[a-z]+\"><td class=\"indicator (ok|error)\"></td><td>([^<]*)</td><td>([^<]*)</td>"));
    QStringList exported;
    // The page is encoded in Windows-1251 and its lines end in "\r\n", so it is decoded before
    // being split.
    for (const QString &line : Cp1251Codec::decode(file.readAll()).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch match = cells.match(line);
        if (match.hasMatch())
            exported.append(match.captured(1) + " " + match.captured(2) + " " + match.captured(3));
    }
    QStringList expected;
    // The export must show the composite grid's order, indicators and time and date texts, the
    // short stamps included.
    for (const Row &row : composite)
        expected.append(QLatin1String(row.indicator.back == kError.back ? "error" : "ok") + " "
                        + QString::fromUtf8(row.time) + " " + QString::fromUtf8(row.date));
    EXPECT_EQ(exported, expected);
    screenshot(window.get(), QStringLiteral("chronika-short-stamps.png"));
    if (!ExportedPageCheck::xmllintAvailable())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils): the page was not parsed";
    EXPECT_EQ(ExportedPageCheck::htmlErrors(page), QString());
    EXPECT_EQ(ExportedPageCheck::xmlErrors(page), QString());
}

TEST_F(TfrmMainTest, DataFolderWithABackslashInItsName_IsReadAsItStands)
{
    // Every "\\" became "/": a designer in such a folder left the reader without its
    // event types and styles.
    const QString folder = data.filePath(QStringLiteral("Проект\\2024/Log"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeDataFolder(folder);
    create({"-type", "2", "-dir", folder, "/dir"});
    // The path is kept as it stands, with "/" appended.
    EXPECT_EQ(window->DataDir(), folder + QLatin1Char('/'));
    ASSERT_NE(window->Reader(), nullptr);
    // Code "30" appears only in EventsType2.ini, so finding it shows the tables were read from
    // this folder.
    ASSERT_NE(window->Reader()->FindEvent(QStringLiteral("30")), nullptr) << "the event types were read";
}

TEST_F(TfrmMainTest, SaveThatFails_ShowsTheExportErrorAndOpensNothing)
{
    create({"-dir", data.path(), "/dir"});
    // A path inside a folder that does not exist, so writing the page fails.
    dialogs->saveFiles.push_back(output.filePath(QStringLiteral("нет/журнал.html")));
    window->mnuMain_Save->trigger();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Не удается экспортировать журнал событий"));
    EXPECT_TRUE(opener.opened.isEmpty());
    // The export asked for exactly one file dialog, with the export caption.
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(dialogs->fileRequests[0].caption, QStringLiteral("Экспорт журнала событий"));

    // A cancelled dialog does nothing.
    window->mnuMain_Save->trigger();
    // No path is queued for this second dialog, and no further message box appears.
    EXPECT_EQ(dialogs->shown.size(), 1u);
}
