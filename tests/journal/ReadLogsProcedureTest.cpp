// The read command end to end against the simulated device: headers, wizard,
// both journals, the merge and the three grids, with what the message log says.

#include "journal/ReadLogsProcedure.h"

#include "journal/JournalGrid.h"
#include "journal/ReadWizard.h"
#include "journal/ReaderJournals.h"
#include "journal/TDataTransfer.h"
#include "journal/TGridStyle.h"
#include "journal/TLogReadersFactory.h"
#include "journal/TMsgsList.h"
#include "journal/TProcessCtrl.h"
#include "CollectionGridSurface.h"
#include "support/DevsimProcess.h"
#include "devsim/JournalScenario.h"
#include "support/QtPrinters.h"
#include "support/RecordingProgress.h"
#include "dictionary/TConnection.h"
#include "platform/IniDocument.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JournalScenario;
using chronika::ReadLogsProcedure;

namespace {

// Event tables for layouts 1 and 2. Code 2A is the fire entry that busUnitEvent uses. Codes 30 and
// 11 are the fire and restore entries that controllerEvent's default code and the main-journal
// events use.
const QString kEventsType1 = QStringLiteral("[Event_1]\nID=2A\nText=Пожар\nType=Fire\n");
const QString kEventsType2 = QStringLiteral("[Event_1]\nID=30\nText=Пожар\nType=Fire\n"
                                            "[Event_2]\nID=11\nText=Норма\nType=Restore\n");

// Records the arguments of each Execute call and answers with confirm. GetCount returns count,
// which the tests set to the number of records asked of each journal.
class ScriptedWizard : public chronika::ReadWizard
{
public:
    struct Call
    {
        quint16 maximum;
        DeviceTime previousMain, newMain, previousFire, newFire;
    };
    bool Execute(quint16 maximumCount, const DeviceTime &previousMainTime, const DeviceTime &newMainTime,
                 const DeviceTime &previousFireTime, const DeviceTime &newFireTime) override
    {
        calls.push_back({maximumCount, previousMainTime, newMainTime, previousFireTime, newFireTime});
        return confirm;
    }
    quint16 GetCount() const override { return count; }

    std::vector<Call> calls;
    bool confirm = true;
    quint16 count = 100;
};

// Invalid fields give a null DeviceTime rather than an empty optional, so the result compares
// directly with the journals' times and the wizard's arguments.
DeviceTime timeOf(const Stamp &s)
{
    return DeviceTime::fromFields(s.year, s.month, s.day, s.hour, s.minute, s.second).value_or(DeviceTime());
}

// The code defaults to 0x30, which kEventsType2 names as a fire event. The main-journal events in
// these tests pass 0x11, which is the restore event "Норма".
ControllerEvent controllerEvent(const Stamp &time, int code = 0x30)
{
    return {time, 5, 1, code, {0x0A, 0, 3, 0, 0, 0}};
}

BusUnitEvent busUnitEvent(const Stamp &time)
{
    // Code 0x2A is the only entry in kEventsType1, the table of layout 1 that bus units use.
    return {time, 5, 0, 0, 0x2A};
}

class ReadLogsProcedureTest : public ::testing::Test
{
protected:
    // The message clock is fixed, so logged entries do not depend on the wall clock.
    ReadLogsProcedureTest()
    {
        IniDocument::fromText(kEventsType1).saveToFile(data.filePath(QStringLiteral("EventsType1.ini")));
        IniDocument::fromText(kEventsType2).saveToFile(data.filePath(QStringLiteral("EventsType2.ini")));
        messages.Clock = [] { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); };
        // stageSteps is grown to the number of stages begun so far, so a new stage adds a zero
        // counter. Each step then counts toward the newest stage.
        progress.onStep = [this] {
            stageSteps.resize(progress.stages.size());
            ++stageSteps.back();
            // progress.steps counts over all reads made by this fixture. So a cancel step meant
            // for a later read must add the steps already taken.
            if (progress.steps == cancelAtStep)
                progress.cancel(); // as the user's Cancel while the request layer waits
        };
    }

    // ASSERT_TRUE inside a helper leaves only the helper on failure, not the test. The test then
    // goes on with a port that was never set.
    void start(const QString &scenario, int layout, quint8 ctrlr, quint8 bus, quint8 node)
    {
        ASSERT_TRUE(devsim.start(scenario)) << devsim.errorText().toStdString();
        port.setPortName(devsim.slavePath());
        transfer.Ctrlr = ctrlr;
        transfer.Bus = bus;
        transfer.Node = node;
        // The reader is built for the given layout from the event tables written to the data
        // folder. A layout with no reader leaves it null.
        reader = TLogReadersFactory().CreateReader(layout, &transfer, data.path());
    }
    // Controllers use layout 2 at controller address 5, bus 0, node 0. The faults text is appended
    // to the scenario script.
    void startController(const Controller &controller, const QString &faults = QString())
    {
        start(controllerScenario(controller) + faults, 2, 5, 0, 0);
    }

    // A new procedure is built on every call, over the same journals, messages, progress, wizard
    // and grids. Whatever one read leaves for the next lives in the fixture. With no reader,
    // layout 3 is passed, which has no reader.
    bool read()
    {
        ReadLogsProcedure procedure(journals, reader.get(), reader ? reader->LayoutType : 3, transfer, messages,
                                    progress, wizard, {&fireGrid, &mainGrid, &compositeGrid, &style});
        procedure.TerminalLines = [this](const QString &line) { terminal.append(line); };
        procedure.ShowMessages = [this] { ++messagePanelShown; };
        return procedure.ReadLogs();
    }

    QStringList captions() const
    {
        QStringList texts;
        for (const RecordingProgress::Stage &stage : progress.stages)
            texts.append(stage.caption);
        return texts;
    }
    QStringList loggedTexts() const
    {
        QStringList texts;
        for (int i = 0; i < messages.Count(); ++i)
            texts.append(messages.Item(i).Text);
        return texts;
    }
    static QStringList timesOf(const TLog &log)
    {
        QStringList times;
        for (const TLogEvent *event : log)
            times.append(event->Time.toString());
        return times;
    }

    // Members are built in declaration order, and that order is relied on. The capture needs port,
    // transfer needs capture and processCtrl, messages needs messageGrid, and style needs data's
    // path.
    QTemporaryDir data;
    DevsimProcess devsim;
    chronika::TProcessCtrl processCtrl;
    SystemSerialPort port;
    SerialCapture capture{&port};
    chronika::TDataTransfer transfer{&capture, &processCtrl};
    std::unique_ptr<TCustomLogReader> reader;
    chronika::ReaderJournals journals;
    CollectionGridSurface messageGrid{3, 2};
    chronika::TMsgsList messages{&messageGrid};
    RecordingProgress progress;
    /// Steps of each stage begun, in order.
    std::vector<int> stageSteps;
    /// The step (counted over all reads) on which Cancel is pressed; 0 never.
    int cancelAtStep = 0;
    ScriptedWizard wizard;
    TGridStyle style{data.filePath(QStringLiteral("MainGridStyle.ini"))};
    CollectionGridSurface fireGrid{5, 2};
    CollectionGridSurface mainGrid{5, 2};
    CollectionGridSurface compositeGrid{5, 2};
    QStringList terminal;
    int messagePanelShown = 0;
};

} // namespace

TEST_F(ReadLogsProcedureTest, Controller_ReadsMergesAndFillsTheGrids)
{
    Controller controller;
    controller.fire.events = {controllerEvent({2024, 5, 3, 10, 0, 1}), controllerEvent({2024, 5, 3, 10, 0, 5})};
    controller.main.events = {controllerEvent({2024, 5, 3, 10, 0, 3}, 0x11),
                              controllerEvent({2024, 5, 3, 10, 0, 5}, 0x11)};
    startController(controller);
    // Two records per journal, which is all each journal holds.
    wizard.count = 2;

    // On failure, the last 2000 characters of the simulator's log show what the device saw.
    EXPECT_TRUE(read()) << devsim.logText().right(2000).toStdString();

    EXPECT_EQ(loggedTexts(), QStringList{ReadLogsProcedure::SuccessText()});
    EXPECT_EQ(messages.Item(0).Kind, chronika::TEditorMsg::Confirmation);
    ASSERT_EQ(wizard.calls.size(), 1u);
    // 16380 is the fire capacity of layout 2, the value the factory test checks for the second
    // reader.
    EXPECT_EQ(wizard.calls[0].maximum, 16380);
    // No earlier read, so there is no previous fire time to offer.
    EXPECT_TRUE(wizard.calls[0].previousFire.isNull());
    EXPECT_EQ(wizard.calls[0].newFire, timeOf({2024, 5, 3, 10, 0, 5}));
    EXPECT_EQ(wizard.calls[0].newMain, timeOf({2024, 5, 3, 10, 0, 5}));

    // Stages: 3 + 3 header requests; 2 requests per event, 2 events per journal;
    // merge and three grids, one step per record each.
    EXPECT_EQ(captions(), QStringList({"Чтение заголовочных данных", "Чтение журналов событий",
                                                "Визуализация данных"}));
    // Six header requests, three per journal.
    EXPECT_EQ(progress.stages[0].maximum, 6);
    // 2 requests × 2 events × 2 journals = 8.
    EXPECT_EQ(progress.stages[1].maximum, 8);
    // The merge takes 4 steps, the fire and main grids 2 each and the composite grid 4, giving 12.
    EXPECT_EQ(progress.stages[2].maximum, 12);
    EXPECT_EQ(stageSteps, std::vector<int>({6, 8, 12}));
    EXPECT_EQ(progress.ends, 2); // before the wizard, and at the end

    EXPECT_EQ(timesOf(*journals.CompositeLog),
              QStringList({"2024-05-03 10:00:05", "2024-05-03 10:00:05", "2024-05-03 10:00:03", "2024-05-03 10:00:01"}));
    EXPECT_EQ(journals.CompositeLog->Items(0)->Event->Text, QStringLiteral("Пожар")); // fire first on a tie
    EXPECT_EQ(journals.CompositeLog->Items(1)->Event->Text, QStringLiteral("Норма"));
    // RowCount is the number of records plus one, so records begin on row 1. text(1, 1) is the
    // newest fire record's time, and text(3, 2) belongs to the composite's second record.
    EXPECT_EQ(fireGrid.RowCount(), 3);
    EXPECT_EQ(fireGrid.text(1, 1), QStringLiteral("10:00:05"));
    EXPECT_EQ(compositeGrid.RowCount(), 5);
    EXPECT_EQ(compositeGrid.text(3, 2), QStringLiteral("Норма"));
    EXPECT_EQ(journals.LastFireTime, timeOf({2024, 5, 3, 10, 0, 5}));
    EXPECT_EQ(journals.LastMainTime, timeOf({2024, 5, 3, 10, 0, 5}));
    // The first terminal line is the first request the procedure sent, tagged as transmitted.
    EXPECT_TRUE(terminal.first().startsWith(QStringLiteral("<- TX\t 0105000025010310")));

    // A second read of the same device: the wizard is told both newest events were read.
    EXPECT_TRUE(read());
    ASSERT_EQ(wizard.calls.size(), 2u);
    // Each previous time equals its new time because LastFireTime and LastMainTime were set by the
    // first read.
    EXPECT_EQ(wizard.calls[1].previousFire, wizard.calls[1].newFire);
    EXPECT_EQ(wizard.calls[1].previousMain, wizard.calls[1].newMain);
}

TEST_F(ReadLogsProcedureTest, BusUnit_WizardOffersTheFireJournalsFiveHundred)
{
    BusUnit unit;
    for (int i = 0; i < 300; ++i) {
        // Event i is stamped at hour i / 60 and minute i % 60. Event 299, for example, is at
        // 04:59.
        unit.fire.events.append(busUnitEvent({2024, 3, 1, i / 60, i % 60, 0}));
        unit.main.events.append(busUnitEvent({2024, 3, 2, i / 60, i % 60, 0}));
    }
    start(busUnitScenario(unit), 1, 0, 1, 5);
    wizard.count = 300;

    EXPECT_TRUE(read());
    ASSERT_EQ(wizard.calls.size(), 1u);
    // 500 is layout 1's fire capacity.
    EXPECT_EQ(wizard.calls[0].maximum, 500);
    EXPECT_EQ(journals.FireLog->Count(), 300);
    EXPECT_EQ(journals.MainLog->Count(), 254); // all the main ring holds
    // The bar counts what is asked of each journal, so it ends full.
    EXPECT_EQ(progress.stages[1].maximum, 2 * (300 + 254));
    EXPECT_EQ(stageSteps[1], 2 * (300 + 254));
    EXPECT_EQ(loggedTexts(), QStringList{ReadLogsProcedure::SuccessText()});
}

TEST_F(ReadLogsProcedureTest, FailedJournalRead_SaysSoAndKeepsThatJournalUnread)
{
    Controller controller;
    for (int i = 0; i < 5; ++i) {
        controller.fire.events.append(controllerEvent({2024, 5, 3, 10, i, 0}));
        controller.main.events.append(controllerEvent({2024, 5, 3, 11, i, 0}, 0x11));
    }
    // The device stops answering when the third main record is selected.
    startController(controller, QStringLiteral("fault 020500002623010C001010010003 * silent\n"));
    // One wait for the silent selector, long enough for the answers of a busy machine.
    transfer.Connection->Attempts = 1;
    transfer.Connection->Timeout = 1500;
    wizard.count = 5;

    EXPECT_TRUE(read());
    EXPECT_EQ(loggedTexts(), QStringList({"Ошибка чтения основного журнала", ReadLogsProcedure::PartialText()}));
    EXPECT_EQ(messages.Item(1).Kind, chronika::TEditorMsg::Warning);
    EXPECT_EQ(progress.errors, QStringList{QStringLiteral("Прибор не отвечает")});
    // What was read is shown and exported alike.
    EXPECT_EQ(journals.MainLog->Count(), 2);
    // Two records plus one row.
    EXPECT_EQ(mainGrid.RowCount(), 3);
    // Five fire records plus the two main records read.
    EXPECT_EQ(journals.CompositeLog->Count(), 7);
    // Only the journal read whole counts as read for the next wizard.
    EXPECT_EQ(journals.LastFireTime, timeOf({2024, 5, 3, 10, 4, 0}));
    EXPECT_TRUE(journals.LastMainTime.isNull());
}

TEST_F(ReadLogsProcedureTest, Cancel_LeavesTheJournalsGridsAndReadMarksOfTheLastRead)
{
    Controller controller;
    for (int i = 0; i < 10; ++i) {
        controller.fire.events.append(controllerEvent({2024, 5, 3, 10, i, 0}));
        controller.main.events.append(controllerEvent({2024, 5, 3, 11, i, 0}, 0x11));
    }
    startController(controller);
    // The first read fills the fire journal with three records. Its pointer and last time are kept
    // below for comparison.
    wizard.count = 3;
    ASSERT_TRUE(read());
    const TLog *shownFire = journals.FireLog.get();
    const DeviceTime lastFire = journals.LastFireTime;
    messages.Clear();

    // Cancel while the second fire record is read.
    wizard.count = 10;
    // The second read takes 6 header steps before the journal stage. At 2 steps per record, step 3
    // of that stage is the first request for the second fire record.
    cancelAtStep = progress.steps + 6 + 3;
    EXPECT_TRUE(read());
    EXPECT_EQ(loggedTexts(), QStringList({"Ошибка чтения журнала пожаров", ReadLogsProcedure::CancelText()}));
    EXPECT_EQ(messages.Item(1).Kind, chronika::TEditorMsg::Warning);
    // The journal that was being read when cancelled is not swapped in. The same object from the
    // first read stays shown.
    EXPECT_EQ(journals.FireLog.get(), shownFire);
    EXPECT_EQ(journals.FireLog->Count(), 3);
    EXPECT_EQ(fireGrid.RowCount(), 4);
    // The three fire and three main records of the first read.
    EXPECT_EQ(journals.CompositeLog->Count(), 6);
    EXPECT_EQ(journals.LastFireTime, lastFire);
}

TEST_F(ReadLogsProcedureTest, HeaderFailures)
{
    Controller controller;
    controller.fire.events = {controllerEvent({2024, 5, 3, 10, 0, 1})};
    controller.fire.badCheck = true;
    controller.main.events = {controllerEvent({2024, 5, 3, 10, 0, 2}, 0x11)};
    startController(controller);
    wizard.count = 1;

    // A failed check with a position: logged, the panel shown, the read goes on.
    EXPECT_TRUE(read());
    // The fire journal's header check fails, yet the journal is still read. Its last time stays
    // null because the read was not whole.
    EXPECT_EQ(loggedTexts(), QStringList({"Ошибка чтения заголовочных данных журнала пожаров",
                                          ReadLogsProcedure::PartialText()}));
    // The message panel is opened once, on the header failure.
    EXPECT_EQ(messagePanelShown, 1);
    EXPECT_EQ(journals.FireLog->Count(), 1);
    EXPECT_TRUE(journals.LastFireTime.isNull());
    EXPECT_FALSE(journals.LastMainTime.isNull());
    messages.Clear();

    // No answer and no position: the read stops before the wizard.
    devsim.stop();
    EXPECT_FALSE(read());
    EXPECT_EQ(loggedTexts(), QStringList{QStringLiteral("Ошибка чтения заголовочных данных журнала пожаров")});
    // The wizard is not called a second time.
    EXPECT_EQ(wizard.calls.size(), 1u);
    // The first read ended twice; the stopped read ends once.
    EXPECT_EQ(progress.ends, 3); // the stopped read ended its header stage
    EXPECT_EQ(journals.FireLog->Count(), 1); // the last read stays shown
}

TEST_F(ReadLogsProcedureTest, WizardCancelledAndEmptyJournals)
{
    // A controller with both journals empty.
    Controller controller;
    startController(controller);
    wizard.confirm = false;
    EXPECT_TRUE(read());
    EXPECT_EQ(loggedTexts(), QStringList{ReadLogsProcedure::CancelText()});
    // Only the header stage was begun, because the wizard was declined.
    EXPECT_EQ(progress.stages.size(), 1u);
    messages.Clear();

    wizard.confirm = true;
    EXPECT_TRUE(read());
    EXPECT_EQ(loggedTexts(), QStringList{ReadLogsProcedure::SuccessText()});
    // One placeholder row after row 0 when there are no records.
    EXPECT_EQ(compositeGrid.RowCount(), 2);
    EXPECT_EQ(compositeGrid.text(3, 1), QStringLiteral("Нет событий"));
    // The visual stage has nothing to step through.
    EXPECT_EQ(progress.stages.back().maximum, 0);
}

TEST_F(ReadLogsProcedureTest, NoReaderForTheLayout_SaysSo)
{
    // start was never called, so the reader is null and layout 3 is used.
    EXPECT_FALSE(read());
    EXPECT_EQ(loggedTexts(), QStringList{TLogReadersFactory::NoReaderText(3)});
    // The read fails before any stage is begun.
    EXPECT_TRUE(progress.stages.empty());
}
