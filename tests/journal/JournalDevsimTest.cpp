// Both journal layouts read end to end from the simulated device over a
// pseudo-terminal; the journals are generated from plain lists of events.

#include "journal/TDataTransfer.h"
#include "journal/TLog.h"
#include "journal/TLogReadersFactory.h"

#include "support/DevsimProcess.h"
#include "platform/IniDocument.h"
#include "devsim/JournalScenario.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"
#include "dictionary/TConnection.h"

#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace JournalScenario;

namespace {

// Event tables the readers load from the data folder. The codes 2A and 2B match the bus-unit
// expectations, and 30 and 11 match the controller ones.
const QString kEventsType1 = QStringLiteral("[Event_1]\nID=2A\nText=Пожар\nType=Fire\n"
                                            "[Event_2]\nID=2B\nText=Неисправность\nType=Fault\n");
const QString kEventsType2 = QStringLiteral("[Event_1]\nID=30\nText=Пожар\nType=Fire\n"
                                            "[Event_2]\nID=11\nText=Норма\nType=Norm\n");

// Object descriptions are expected left-justified to 55 characters before the raw bytes in
// parentheses, so an empty description becomes 55 spaces.
QString padded(const QString &text)
{
    return text.leftJustified(55, QLatin1Char(' '));
}

/// What a read must deliver for one generated event.
struct Expected
{
    DeviceTime time; ///< null for a stamp that names no real date
    QString code;
    QString eventText; ///< empty when the code is not in the table
    QString objectText;
    bool invalid;
};

// fromFields gives no value for a date that does not exist, such as 29 February 2023, and that
// becomes a null DeviceTime.
DeviceTime timeOf(const Stamp &s)
{
    return DeviceTime::fromFields(s.year, s.month, s.day, s.hour, s.minute, s.second).value_or(DeviceTime());
}

void expectJournal(const TLog &log, const QList<Expected> &expected)
{
    // ASSERT stops the test on a count mismatch, so the loop never indexes past expected.
    ASSERT_EQ(log.Count(), expected.size());
    for (int i = 0; i < log.Count(); ++i) {
        SCOPED_TRACE(i);
        const TLogEvent &event = *log.Items(i);
        const Expected &e = expected[i];
        EXPECT_EQ(event.Time, e.time) << event.Time.toString().toStdString();
        EXPECT_EQ(event.CodeText, e.code);
        // An event whose code has no table entry carries no Event and is compared as empty text.
        EXPECT_EQ(event.Event ? event.Event->Text : QString(), e.eventText);
        EXPECT_EQ(event.ObjectText, e.objectText);
        EXPECT_EQ(event.Invalid, e.invalid);
    }
}

// Minutes carry into hours and hours into days, but days never carry into months. For example,
// from 00:00 the event with i = 599 lands at 09:59 on the same day.
Stamp minutesAfter(const Stamp &start, int minutes)
{
    Stamp s = start;
    s.minute += minutes;
    s.hour += s.minute / 60;
    s.minute %= 60;
    s.day += s.hour / 24;
    s.hour %= 24;
    return s; // tests stay within one month
}

// Bus-unit records in plain terms, with the object text the reader must show.
struct BusUnitKind
{
    int address;
    int kind;
    int number;
    int code;
    const char *description;
    const char *raw;
};
// The raw text is address, kind and number as two-digit hex, so 130 becomes 82. Code 0x2C is in
// neither table, and address 128 has no description.
const BusUnitKind kBusUnitKinds[] = {
    {5, 0x00, 0, 0x2A, " Изв. 5", "05;00;00"},
    {12, 0x01, 0, 0x2B, " ИПД  12", "0C;01;00"},
    {130, 0x02, 4, 0x2A, " БВВП 130 - 4", "82;02;04"},
    {1, 0xFE, 7, 0x2B, "Зона 7", "01;FE;07"},
    {1, 0xFD, 2, 0x2C, "Группа 2", "01;FD;02"}, // code not in the table
    {128, 0x00, 0, 0x2A, "", "80;00;00"},
};

QList<BusUnitEvent> busUnitEvents(int count, const Stamp &start)
{
    QList<BusUnitEvent> events;
    for (int i = 0; i < count; ++i) {
        // Rows repeat every six events, so event i uses row i % 6.
        const BusUnitKind &k = kBusUnitKinds[i % std::size(kBusUnitKinds)];
        events.append({minutesAfter(start, i), k.address, k.kind, k.number, k.code});
    }
    return events;
}

Expected expectedOf(const BusUnitEvent &e)
{
    // The matching row is found by address, kind and number; events made by busUnitEvents always
    // have one.
    const BusUnitKind *kind = nullptr;
    for (const BusUnitKind &k : kBusUnitKinds)
        if (k.address == e.address && k.kind == e.kind && k.number == e.number)
            kind = &k;
    // The code is shown as two upper-case hex digits, so 0x2A becomes "2A".
    const QString code = QStringLiteral("%1").arg(e.code, 2, 16, QLatin1Char('0')).toUpper();
    const QString text = e.code == 0x2A ? QStringLiteral("Пожар") : e.code == 0x2B ? QStringLiteral("Неисправность") : QString();
    const DeviceTime time = timeOf(e.time);
    // An event is expected to be invalid when its code is not in the table or its date does not
    // exist.
    return {time, code, text,
            padded(QString::fromUtf8(kind->description)) + "(" + QLatin1String(kind->raw) + ")",
            text.isEmpty() || time.isNull()};
}

QList<Expected> expectedBusUnit(const QList<BusUnitEvent> &events)
{
    QList<Expected> result;
    for (const BusUnitEvent &e : events)
        result.append(expectedOf(e));
    return result;
}

// Controller records in plain terms.
struct ControllerKind
{
    int unit;
    int subType;
    int code;
    std::array<int, 6> data;
    const char *prefix;
    const char *text;
    const char *raw;
};
// Unit 70 has no description, so its object text is expected empty and its events invalid. Code
// 0x31 is not in the table.
const ControllerKind kControllerKinds[] = {
    {5, 1, 0x30, {0x0A, 0, 3, 0, 0, 0}, "БША:5 ", " Изв. 10 № 3", "0A 00 03 00 00 00"},
    {5, 1, 0x11, {0x0A, 0, 3, 0, 0, 0}, "БША:5 ", " 10", "0A 00 03 00 00 00"},
    {17, 1, 0x30, {1, 2, 0, 10, 0, 0}, "АСК 17-", "Вход Пользователя2 уровень 1", "01 02 00 0A 00 00"},
    {3, 2, 0x11, {0x82, 3, 0, 0, 0, 0}, "БША:3 тип:2;", " БСП  130", "82 03 00 00 00 00"},
    {25, 1, 0x30, {0, 0, 0, 26, 0x12, 0x34}, "ИТ:25;", "ВХОД  ШС БВВ", "00 00 00 1A 12 34"},
    {40, 1, 0x31, {0, 0, 0, 40, 0, 0}, "БКИ:40;", "неопределено", "00 00 00 28 00 00"}, // code not in the table
    {70, 1, 0x30, {0, 0, 0, 1, 0, 0}, "", "", ""},                                       // no such unit
};

QList<ControllerEvent> controllerEvents(int count, const Stamp &start)
{
    QList<ControllerEvent> events;
    for (int i = 0; i < count; ++i) {
        const ControllerKind &k = kControllerKinds[i % std::size(kControllerKinds)];
        // Wrapping i at 28800 minutes, twenty days, keeps every stamp inside the month when
        // starting on the first, whatever the count.
        events.append({minutesAfter(start, i % (60 * 24 * 20)), k.unit, k.subType, k.code, k.data});
    }
    return events;
}

Expected expectedOf(const ControllerEvent &e)
{
    const ControllerKind *kind = nullptr;
    for (const ControllerKind &k : kControllerKinds)
        if (k.unit == e.unit && k.code == e.code && k.data == e.data)
            kind = &k;
    const QString code = QStringLiteral("%1").arg(e.code, 2, 16, QLatin1Char('0')).toUpper();
    const QString text = e.code == 0x30 ? QStringLiteral("Пожар") : e.code == 0x11 ? QStringLiteral("Норма") : QString();
    const QString object = kind->unit == 70 ? QString()
                                            : QString::fromUtf8(kind->prefix) + padded(QString::fromUtf8(kind->text))
                                                  + "(" + QLatin1String(kind->raw) + ")";
    const DeviceTime time = timeOf(e.time);
    // A controller event is also invalid when its object text is empty or its checksum was
    // corrupted.
    return {time, code, text, object, text.isEmpty() || time.isNull() || object.isEmpty() || e.badChecksum};
}

QList<Expected> expectedController(const QList<ControllerEvent> &events)
{
    QList<Expected> result;
    for (const ControllerEvent &e : events)
        result.append(expectedOf(e));
    return result;
}

class JournalDevsimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The event tables are written into the temporary folder whose path the factory receives.
        IniDocument::fromText(kEventsType1).saveToFile(data.filePath(QStringLiteral("EventsType1.ini")));
        IniDocument::fromText(kEventsType2).saveToFile(data.filePath(QStringLiteral("EventsType2.ini")));
    }

    /// Starts devsim and makes the reader of the layout, addressed at the device.
    void start(const QString &scenario, int layout, quint8 ctrlr, quint8 bus, quint8 node)
    {
        ASSERT_TRUE(devsim.start(scenario)) << devsim.errorText().toStdString();
        // The port is pointed at the pseudo-terminal devsim opened, and ctrlr, bus and node
        // address the requests.
        port.setPortName(devsim.slavePath());
        transfer.Ctrlr = ctrlr;
        transfer.Bus = bus;
        transfer.Node = node;
        transfer.OnError = [this](const QString &text) { errors.append(text); };
        // The tests pass 1 for the bus-unit scenarios and 2 for the controller ones.
        reader = TLogReadersFactory().CreateReader(layout, &transfer, data.path());
        ASSERT_TRUE(reader);
    }
    /// Request texts devsim received, checksums stripped.
    QStringList requests(qsizetype atLeast = 0) const
    {
        QStringList texts;
        for (const DevsimFrame &frame : devsim.waitForFrames(atLeast))
            texts.append(frame.text.left(frame.text.size() - 2));
        return texts;
    }

    QTemporaryDir data;
    DevsimProcess devsim;
    SystemSerialPort port;
    // The declaration order matters because each member wraps the one above it by pointer: capture
    // uses port, and transfer uses capture.
    SerialCapture capture{&port};
    chronika::TDataTransfer transfer{&capture};
    std::unique_ptr<TCustomLogReader> reader;
    TLog log{QStringLiteral("Журнал")};
    QStringList errors;
    // Passed to every read and never set, so no read is cancelled.
    bool cancel = false;
};

} // namespace

TEST_F(JournalDevsimTest, BusUnit_BothJournalsWrappedAndMainCappedAtItsRing)
{
    BusUnit unit;
    // 600 events wrap the 508-position fire ring: the newest lands at position 92.
    unit.fire.events = busUnitEvents(600, {2024, 3, 1, 0, 0, 0});
    unit.fire.events[597].time = {2023, 2, 29, 12, 0, 0}; // no such day: kept as invalid
    // April has 30 days, so this stamp also becomes a null time; newest first, it is the tenth
    // event read.
    unit.fire.events[590].time = {2024, 4, 31, 12, 0, 0};
    // 300 events wrap the 254-position main ring from position 200.
    unit.main.events = busUnitEvents(300, {2024, 5, 1, 8, 0, 0});
    unit.main.firstPosition = 200;
    start(busUnitScenario(unit), 1, 0, 1, 5);

    quint16 position = 0;
    DeviceTime last;
    ASSERT_TRUE(reader->ReadFireHeader(position, last, cancel)) << devsim.logText().toStdString();
    EXPECT_EQ(position, 92);
    EXPECT_EQ(last, timeOf(unit.fire.events.last().time));
    ASSERT_TRUE(reader->ReadFireEvents(&log, position, cancel, 500)) << errors.join(", ").toStdString();
    expectJournal(log, expectedBusUnit(unit.fire.newestFirst(kBusUnitFireRing, 500)));
    // Read newest first, event 597 is the third item, at index 2. Its time is null, but the raw
    // stamp text is kept.
    EXPECT_TRUE(log.Items(2)->Invalid && log.Items(2)->Time.isNull());
    EXPECT_EQ(log.Items(2)->TimeStampText, packStamp(unit.fire.events[597].time));

    log.Clear();
    ASSERT_TRUE(reader->ReadMainHeader(position, last, cancel));
    EXPECT_EQ(position, unit.main.newestPosition(kBusUnitMainRing));
    // 300 events from position 200 end at 499, and wrapping once at 254 leaves 245.
    EXPECT_EQ(position, 245);
    ASSERT_TRUE(reader->ReadMainEvents(&log, position, cancel, 500));
    // The ring holds 254 events: asking for 500 shows each once.
    expectJournal(log, expectedBusUnit(unit.main.newestFirst(kBusUnitMainRing, 500)));
    EXPECT_EQ(log.Count(), 254);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(JournalDevsimTest, BusUnit_RingWalkStepsBackFromTheFirstObjectToTheLast)
{
    BusUnit unit;
    unit.address = QStringLiteral("03.00.80");
    unit.fire.events = busUnitEvents(1, {2024, 3, 1, 0, 0, 0});
    // Controller 3, bus 0 and node 128 match the address 03.00.80, which shows in the head of
    // every expected request.
    start(busUnitScenario(unit), 1, 3, 0, 128);

    ASSERT_TRUE(reader->ReadFireEvents(&log, 1, cancel, 3));
    const QString head = QStringLiteral("01030080");
    EXPECT_EQ(requests(), QStringList({head + "40050204", head + "40050104", head + "4008FE04", head + "4008FD04",
                                       head + "4008FC04", head + "4008FB04"}));
    // Slots without an event hold the erased pattern FFFFFFFF.
    const Expected erased{timeOf({2000, 12, 31, 23, 59, 59}), QStringLiteral("FF"), QString(),
                          padded(QString()) + QStringLiteral("(FF;FF;FF)"), true};
    expectJournal(log, {expectedOf(unit.fire.events[0]), erased, erased});
}

TEST_F(JournalDevsimTest, BusUnit_FailedCheckEmptyJournalAndPositionsBeyondTheRing)
{
    BusUnit unit;
    unit.fire.events = busUnitEvents(10, {2024, 3, 1, 0, 0, 0});
    unit.fire.badCheck = true;
    start(busUnitScenario(unit), 1, 0, 1, 5);

    // A failed check still delivers the position and the newest time.
    quint16 position = 0;
    DeviceTime last;
    EXPECT_FALSE(reader->ReadFireHeader(position, last, cancel));
    // Ten events from the start fill positions 1 to 10, so the newest is at 10.
    EXPECT_EQ(position, 10);
    EXPECT_EQ(last, timeOf(unit.fire.events.last().time));

    ASSERT_TRUE(reader->ReadMainHeader(position, last, cancel));
    EXPECT_EQ(position, 0);
    // Waits for twelve frames and keeps their count, to show that the reads below send none.
    const qsizetype sent = requests(12).size();
    EXPECT_TRUE(reader->ReadMainEvents(&log, position, cancel, 100));
    EXPECT_EQ(log.Count(), 0);
    // A position beyond a ring is never asked for: 509 would name the main ring.
    EXPECT_FALSE(reader->ReadFireEvents(&log, 509, cancel, 10));
    // 255 lies past the 254-position main ring.
    EXPECT_FALSE(reader->ReadMainEvents(&log, 255, cancel, 10));
    EXPECT_EQ(requests().size(), sent);
}

TEST_F(JournalDevsimTest, Controller_JournalsOfThousandsOfEvents)
{
    Controller controller;
    // 3000 events from position 16000 wrap the ring: the newest lands at 2619.
    controller.fire.events = controllerEvents(3000, {2024, 2, 1, 0, 0, 0});
    // 3000 events from 16000 end at 18999, and wrapping once at 16380 leaves 2619.
    controller.fire.firstPosition = 16000;
    controller.fire.events[2990].badChecksum = true;
    controller.fire.events[2985].time = {2023, 2, 29, 12, 0, 0};
    controller.fire.events[100].time = {2024, 6, 31, 0, 0, 0};
    controller.main.events = controllerEvents(40, {2024, 5, 1, 8, 0, 0});
    start(controllerScenario(controller), 2, 5, 0, 0);

    quint16 position = 0;
    DeviceTime last;
    ASSERT_TRUE(reader->ReadFireHeader(position, last, cancel)) << devsim.logText().right(2000).toStdString();
    EXPECT_EQ(position, 2619);
    EXPECT_EQ(last, timeOf(controller.fire.events.last().time));
    ASSERT_TRUE(reader->ReadFireEvents(&log, position, cancel, 3000)) << errors.join(", ").toStdString();
    expectJournal(log, expectedController(controller.fire.newestFirst(kControllerRing, 3000)));
    // Newest first, item 9 is event 2990, whose checksum was corrupted, and item 14 is event 2985,
    // with its impossible date.
    EXPECT_TRUE(log.Items(9)->Invalid);
    EXPECT_FALSE(log.Items(9)->Time.isNull()); // only its checksum is wrong
    EXPECT_TRUE(log.Items(14)->Time.isNull());

    log.Clear();
    ASSERT_TRUE(reader->ReadMainHeader(position, last, cancel));
    EXPECT_EQ(position, 40);
    ASSERT_TRUE(reader->ReadMainEvents(&log, position, cancel, 40));
    expectJournal(log, expectedController(controller.main.newestFirst(kControllerRing, 40)));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(JournalDevsimTest, Controller_SelectorThenReadPerRecordWrappingAtTheRingEnd)
{
    Controller controller;
    controller.main.events = controllerEvents(5, {2024, 2, 1, 0, 0, 0});
    controller.main.firstPosition = 16379; // 16379, 16380, 1, 2, 3
    controller.address = QStringLiteral("01.00.00");
    start(controllerScenario(controller), 2, 1, 0, 0);

    ASSERT_TRUE(reader->ReadMainEvents(&log, 3, cancel, 5));
    QStringList expected;
    // Read newest first from 3, the walk wraps from 1 to 3FFC (16380) and then 3FFB. Each record
    // takes a selector naming its position, followed by the same read request.
    for (const char *position : {"0003", "0002", "0001", "3FFC", "3FFB"})
        expected << QStringLiteral("020100002623010C00101001") + QLatin1String(position)
                 << QStringLiteral("0101000026230310");
    EXPECT_EQ(requests(), expected);
    expectJournal(log, expectedController(controller.main.newestFirst(kControllerRing, 5)));
}

TEST_F(JournalDevsimTest, Controller_FailedCheckEmptyJournalAndPositionsBeyondTheRing)
{
    Controller controller;
    controller.fire.events = controllerEvents(3, {2024, 2, 1, 0, 0, 0});
    controller.fire.badCheck = true;
    start(controllerScenario(controller), 2, 5, 0, 0);

    quint16 position = 0;
    DeviceTime last;
    EXPECT_FALSE(reader->ReadFireHeader(position, last, cancel));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(last, timeOf(controller.fire.events.last().time));

    // The empty main journal still selects position 0 for its newest record.
    ASSERT_TRUE(reader->ReadMainHeader(position, last, cancel));
    EXPECT_EQ(position, 0);
    // The first three frames belong to the fire header; the next three are the main header's,
    // including the selector of position 0.
    EXPECT_EQ(requests(6).mid(3), QStringList({QStringLiteral("0105000025010410"),
                                               QStringLiteral("020500002623010C001010010000"),
                                               QStringLiteral("0105000026230310")}));
    EXPECT_TRUE(reader->ReadMainEvents(&log, position, cancel, 100));
    // 16381 lies past the ring's last position, 16380, so no frame is sent and the count stays at
    // six.
    EXPECT_FALSE(reader->ReadMainEvents(&log, 16381, cancel, 100));
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(requests().size(), 6);
}

TEST_F(JournalDevsimTest, Controller_SilentDevice_KeepsTheRecordsReadAndClosesThePort)
{
    Controller controller;
    controller.fire.events = controllerEvents(10, {2024, 2, 1, 0, 0, 0});
    // The selector of position 7 is never answered.
    start(controllerScenario(controller) + QStringLiteral("fault 020500002623010C001010020007 * silent\n"), 2, 5, 0,
          0);
    // Two attempts with a short timeout keep the silent selector from stalling the test.
    transfer.Connection->Attempts = 2;
    transfer.Connection->Timeout = 100;

    EXPECT_FALSE(reader->ReadFireEvents(&log, 10, cancel, 10));
    // Records 10, 9 and 8 are read before the silent position 7, and those three are kept.
    expectJournal(log, expectedController(controller.fire.newestFirst(kControllerRing, 3)));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Прибор не отвечает")});
    // After the failure the port has been closed.
    EXPECT_FALSE(port.isOpen());
}
