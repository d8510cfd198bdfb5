// The configurator's device operations end to end against the simulated device on a
// pseudo-terminal: what each sends, what it decodes, what it logs and which result code
// it leaves, with the window's parts recorded.

#include "OperationsFixture.h"
#include "OperationsSample.h"

#include "configurator/PermanentReading.h"
#include "dictionary/ResultCodes.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

class DeviceOperationsDevsim : public OperationsFixture
{
protected:
    // Runs before each test, so every test starts from the node file. The tests that need a
    // changed file call load again with their own text, after this default load.
    void SetUp() override { load(kNodeFile); }

    // Collects the Text of the first count entries of the dictionary's argument table, in entry
    // order. A test can then compare the whole table before and after an operation as one list, or
    // against the texts a device holds.
    QStringList tableTexts(int count) const
    {
        QStringList texts;
        for (int entry = 0; entry < count; ++entry)
            texts << dictionary.ArgTable.GetArgument(entry).Text;
        return texts;
    }

    /// Runs `act` once, from the event loop of the running operation's wait, as soon as
    /// devsim has received a request that starts with `head`.
    void whenRequested(const QString &head, std::function<void()> act)
    {
        // Polls every 10 ms. The timeout is delivered by the event loop that the running operation
        // spins while it waits for a reply, so act runs inside that operation rather than after it
        // returns.
        m_watch.setInterval(10);
        // The lambda takes head and act by value, so both stay alive after whenRequested returns.
        // The connection stays on the fixture's timer for the rest of the test.
        QObject::connect(&m_watch, &QTimer::timeout, [this, head, act = std::move(act)] {
            // requestsSent lists every request devsim has received so far, not just the new ones.
            // A request sent before the watch started therefore also triggers act on the first
            // tick.
            const QStringList sent = requestsSent();
            // Keeps waiting until some request begins with head. For example, head 010102032004
            // matches the request 0101020320040002.
            if (std::none_of(sent.begin(), sent.end(), [&](const QString &request) { return request.startsWith(head); }))
                return;
            // The timer is stopped before act runs, so act happens exactly once. This holds even
            // when act itself spins the event loop, as the nested ReadSelected in the
            // one-operation-at-a-time test does.
            m_watch.stop();
            act();
        });
        m_watch.start();
    }

private:
    // A fixture member, so the timer and its connection are destroyed with the test.
    QTimer m_watch;
};

} // namespace

// ---- read all ------------------------------------------------------------------------

TEST_F(DeviceOperationsDevsim, ReadAll_DecodesEveryObjectFormulaAndTheDevicesTable)
{
    // The devsim script holds values that differ from the node file, so each decoded value shows
    // that it came from the device.
    startDevice(kOtherDevice);

    // If the read fails, the assertion message prints the whole log.
    ASSERT_TRUE(operations.ReadAll()) << log.lines().join(u'\n').toStdString();

    EXPECT_EQ(object(0x2001).ParameterValue, QStringLiteral("0x2A"));
    // ParameterValue keeps the text as read, and FormatValue shows it in the object's own format:
    // 0x2A becomes 42.
    EXPECT_EQ(object(0x2001).FormatValue(object(0x2001).ParameterValue), QStringLiteral("42"));
    EXPECT_EQ(object(0x2002).FormatValue(object(0x2002).ParameterValue), QStringLiteral("-2"));
    EXPECT_EQ(object(0x2005).ParameterValue, QStringLiteral("Зал"));
    // Sub-index 3 is the second of the array's list: the number decides, not the place.
    EXPECT_EQ(sub(0x2010, 1).ParameterValue, QStringLiteral("0x0007"));
    EXPECT_EQ(sub(0x2010, 3).ParameterValue, QStringLiteral("0x0009"));
    EXPECT_EQ(object(0x2100).ParameterValue, QStringLiteral("Дат[3,17].Пожар иск Дат[3,18].Неисправность"));
    // The decoded token list is kept next to the text. The device's script gives 0100 0101 005E
    // FFFF, and 0x5E is '^'.
    EXPECT_EQ(object(0x2100).Tokens, (QList<quint16>{0x100, 0x101, '^', 0xFFFF}));
    EXPECT_EQ(object(0x2101).ParameterValue, QStringLiteral("Дат[3,17].Запыленность < 7 и Пульт.ДЫМ"));
    // A value taken from the device does not mark the object as changed.
    EXPECT_FALSE(object(0x2101).Changed);
    // The whole table is replaced by the device's six entries, and the sixth is the free 00000000.
    // Each of the first five entries must be used exactly once by the two formulas.
    EXPECT_EQ(tableTexts(6), (QStringList{"03113001", "03123002", "03113801", "00000007", "01000004", "00000000"}));
    for (int entry = 0; entry < 5; ++entry)
        EXPECT_EQ(dictionary.ArgTable.GetArgument(entry).UseCount, 1) << entry;

    // A successful read-all logs exactly one confirmation. It names no object ("-") and points at
    // no tree element.
    ASSERT_EQ(log.messages.size(), 1u) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(log.last()->kind, MessageKind::Confirmation);
    EXPECT_EQ(log.last()->text, QStringLiteral("Все параметры прочитанны успешно"));
    EXPECT_EQ(log.last()->objectText, QStringLiteral("-"));
    EXPECT_EQ(log.last()->element, nullptr);
    EXPECT_EQ(run.returnCode, rcSuccess);
    // The read commits once and repaints the tree once, however many objects it read.
    EXPECT_EQ(host.commits, 1);
    EXPECT_EQ(host.treeRepaints, 1);
    EXPECT_GE(host.messagePanes, 1);

    // table 16 + break, five objects, two array elements, formulas 2 + break and 8 + break
    const QStringList sent = requestsSent();
    // Operation 0 is read all. Its three stages map onto only two captions in the progress window.
    EXPECT_EQ(stages.calls, (QStringList{"operation 0", "stage 0", "stage 1", "stage 2"}));
    ASSERT_EQ(progress.stages.size(), 2u);
    EXPECT_EQ(progress.stages[0].caption, QStringLiteral("  Подготовка данных"));
    EXPECT_EQ(progress.stages[1].caption, QStringLiteral("  Чтение данных"));
    // 36 = 16 table entries + 1 break + 5 objects + 2 array elements + 2 formula elements + 1
    // break + 8 formula elements + 1 break. The progress is reported once, straight at the
    // maximum.
    EXPECT_EQ(progress.stages[1].maximum, 36);
    EXPECT_EQ(progress.positions, std::vector<int>{36});
    EXPECT_EQ(progress.ends, 1);
    EXPECT_TRUE(sent.contains(QStringLiteral("0101020320040002"))) << "a write-only object is read too";
    // Characters 8 to 11 of each request hold the object index. 1000 and 3000 lie outside the
    // tree's range and 2300 is also not shown, so none of them is requested. Sub-index 0 of the
    // array 0x2010, its count, is never requested either.
    for (const QString &request : sent) {
        EXPECT_FALSE(request.mid(8, 4) == u"1000" || request.mid(8, 4) == u"2300" || request.mid(8, 4) == u"3000")
            << request.toStdString() << ": an object the tree does not show";
        EXPECT_NE(request, QStringLiteral("0101020320100001")) << "the count of an array is not read";
    }
    // The terminal log records each request with a TX tag and each reply with an RX tag, both
    // followed by a tab.
    EXPECT_TRUE(terminal.contains(QStringLiteral("<- TX\t 010102032001000129"))) << terminal.join(u'\n').toStdString();
    EXPECT_TRUE(terminal.filter(QStringLiteral("-> RX\t ")).size() > 0);
}

// Reading fills the node object 0x3000 from the device. Saving must still write its sub-indices 6
// to A as sections of their own, each with the designer's fields and the value read.
TEST_F(DeviceOperationsDevsim, ReadAllThenSave_KeepsTheDesignersSubIndicesOfTheNodeObject)
{
    startDevice(kOtherDevice);
    ASSERT_TRUE(operations.ReadAll());

    ASSERT_TRUE(dictionary.SaveToFile(fileName));

    IniDocument saved;
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file is Windows-1251 with CR LF, so it is decoded before searching, and the
    // expected text uses \r\n.
    const QString text = Cp1251Codec::decode(file.readAll());
    for (const char *section : {"[3000sub6]", "[3000sub7]", "[3000sub8]", "[3000sub9]", "[3000subA]"})
        EXPECT_TRUE(text.contains(QLatin1String(section))) << section;
    EXPECT_TRUE(text.contains(QStringLiteral("[3000sub8]\r\nParameterName=Vivor\r\nObjectType=0x7\r\nDataType=0x0005\r\n"
                                             "AccessType=rw\r\nParameterValue=17")))
        << text.toStdString();
    // A value read is saved in the form it was read, not reformatted.
    EXPECT_TRUE(text.contains(QStringLiteral("ParameterValue=0x2A")));
}

TEST_F(DeviceOperationsDevsim, ReadAll_ReplyThatCannotBeDecoded_GivesCode5AndItsMessage)
{
    // Formula 1 holds the token 0x41, which no formula text can say.
    const QByteArray device = QByteArray(kOtherDevice)
                                  .replace("2100 2 0100 0101 005E FFFF", "2100 2 0100 0041 FFFF")
                                  .replace("2101 8 0102 0103 003C 0104 0026 FFFF", "2101 8 0100 FFFF");
    // The second formula is cut to a single argument token, so its decoded text is known exactly.
    // Only formula 1 fails to decode.
    startDevice(device.constData());

    // The failure gives rcDecodeError and a single error message that points at the formula
    // object.
    EXPECT_FALSE(operations.ReadAll());

    EXPECT_EQ(run.returnCode, rcDecodeError);
    ASSERT_EQ(log.messages.size(), 1u) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(log.last()->kind, MessageKind::Error);
    EXPECT_EQ(log.last()->text, QStringLiteral("Ошибка декодирования формулы"));
    EXPECT_EQ(log.last()->objectText, QStringLiteral("Формула 1"));
    EXPECT_EQ(log.last()->element, &object(0x2100));
    // every reply is decoded all the same
    EXPECT_EQ(object(0x2001).ParameterValue, QStringLiteral("0x2A"));
    EXPECT_EQ(object(0x2101).ParameterValue, QStringLiteral("Дат[3,17].Пожар"));
}

// ---- failures of the list --------------------------------------------------------------

TEST_F(DeviceOperationsDevsim, CancelDuringAWait_EndsTheReadWithCode1AndDecodesNothing)
{
    // This fault line keeps devsim silent to any request for object 0x2004. The long timeout and
    // many attempts keep the operation waiting on that request, so the cancel pressed from the
    // watch lands inside the wait.
    startDevice((QByteArray(kOtherDevice) + "fault 010102032004 * silent\n").constData());
    transfer.Connection->Timeout = 2000;
    transfer.Connection->Attempts = 7;
    bool pressed = false;
    whenRequested(QStringLiteral("010102032004"), [&] {
        // The flag pointer exists only while an operation runs; the last check of this test shows
        // it is cleared afterwards.
        ASSERT_NE(progress.cancelFlag, nullptr);
        *progress.cancelFlag = pressed = true;
    });
    // Snapshot of the table, to show that a cancelled read leaves it unchanged.
    const QStringList tableBefore = tableTexts(6);

    EXPECT_FALSE(operations.ReadAll());

    EXPECT_TRUE(pressed);
    EXPECT_EQ(run.returnCode, rcCancelled);
    ASSERT_EQ(log.messages.size(), 1u) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(log.last()->kind, MessageKind::Warning);
    EXPECT_EQ(log.last()->text, QStringLiteral("Операция чтения отменена пользователем"));
    EXPECT_EQ(log.last()->objectText, QStringLiteral("-"));
    EXPECT_TRUE(dialogs->shown.empty());
    // Replies that arrived before the cancel are not decoded, so 0x2001 keeps the file's 5.
    EXPECT_EQ(object(0x2001).ParameterValue, QStringLiteral("5"));
    EXPECT_EQ(tableTexts(6), tableBefore);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.cancelFlag, nullptr) << "the flag dies with the operation";
}

TEST_F(DeviceOperationsDevsim, SilentDevice_HandsTheLinksErrorToTheProgressWindowAndGivesCode4)
{
    // No reply delay, and every request from any sender is ignored.
    startDevice("answer-time 0\nfault * * silent\n");

    EXPECT_FALSE(operations.WriteAll());

    EXPECT_EQ(run.returnCode, rcTransferError);
    // The link's error text goes to the progress window, which shows it itself. The operation adds
    // no box and no flash, only the generic write error in the log.
    EXPECT_EQ(progress.errors, QStringList{QStringLiteral("Прибор не отвечает")});
    EXPECT_TRUE(boxTexts().isEmpty()) << "the progress window shows the box, not the operation as well";
    EXPECT_EQ(dialogs->flashes, 0);
    ASSERT_NE(log.last(), nullptr);
    EXPECT_EQ(log.last()->text, QStringLiteral("Ошибка записи параметров"));
    // Only the first request is sent, repeated as many times as the connection's attempt count,
    // and the write stops there.
    EXPECT_EQ(requestsSent().size(), transfer.Connection->Attempts) << "the first request only, with its retries";
}

TEST_F(DeviceOperationsDevsim, SilentDeviceInABatchRun_ShowsNoBox)
{
    startDevice("answer-time 0\nfault * * silent\n");
    // quiet marks a batch run: no dialog of any kind is shown, while the code and the log are set
    // as usual.
    run.quiet = true;

    EXPECT_FALSE(operations.Compare());

    EXPECT_EQ(run.returnCode, rcTransferError);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->flashes, 0);
    EXPECT_EQ(log.last()->text, QStringLiteral("Ошибка сравнения параметров"));
}

TEST_F(DeviceOperationsDevsim, PortThatDoesNotOpen_GivesCode4Not8)
{
    // A port that cannot be opened is a transfer error (code 4), not code 8. A box names the port,
    // and the file's values stay as loaded.
    port.setPortName(QStringLiteral("/dev/no-such-tty"));

    EXPECT_FALSE(operations.ReadAll());

    EXPECT_EQ(run.returnCode, rcTransferError);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Порт /dev/no-such-tty недоступен")});
    EXPECT_EQ(log.last()->text, QStringLiteral("Ошибка чтения параметров"));
    EXPECT_EQ(object(0x2001).ParameterValue, QStringLiteral("5"));
}

TEST_F(DeviceOperationsDevsim, FormulasWithoutTableObject_AreReportedAndNothingIsSent)
{
    QString file = QString::fromUtf8(kNodeFile);
    // With the argument table object's data type changed, the file still has formulas but no table
    // object.
    file.replace(QStringLiteral("DataType=0x00A0"), QStringLiteral("DataType=0x0007"));
    const QByteArray text = file.toUtf8();
    load(text.constData());
    startDevice(kOtherDevice);

    for (const auto &[name, run_] : std::vector<std::pair<const char *, std::function<bool()>>>{
             {"read all", [&] { return operations.ReadAll(); }},
             {"write all", [&] { return operations.WriteAll(); }},
             {"compare", [&] { return operations.Compare(); }},
             {"read formula", [&] { return operations.ReadSelected(&object(0x2100)); }},
             {"write formula", [&] { return operations.WriteSelected(&object(0x2100)); }}}) {
        SCOPED_TRACE(name);
        // The code is preset to 42 and the log is cleared for each case. Each check then proves
        // that this case set the code and wrote the last message.
        run.returnCode = 42;
        log.messages.clear();
        EXPECT_FALSE(run_());
        EXPECT_EQ(run.returnCode, rcDataErrors);
        ASSERT_NE(log.last(), nullptr);
        EXPECT_EQ(log.last()->text, QStringLiteral("В файле есть формулы, но нет объекта таблицы аргументов"));
    }
    // None of the five operations sent anything, because the check happens before any exchange.
    EXPECT_TRUE(requestsSent().isEmpty());
    // an object that needs no table is read as usual
    EXPECT_TRUE(operations.ReadSelected(&object(0x2001)));
}

// An object the node file lists without its section loads with its defaults, and the
// file opens; but a read asked it for nothing and a write sent it a zero-byte value.
TEST_F(DeviceOperationsDevsim, ObjectTheFileDoesNotDescribe_RefusesEveryExchangeWithItAndSendsNothing)
{
    QString file = QString::fromUtf8(kNodeFile);
    // The object list grows from 11 to 12, and entry 12 names 0x2007, which has no section of its
    // own.
    file.replace(QStringLiteral("SupportedObjects=11\n"), QStringLiteral("SupportedObjects=12\n"))
        .replace(QStringLiteral("11=0x3000\n"), QStringLiteral("11=0x3000\n12=0x2007\n"));
    const QByteArray text = file.toUtf8();
    load(text.constData());
    startDevice(kOtherDevice);
    const QString refusal = QStringLiteral("Объект 0x2007: в файле прибора нет его описания (ни типа объекта, "
                                           "ни типа данных), обмен с прибором невозможен");

    for (const auto &[name, quiet, run_] : std::vector<std::tuple<const char *, bool, std::function<bool()>>>{
             {"read all", false, [&] { return operations.ReadAll(); }},
             {"read all in a batch run", true, [&] { return operations.ReadAll(); }},
             {"write all", false, [&] { return operations.WriteAll(); }},
             {"write all in a batch run", true, [&] { return operations.WriteAll(); }},
             {"compare", false, [&] { return operations.Compare(); }},
             {"read the object", false, [&] { return operations.ReadSelected(&object(0x2007)); }},
             {"write the object", false, [&] { return operations.WriteSelected(&object(0x2007)); }}}) {
        SCOPED_TRACE(name);
        // A batch run logs the same refusal but shows no box; both kinds of run give rcDataErrors.
        run.quiet = quiet;
        run.returnCode = 42;
        log.messages.clear();
        dialogs->shown.clear();
        EXPECT_FALSE(run_());
        EXPECT_EQ(run.returnCode, rcDataErrors);
        EXPECT_EQ(boxTexts(), quiet ? QStringList() : QStringList{refusal});
        ASSERT_NE(log.last(), nullptr);
        EXPECT_EQ(log.last()->text, refusal);
    }
    // Across all seven cases nothing reaches the device, not even a read of another object, so the
    // refusal comes before any request.
    EXPECT_TRUE(requestsSent().isEmpty()) << requestsSent().join(u'\n').toStdString();
    // The objects the file describes are read and written as usual.
    run.quiet = false;
    EXPECT_TRUE(operations.ReadSelected(&object(0x2001)));
    EXPECT_TRUE(operations.WriteSelected(&object(0x2001)));
    // One read and one write of 0x2001 make exactly two requests.
    EXPECT_EQ(requestsSent().size(), 2);
}

// ---- write all and compare -------------------------------------------------------------

TEST_F(DeviceOperationsDevsim, WriteAllThenCompare_FindsFileAndDeviceEqual)
{
    // This device script starts without the file's values, so everything compared afterwards comes
    // from the write.
    startDevice(kBlankDevice);

    ASSERT_TRUE(operations.WriteAll()) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(log.last()->text, QStringLiteral("Все параметры записаны успешно"));
    EXPECT_EQ(run.returnCode, rcSuccess);
    const QStringList sent = requestsSent();
    // Requests for the read-only object 0x2003 or for sub-index 0 of the array 0x2010 must never
    // be written.
    for (const QString &request : sent)
        EXPECT_FALSE(request.startsWith(u"020102032003") || request.startsWith(u"02010203201000"))
            << request.toStdString() << ": a read-only object or sub-index written";
    EXPECT_TRUE(sent.contains(QStringLiteral("020102032004000204D2"))) << "a write-only object is written";
    EXPECT_TRUE(sent.contains(QStringLiteral("02010203210002040026FFFF"))) << sent.join(u'\n').toStdString();

    // Trying the formulas in the emulator changes nothing the device holds.
    dictionary.ArgTable.SetArgumentValue(0, 1);
    dictionary.ArgTable.SetArgumentValue(2, 200);
    log.messages.clear();
    run.returnCode = 42;

    ASSERT_TRUE(operations.Compare()) << log.lines().join(u'\n').toStdString();

    // Each log line is the kind number, the text, a bar and the object text. 4 is a confirmation
    // and 1 is a warning, as the other tests show.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Все параметры в файле и в приборе совпадают | -")});
    EXPECT_EQ(run.returnCode, rcSuccess);
}

TEST_F(DeviceOperationsDevsim, Compare_DifferentValues_WarnWithTheDeviceValueAndKeepTheCode)
{
    startDevice(kBlankDevice);
    ASSERT_TRUE(operations.WriteAll());
    // File values are changed after the write, so exactly these two objects differ from the
    // device.
    object(0x2001).ParameterValue = QStringLiteral("6");
    sub(0x2010, 3).ParameterValue = QStringLiteral("301");
    log.messages.clear();
    run.returnCode = 42;

    // Differences are not a failure. Compare returns true, logs one warning per object with the
    // device's value, and leaves the preset code 42 alone.
    EXPECT_TRUE(operations.Compare());

    ASSERT_EQ(log.messages.size(), 2u) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(log.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(log.messages[0].text, QStringLiteral("Значение в приборе: 5"));
    EXPECT_EQ(log.messages[0].objectText, QStringLiteral("Задержка"));
    EXPECT_EQ(log.messages[0].element, &object(0x2001));
    EXPECT_EQ(log.messages[1].text, QStringLiteral("Значение в приборе: 300"));
    EXPECT_EQ(log.messages[1].objectText, QStringLiteral("Шлейф 3"));
    EXPECT_EQ(log.messages[1].element, &sub(0x2010, 3));
    EXPECT_EQ(run.returnCode, 42);
    EXPECT_EQ(object(0x2001).ParameterValue, QStringLiteral("6")) << "compare leaves the file as it is";
}

TEST_F(DeviceOperationsDevsim, Compare_DifferentTables_GiveCode7AndTheDevicesFormulaTexts)
{
    startDevice(kOtherDevice);
    const QStringList tableBefore = tableTexts(6);

    EXPECT_TRUE(operations.Compare());

    const QStringList lines = log.lines();
    // Different tables are reported first, with code 7. Each formula is then decoded with the
    // device's own table, which is how the constant 7 appears.
    EXPECT_EQ(lines.first(), QStringLiteral("1 Таблицы аргументов в файле и приборе различаются | -"));
    // The device's formula names its own entry 3, the constant 7, not the file's 5.
    EXPECT_TRUE(lines.contains(QStringLiteral("1 Значение в приборе: Дат[3,17].Запыленность < 7 и Пульт.ДЫМ | Формула 2")))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("1 Значение в приборе: 42 | Задержка")));
    EXPECT_EQ(run.returnCode, rcArgumentsError);
    // Compare changes neither the file's formula text nor its table.
    EXPECT_EQ(object(0x2101).ParameterValue, kFormula2);
    EXPECT_EQ(tableTexts(6), tableBefore);
}

// ---- the selected object ---------------------------------------------------------------

TEST_F(DeviceOperationsDevsim, ReadSelected_Unsigned8_StoresTheValueAndKeepsTheTable)
{
    startDevice(kOtherDevice);
    const QStringList tableBefore = tableTexts(6);

    ASSERT_TRUE(operations.ReadSelected(&object(0x2001)));

    // A plain object needs exactly one request, and the value is stored in the hex form it was
    // read in.
    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("0101020320010001")});
    EXPECT_EQ(object(0x2001).ParameterValue, QStringLiteral("0x2A"));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Параметр прочитан успешно | Задержка")});
    EXPECT_EQ(log.last()->element, &object(0x2001));
    EXPECT_EQ(run.returnCode, rcSuccess);
    // The first stage call names the operation: 2 for reading the selected object, 3 for writing
    // it, 0 for reading everything.
    EXPECT_EQ(stages.calls.first(), QStringLiteral("operation 2"));
    // A read without the table leaves it, so formulas can still be shown and compared.
    EXPECT_EQ(tableTexts(6), tableBefore);
}

TEST_F(DeviceOperationsDevsim, ReadSelected_SubIndexAfterAGap_LandsInThatSubIndex)
{
    startDevice(kOtherDevice);
    // Debug mode appends the value read, in parentheses, to the object text of the log line.
    run.debug = true;

    ASSERT_TRUE(operations.ReadSelected(&sub(0x2010, 3)));

    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("0101020320100302")});
    EXPECT_EQ(sub(0x2010, 3).ParameterValue, QStringLiteral("0x0009"));
    // Only sub-index 3 was requested, so sub-index 1 keeps the file's 100.
    EXPECT_EQ(sub(0x2010, 1).ParameterValue, QStringLiteral("100"));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Параметр прочитан успешно | Шлейф 3(0x0009)")});
}

TEST_F(DeviceOperationsDevsim, ReadSelected_ArrayInDebugMode_LogsEveryValueRead)
{
    startDevice(kOtherDevice);
    run.debug = true;

    ASSERT_TRUE(operations.ReadSelected(&object(0x2010)));

    // For an array, debug mode lists each element's value, each followed by a comma, after the
    // array's name.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Параметр прочитан успешно | Шлейфы.        (0x0007,0x0009,)")});
}

TEST_F(DeviceOperationsDevsim, ReadSelected_FormulaOrTable_ReadsTheTableAndEveryFormula)
{
    startDevice(kOtherDevice);
    // Focusing a formula or the table itself both start the same full read of the table and of
    // every formula.
    for (const quint16 focused : {0x2101, 0x2200}) {
        SCOPED_TRACE(focused);
        const qsizetype earlier = requestsSent().size();
        log.messages.clear();

        ASSERT_TRUE(operations.ReadSelected(&object(focused))) << log.lines().join(u'\n').toStdString();

        // Only this round's requests are checked, because the earlier round's requests stay in
        // devsim's list.
        const QStringList sent = requestsSent().mid(earlier);
        // table entries 1 to 6 (the sixth is free and ends it), then 2100.01-02, 2101.01-03
        ASSERT_EQ(sent.size(), 6 + 2 + 3) << sent.join(u'\n').toStdString();
        // sent[5] is the last table entry, sent[6] the first formula element and sent[10] the last
        // one, in the order 6 + 2 + 3.
        EXPECT_EQ(sent[5], QStringLiteral("0101020322000604"));
        EXPECT_EQ(sent[6], QStringLiteral("0101020321000104"));
        EXPECT_EQ(sent[10], QStringLiteral("0101020321010304"));
        EXPECT_EQ(object(0x2100).ParameterValue, QStringLiteral("Дат[3,17].Пожар иск Дат[3,18].Неисправность"));
        EXPECT_EQ(object(0x2101).ParameterValue, QStringLiteral("Дат[3,17].Запыленность < 7 и Пульт.ДЫМ"));
        EXPECT_EQ(tableTexts(6), (QStringList{"03113001", "03123002", "03113801", "00000007", "01000004", "00000000"}));
        for (int entry = 0; entry < 5; ++entry)
            EXPECT_EQ(dictionary.ArgTable.GetArgument(entry).UseCount, 1) << entry;
        // The confirmation names the focused object, not the table or the first formula.
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Параметр прочитан успешно | ") + object(focused).ParameterName});
    }
}

TEST_F(DeviceOperationsDevsim, WriteSelected_SendsThePendingEditOfTheFocusedValue)
{
    startDevice(kBlankDevice);
    // pendingEdit stands for an edit not yet committed in the editor. WriteSelected applies it
    // before sending, so 77 goes out as 4D in the request (77 = 0x4D).
    host.pendingEdit = [this] { object(0x2001).ParameterValue = QStringLiteral("77"); };

    ASSERT_TRUE(operations.WriteSelected(&object(0x2001)));

    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("02010203200100014D")});
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Параметр записан успешно | Задержка")});
    EXPECT_EQ(stages.calls.first(), QStringLiteral("operation 3"));
}

TEST_F(DeviceOperationsDevsim, WriteSelected_SubIndexAndArgumentTable_SendTheirRequests)
{
    startDevice(kBlankDevice);
    // 333 = 0x14D, which is why the first request ends in 014D.
    sub(0x2010, 3).ParameterValue = QStringLiteral("333");

    ASSERT_TRUE(operations.WriteSelected(&sub(0x2010, 3)));
    ASSERT_TRUE(operations.WriteSelected(&object(0x2200)));

    // The table is written entry by entry from the file. Its fourth entry holds the file's 5,
    // where the other device held 7.
    EXPECT_EQ(requestsSent(), (QStringList{"0201020320100302014D", "020102032200010403113001", "020102032200020403123002",
                                           "020102032200030403113801", "020102032200040400000005",
                                           "020102032200050401000004", "020102032200060400000000"}));
}

TEST_F(DeviceOperationsDevsim, WriteSelected_Formula_WritesTheRebuiltTableAndEveryFormula)
{
    startDevice(kBlankDevice);

    ASSERT_TRUE(operations.WriteSelected(&object(0x2100))) << log.lines().join(u'\n').toStdString();

    const QStringList sent = requestsSent();
    // Writing one formula rebuilds and writes the whole table (6 entries), then every element of
    // both formulas, 2 and 3 of them.
    EXPECT_EQ(sent.filter(QStringLiteral("020102032200")).size(), 6);
    EXPECT_EQ(sent.filter(QStringLiteral("020102032100")),
              (QStringList{"020102032100010401000101", "02010203210002040026FFFF"}));
    EXPECT_EQ(sent.filter(QStringLiteral("020102032101")).size(), 3);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("4 Параметр записан успешно | Формула 1")});
}

TEST_F(DeviceOperationsDevsim, WriteSelected_Refusals_SendNothing)
{
    startDevice(kBlankDevice);
    // arrange prepares the case, boxes lists the dialog texts expected, and result and code are
    // the expected return value and return code. A read-only object returns true and keeps code
    // 42: this refusal is not an error.
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        quint16 index;
        bool quiet;
        QStringList boxes;
        bool result;
        int code;
    };
    const std::vector<Case> cases = {
        {"read-only object", [] {}, 0x2003, false, {"Данный параметр доступен только для чтения"}, true, 42},
        {"read-only in a batch run", [] {}, 0x2003, true, {}, true, 42},
        {"invalid value", [this] { host.invalid.insert(&object(0x2001)); }, 0x2001, false, {"Данные содержат ошибки"},
         false, rcDataErrors},
        {"invalid value in a batch run", [this] { host.invalid.insert(&object(0x2001)); }, 0x2001, true, {}, false,
         rcDataErrors},
        // The focused formula is fine, but the table cannot be rebuilt without the other.
        {"another formula does not compile",
         [this] { object(0x2101).ParameterValue = QStringLiteral("Дат[3,17].Запыленность >"); }, 0x2100, false,
         {"Данные содержат ошибки"}, false, rcDataErrors},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The invalid set is cleared so each case carries only its own invalid object. The broken
        // formula 2 from the last case stays, because nothing runs after it.
        host.invalid.clear();
        c.arrange();
        run.quiet = c.quiet;
        run.returnCode = 42;
        dialogs->shown.clear();

        EXPECT_EQ(operations.WriteSelected(&object(c.index)), c.result);

        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(run.returnCode, c.code);
    }
    EXPECT_TRUE(requestsSent().isEmpty());
    // The formula that fails to compile is logged as an error (kind 2) under its own name, even
    // though formula 1 was the one focused.
    EXPECT_TRUE(log.lines().contains(QStringLiteral("2 Синтаксическая ошибка в формуле | Формула 2:")))
        << log.lines().join(u'\n').toStdString();
}

TEST_F(DeviceOperationsDevsim, WriteAll_InvalidValue_IsRefusedWithCode2)
{
    startDevice(kBlankDevice);
    // One invalid sub-index refuses the whole write before any request is made and before the
    // progress window opens.
    host.invalid.insert(&sub(0x2010, 1));

    EXPECT_FALSE(operations.WriteAll());

    EXPECT_EQ(run.returnCode, rcDataErrors);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Данные содержат ошибки")});
    EXPECT_TRUE(requestsSent().isEmpty());
    EXPECT_TRUE(progress.stages.empty()) << "no progress window for a refused write";
}

// ---- one operation at a time, permanent reading ------------------------------------------

TEST_F(DeviceOperationsDevsim, OperationStartedDuringAnotherOnesWait_DoesNothing)
{
    startDevice((QByteArray(kOtherDevice) + "fault 010102032004 * silent\n").constData());
    transfer.Connection->Timeout = 2000;
    bool inner = true;
    whenRequested(QStringLiteral("010102032004"), [&] {
        // The nested ReadSelected starts while read all waits, so it returns false, sends nothing
        // and logs nothing. The cancel then ends the outer read.
        inner = operations.ReadSelected(&object(0x2001));
        *progress.cancelFlag = true;
    });

    EXPECT_FALSE(operations.ReadAll());

    EXPECT_FALSE(inner);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("1 Операция чтения отменена пользователем | -")});
    // The only read of 0x2001 is the one read all made itself.
    EXPECT_EQ(requestsSent().filter(QStringLiteral("010102032001")).size(), 1) << "only read all's own request";
}

TEST_F(DeviceOperationsDevsim, PermanentReading_RepeatsWhileReadsSucceedAndStopsAtTheFirstFailure)
{
    startDevice(kOtherDevice);
    run.quiet = true;
    int reads = 0;
    // The first function is the repeated read. The second reports whether an operation is still
    // running.
    PermanentReading reading(
        [&] {
            ++reads;
            operations.ReadSelected(&object(0x2001));
        },
        [&] { return operations.isRunning(); });
    // The operations get the reading so that, as this test shows, a failed read switches it off.
    operations.setPermanentReading(&reading);
    QList<bool> states;
    QObject::connect(&reading, &PermanentReading::onChanged, [&](bool on) { states << on; });

    reading.setOn(true);
    // waitFor polls until three reads have happened. If it gives up, the message prints both the
    // log and devsim's own log.
    ASSERT_TRUE(waitFor([&] { return reads >= 3; })) << log.lines().join(u'\n').toStdString() << "\n"
                                                      << devsim.logText().toStdString();
    EXPECT_TRUE(reading.isOn());
    EXPECT_EQ(run.returnCode, rcSuccess);
    // Once devsim stops, the next read fails: the code turns to rcTransferError and the reading
    // switches off.
    devsim.stop();
    ASSERT_TRUE(waitFor([&] { return !reading.isOn(); }));

    // One change each way, on when started and off at the failure, with no flapping in between.
    EXPECT_EQ(states, (QList<bool>{true, false}));
    EXPECT_EQ(run.returnCode, rcTransferError);
    const int readsWhenStopped = reads;
    // A fixed wait proves an absence: in two intervals of the reading, no read follows.
    waitFor([] { return false; }, 2 * PermanentReading::kIntervalMs);
    EXPECT_EQ(reads, readsWhenStopped) << "no read after the failure";
}
