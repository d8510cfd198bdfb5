// The parts of the device operations that need no device: decoding replies into a
// dictionary, the rebuild of the argument table, and when permanent reading reads.

#include "OperationsFixture.h"

#include "configurator/PermanentReading.h"
#include "support/WaitFor.h"


namespace {

// Smaller than the node file of OperationsSample.h on purpose: formula 2 spans three
// sub-indices, the table holds four entries, and the two formulas share an operand, so
// that editing them leaves a hole in the table.
const char kNodeFile[] = R"([ManufacturerObjects]
SupportedObjects=8
1=0x2001
2=0x2002
3=0x2003
4=0x2005
5=0x2010
6=0x2100
7=0x2101
8=0x2200
[2001]
ParameterName=Задержка
ObjectType=0x7
DataType=0x0005
AccessType=rw
DefaultValue=5
[2002]
ParameterName=Поправка
ObjectType=0x7
DataType=0x0002
AccessType=rw
DefaultValue=-3
[2003]
ParameterName=Смещение
ObjectType=0x7
DataType=0x0003
AccessType=rw
DefaultValue=1
[2005]
ParameterName=Имя зоны
ObjectType=0x7
DataType=0x0009
AccessType=rw
HighLimit=32
DefaultValue=Зона
[2010]
ParameterName=Шлейфы
ObjectType=0x8
SubNumber=3
[2010sub0]
ParameterName=Число шлейфов
ObjectType=0x7
DataType=0x0005
AccessType=ro
DefaultValue=3
[2010sub1]
ParameterName=Шлейф 1
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=100
[2010sub3]
ParameterName=Шлейф 3
ObjectType=0x7
DataType=0x0006
AccessType=rw
DefaultValue=300
[2100]
ParameterName=Формула 1
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=8
ParameterValue=Пульт.ДЫМ
[2101]
ParameterName=Формула 2
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=12
ParameterValue=Дат[3,17].Пожар или Пульт.ДЫМ
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=16
)";

const QString kHead = QStringLiteral("01010203");

class DeviceOperationsDecode : public OperationsFixture
{
protected:
    void SetUp() override { load(kNodeFile); }

    /// A read reply of the index and sub-index with the data and its length.
    static QString reply(const char *indexSub, const char *data)
    {
        const QString digits = QString::fromLatin1(data);
        return kHead + QLatin1String(indexSub) + QStringLiteral("%1").arg(digits.size() / 2, 2, 16, QLatin1Char('0')).toUpper()
               + digits;
    }
};

} // namespace

TEST_F(DeviceOperationsDecode, PlainReplies_GoToTheirElementOrFailWithAMessage)
{
    const QString delayError = QStringLiteral("Ошибка декодирования параметра | Задержка");
    const QString loopError = QStringLiteral("Ошибка декодирования параметра | Шлейфы \\ Шлейф 3");
    const QString tableError = QStringLiteral("Ошибка декодирования параметра | Аргументы");
    // What a reply may change: the UNSIGNED8 0x2001, the UNSIGNED16 0x2010.03 and the
    // table's first entry; each starts as below, and only the reply's own one changes.
    enum Target { None, Delay, Loop3, Entry1 };
    const QStringList initial = {{}, QStringLiteral("5"), QStringLiteral("300"), QStringLiteral("00000000")};
    const auto stored = [this](Target target) {
        switch (target) {
        case Delay:
            return object(0x2001).ParameterValue;
        case Loop3:
            return sub(0x2010, 3).ParameterValue;
        case Entry1:
            return dictionary.ArgTable.GetArgument(0).Text;
        default:
            return QString();
        }
    };
    struct Case
    {
        const char *name;
        QString reply;
        QString message; ///< "text | object", empty for none
        Target target = None;
        QString value = {}; ///< the target's value afterwards; none: refused
    };
    const std::vector<Case> cases = {
        {"object", reply("200100", "2A"), {}, Delay, QStringLiteral("0x2A")},
        {"sub-index after a gap", reply("201003", "0009"), {}, Loop3, QStringLiteral("0x0009")},
        {"object the dictionary lacks", reply("999900", "2A"), {}},
        {"reply without its length", kHead + QStringLiteral("200100"), {}},
        // the data is the 2n digits that the length n counts; digits after them are none
        {"digits after the data its length counts", kHead + QStringLiteral("200100012A30"), {}, Delay,
         QStringLiteral("0x2A")},
        {"fewer digits than its length counts", kHead + QStringLiteral("2001000200"), delayError, Delay},
        {"sub-index with digits after its data", kHead + QStringLiteral("2010030200090A"), {}, Loop3,
         QStringLiteral("0x0009")},
        {"sub-index whose length says one byte more", kHead + QStringLiteral("201003030009"), loopError, Loop3},
        // an integer's number must fit the object's type, in however many bytes
        {"UNSIGNED8 padded to two bytes", reply("200100", "002A"), {}, Delay, QStringLiteral("0x2A")},
        {"UNSIGNED8 answered with 255 bytes of AB", reply("200100", QByteArray("AB").repeated(255).constData()),
         delayError, Delay},
        // a table entry is 4 bytes
        {"table entry with digits after its 4 bytes", kHead + QStringLiteral("220001040311300100"), {}, Entry1,
         QStringLiteral("03113001")},
        {"table entry whose length says five bytes", kHead + QStringLiteral("2200010503113001"), tableError, Entry1},
        {"table entry of another length", reply("220001", "0311"), tableError, Entry1},
        {"sub-index the object lacks", reply("201002", "0009"), QStringLiteral("Ошибка декодирования параметра | Шлейфы")},
        {"table entry beyond the table", reply("220005", "03113001"), tableError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        object(0x2001).ParameterValue = initial[Delay];
        sub(0x2010, 3).ParameterValue = initial[Loop3];
        dictionary.ArgTable.SetArgumentText(0, initial[Entry1]);

        EXPECT_EQ(operations.DecodeReply(dictionary, c.reply), !c.value.isEmpty());

        if (c.message.isEmpty()) {
            EXPECT_TRUE(log.messages.empty()) << log.lines().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(log.messages.size(), 1u);
            EXPECT_EQ(log.last()->kind, MessageKind::Error);
            EXPECT_EQ(log.last()->text + QStringLiteral(" | ") + log.last()->objectText, c.message);
        }
        for (const Target target : {Delay, Loop3, Entry1})
            EXPECT_EQ(stored(target), target == c.target && !c.value.isEmpty() ? c.value : initial[target]) << target;
    }
    EXPECT_EQ(sub(0x2010, 1).ParameterValue, QStringLiteral("100"));
}

// The link does not check a reply's checksum, so a length field hit on the line shows
// only as a count that disagrees with the digits. Digits after the counted data are
// ignored when the reply is whole without them: it counts what the request asked (the
// object's size, 4 for a formula sub-index or table entry), or its data closes itself.
// A shorter count with digits after it was read as a shorter value, without a word.
TEST_F(DeviceOperationsDecode, ReplyCountingLessThanAskedWithDigitsAfter_IsRefusedUnlessItClosesItself)
{
    struct Row
    {
        const char *name;
        quint16 index;      ///< the object asked: its size, or 4 for a formula or table
        const char *reply;  ///< index, sub-index, length, data and what follows, blanks apart
        QString read;       ///< what the object holds afterwards; empty: refused
        bool sectionEnd = false;
        const char *earlier = nullptr; ///< a reply decoded first, when the row's continues it
    };
    const std::vector<Row> rows = {
        // UNSIGNED8, asked 01
        {"UNSIGNED8 answered 01 2A", 0x2001, "2001 00 01 2A", "42"},
        {"UNSIGNED8 answered 01 2A then 00: digits after a whole count", 0x2001, "2001 00 01 2A 00", "42"},
        {"UNSIGNED8 answered 02 002A", 0x2001, "2001 00 02 002A", "42"},
        {"UNSIGNED8 answered 02 0080 (padded)", 0x2001, "2001 00 02 0080", "128"},
        {"UNSIGNED8 answered 02 FF80: does not fit", 0x2001, "2001 00 02 FF80", {}},
        {"UNSIGNED8 answered 00 then 2A", 0x2001, "2001 00 00 2A", {}},
        // INTEGER16, asked 02
        {"INTEGER16 answered 01 11: the number the device sent", 0x2003, "2003 00 01 11", "17"},
        {"INTEGER16 answered 01 11 then 11", 0x2003, "2003 00 01 11 11", {}},
        // INTEGER8, asked 01
        {"INTEGER8 answered 02 FF80", 0x2002, "2002 00 02 FF80", "-128"},
        {"INTEGER8 answered 02 FF7F", 0x2002, "2002 00 02 FF7F", {}},
        // a formula sub-index, asked 04
        {"formula sub-index answered 04 007C007E", 0x2101, "2101 01 04 007C007E", "007C 007E"},
        {"formula sub-index answered 02 FFFF then 0000, after A and не", 0x2101, "2101 02 02 FFFF 0000",
         "0100 007E FFFF", true, "2101 01 04 0100007E"},
        {"formula sub-index answered 02 007C then 007E", 0x2101, "2101 01 02 007C 007E", {}},
        {"formula sub-index answered 02 007C then FFFF: the end token is not counted", 0x2101,
         "2101 01 02 007C FFFF", {}},
        {"formula sub-index answered 02 007C: the device sent one token", 0x2101, "2101 01 02 007C", "007C"},
        // an argument-table entry, asked 04
        {"table entry answered 04 00000000 then 00", 0x2200, "2200 01 04 00000000 00", "00000000", true},
        {"table entry answered 02 0000 then 0000", 0x2200, "2200 01 02 0000 0000", {}},
        // a VISIBLE_STRING of 32 bytes, asked 20
        {"string answered 06 414243444500 then 0000: closed by its 00", 0x2005, "2005 00 06 414243444500 0000",
         "ABCDE"},
        {"string answered 03 414243 then 4445", 0x2005, "2005 00 03 414243 4445", {}},
        {"string answered 03 414243: the device sent three letters", 0x2005, "2005 00 03 414243", "ABC"},
    };
    const auto readBack = [this](quint16 index) {
        const TIndex &asked = object(index);
        if (asked.DataType == 0xA0)
            return dictionary.ArgTable.GetArgument(0).Text;
        if (asked.DataType != 0xF0)
            return asked.FormatValue(asked.ParameterValue);
        QStringList tokens;
        for (const quint16 token : asked.Tokens)
            tokens << QStringLiteral("%1").arg(token, 4, 16, QLatin1Char('0')).toUpper();
        return tokens.join(u' ');
    };
    std::map<quint16, QString> initial;
    for (const quint16 index : {0x2001, 0x2002, 0x2003, 0x2005})
        initial[index] = object(index).ParameterValue;
    dictionary.ArgTable.SetArgumentText(0, QStringLiteral("03113001"));

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto &[index, value] : initial)
            object(index).ParameterValue = value;
        dictionary.ArgTable.SetArgumentText(0, QStringLiteral("03113001"));
        TIndex &formula = object(0x2101);
        formula.Tokens.clear();
        formula.Changed = false;
        const auto replyText = [](const char *parts) { return kHead + QString::fromLatin1(parts).remove(u' '); };
        if (row.earlier) {
            ASSERT_TRUE(operations.DecodeReply(dictionary, replyText(row.earlier)));
        }
        const QString before = readBack(row.index);
        log.messages.clear();
        const QString text = replyText(row.reply);

        EXPECT_EQ(operations.DecodeReply(dictionary, text), !row.read.isEmpty()) << log.lines().join(u'\n').toStdString();
        EXPECT_EQ(transfer.IsSectionEnd(text), row.sectionEnd);

        if (!row.read.isEmpty()) {
            EXPECT_EQ(readBack(row.index), row.read);
            EXPECT_TRUE(log.messages.empty()) << log.lines().join(u'\n').toStdString();
            continue;
        }
        const QString refusal = row.index == 0x2101 ? QStringLiteral("Нарушение целостности формулы при передаче")
                                                    : QStringLiteral("Ошибка декодирования параметра");
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("2 ") + refusal + QStringLiteral(" | ")
                                           + object(row.index).ParameterName});
        EXPECT_EQ(readBack(row.index), before);
    }
}

TEST_F(DeviceOperationsDecode, ValueThatDoesNotFit_NamesObjectAndSubIndex)
{
    EXPECT_FALSE(operations.DecodeReply(dictionary, kHead + QStringLiteral("20100302G009")));

    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.last()->objectText, QStringLiteral("Шлейфы \\ Шлейф 3"));
    EXPECT_EQ(log.last()->element, &sub(0x2010, 3));
}

TEST_F(DeviceOperationsDecode, Formulas_AreRebuiltOverTheTableReadBeforeThem)
{
    struct Case
    {
        const char *name;
        QStringList replies; ///< after the table's: A at entry 0, C at entry 1
        quint16 index;
        QList<quint16> tokens;
        QString text;
    };
    const std::vector<Case> cases = {
        {"end token in the second of three sub-indices", {reply("210101", "01000101"), reply("210102", "007CFFFF")},
         0x2101, {0x100, 0x101, '|', 0xFFFF}, QStringLiteral("Дат[3,17].Пожар или Пульт.ДЫМ")},
        {"formula that fills its object: both tokens of the last sub-index count",
         {reply("210001", "01000101"), reply("210002", "007CFFFF")}, 0x2100, {0x100, 0x101, '|', 0xFFFF},
         QStringLiteral("Дат[3,17].Пожар или Пульт.ДЫМ")},
        {"digits after the two tokens its length counts are no third one",
         {kHead + QStringLiteral("2101010401000101007E"), reply("210102", "007CFFFF")}, 0x2101,
         {0x100, 0x101, '|', 0xFFFF}, QStringLiteral("Дат[3,17].Пожар или Пульт.ДЫМ")},
        {"last sub-index without an end token ends it all the same",
         {reply("210001", "0100007E"), reply("210002", "01010026")}, 0x2100, {0x100, '~', 0x101, '&', 0xFFFF},
         QStringLiteral("не Дат[3,17].Пожар и Пульт.ДЫМ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        const QStringList replies =
            QStringList{reply("220001", "03113001"), reply("220002", "01000004"), reply("220003", "00000000")} + c.replies;

        EXPECT_TRUE(operations.DecodeReplies(dictionary, replies)) << log.lines().join(u'\n').toStdString();

        const TIndex &formula = object(c.index);
        EXPECT_EQ(formula.Tokens, c.tokens);
        EXPECT_FALSE(formula.Changed);
        EXPECT_EQ(formula.ParameterValue, c.text);
        EXPECT_EQ(dictionary.ArgTable.GetArgument(0).Text, QStringLiteral("03113001"));
        EXPECT_EQ(dictionary.ArgTable.GetArgument(0).UseCount, 1);
        EXPECT_EQ(dictionary.ArgTable.GetArgument(1).UseCount, 1);
    }
}

TEST_F(DeviceOperationsDecode, FormulaReplies_OutsideAReceptionOrDamaged)
{
    // A sub-index that no reception started at sub-index 1 is ignored.
    const QList<quint16> before = object(0x2101).Tokens;
    EXPECT_TRUE(operations.DecodeReply(dictionary, reply("210102", "007CFFFF")));
    EXPECT_EQ(object(0x2101).Tokens, before);

    // A sub-index holds two tokens: more would overflow the object, part of one is none.
    const std::pair<const char *, QString> damaged[] = {
        {"a token that is not hex", kHead + QStringLiteral("2101010401X00101")},
        {"three tokens in one sub-index", reply("210101", "010001010026")},
        {"part of a token", reply("210101", "0100FF")},
        {"fewer digits than its length counts", kHead + QStringLiteral("2101010501000101")},
    };
    for (const auto &[name, text] : damaged) {
        SCOPED_TRACE(name);
        log.messages.clear();
        EXPECT_FALSE(operations.DecodeReply(dictionary, text));
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("2 Нарушение целостности формулы при передаче | Формула 2")});
        EXPECT_TRUE(object(0x2101).Changed) << "a reception cut short stays marked";
    }
}

// A refused reply of one formula sub-index did not end the formula's reception: its
// later sub-indices were still taken, and the tokens on both sides of the gap became
// the formula's text, a valid-looking formula neither on the device nor in the file.
// Formula 2 on the device: [A B][или C][или end], over the table A, B, C.
TEST_F(DeviceOperationsDecode, FormulaReceptionWithARefusedReply_KeepsTheTextItHad)
{
    const QString fileText1 = object(0x2100).ParameterValue;
    const QString fileText2 = object(0x2101).ParameterValue;
    const QString deviceText2 = QStringLiteral("Дат[3,17].Пожар или Дат[3,18].Неисправность или Пульт.ДЫМ");
    const QStringList table = {reply("220001", "03113001"), reply("220002", "03123002"), reply("220003", "01000004")};
    const QStringList whole = {reply("210101", "01000101"), reply("210102", "007C0102"), reply("210103", "007CFFFF")};
    const QString damaged = QStringLiteral("2 Нарушение целостности формулы при передаче | Формула 2");
    struct Row
    {
        const char *name;
        std::vector<QStringList> reads; ///< the replies of each read after the table's, in order
        QString text2;                  ///< formula 2 after the last read
        QStringList messages = {};      ///< of the last read; none: it decoded
        bool formula1Damaged = false;   ///< formula 1's reception was refused; it keeps the file's text
    };
    const std::vector<Row> rows = {
        {"every sub-index whole, end token in the last one asked", {whole}, deviceText2},
        {"end token in a middle sub-index, the later ones not asked",
         {{reply("210101", "01000101"), reply("210102", "007CFFFF")}},
         QStringLiteral("Дат[3,17].Пожар или Дат[3,18].Неисправность")},
        {"the last sub-index without an end token: the object is full",
         {{reply("210101", "01000101"), reply("210102", "007C0102"), reply("210103", "007E0026")}},
         QStringLiteral("( Дат[3,17].Пожар или Дат[3,18].Неисправность ) и не Пульт.ДЫМ")},
        // damaged
        {"sub-index 2 counts 02 with 4 bytes after it",
         {{whole[0], kHead + QStringLiteral("21010202007C0102"), whole[2]}}, fileText2, {damaged}},
        {"sub-index 1 counts 02 with 4 bytes after it",
         {{kHead + QStringLiteral("2101010201000101"), whole[1], whole[2]}}, fileText2, {damaged}},
        {"sub-index 2 not hex", {{whole[0], kHead + QStringLiteral("21010204007X0102"), whole[2]}}, fileText2,
         {damaged}},
        {"sub-index 2 part of a token", {{whole[0], reply("210102", "007C01"), whole[2]}}, fileText2, {damaged}},
        // what a refusal leaves alone
        {"a damaged formula, then another formula later in the same read",
         {QStringList{kHead + QStringLiteral("2100010201000101"), reply("210002", "007CFFFF")} + whole},
         deviceText2,
         {QStringLiteral("2 Нарушение целостности формулы при передаче | Формула 1")},
         true},
        {"the damaged formula received again from sub-index 1 in the same read",
         {QStringList{whole[0], reply("210102", "007C01"), whole[2]} + whole}, deviceText2, {damaged}},
        {"the damaged formula read again over a sound line",
         {{whole[0], reply("210102", "007C01"), whole[2]}, whole}, deviceText2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (const quint16 index : {0x2100, 0x2101})
            object(index).Changed = false;
        object(0x2100).ParameterValue = fileText1;
        object(0x2101).ParameterValue = fileText2;
        bool decoded = false;
        for (const QStringList &read : row.reads) {
            log.messages.clear();
            decoded = operations.DecodeReplies(dictionary, table + read);
        }

        EXPECT_EQ(decoded, row.messages.isEmpty());
        EXPECT_EQ(log.lines(), row.messages);
        EXPECT_EQ(object(0x2101).ParameterValue, row.text2);
        EXPECT_EQ(object(0x2100).ParameterValue, fileText1);
        // A reception cut short stays marked, so the checks compile the kept text.
        EXPECT_EQ(object(0x2101).Changed, row.text2 == fileText2);
        EXPECT_EQ(object(0x2100).Changed, row.formula1Damaged);
        EXPECT_EQ(dictionary.ArgTable.GetArgument(2).Text, QStringLiteral("01000004")) << "the table is the device's";
    }
}

TEST_F(DeviceOperationsDecode, RebuildArgTable_HoldsExactlyTheOperandsOfEveryFormula)
{
    // Editing leaves the table with a hole where the dropped operand was.
    object(0x2100).Changed = true;
    ASSERT_TRUE(check.Compile(object(0x2100), QStringLiteral("Дат[3,18].Неисправность"), false).ok);
    object(0x2101).Changed = true;
    ASSERT_TRUE(check.Compile(object(0x2101), QStringLiteral("Дат[3,17].Пожар"), false).ok);
    ASSERT_EQ(dictionary.ArgTable.GetArgument(1).Text, QStringLiteral("00000000"));
    ASSERT_EQ(dictionary.ArgTable.GetArgument(2).Text, QStringLiteral("03123002"));

    EXPECT_TRUE(operations.RebuildArgTable());

    EXPECT_EQ(dictionary.ArgTable.GetArgument(0).Text, QStringLiteral("03123002"));
    EXPECT_EQ(dictionary.ArgTable.GetArgument(1).Text, QStringLiteral("03113001"));
    EXPECT_EQ(dictionary.ArgTable.GetArgument(2).Text, QStringLiteral("00000000"));
    EXPECT_EQ(object(0x2100).Tokens, (QList<quint16>{0x100, 0xFFFF}));
    EXPECT_EQ(object(0x2101).Tokens, (QList<quint16>{0x101, 0xFFFF}));
    EXPECT_EQ(host.states[&object(0x2101)], NodeState::Valid);

    log.messages.clear();
    object(0x2100).ParameterValue = QStringLiteral("Пульт.ДЫМ и");
    EXPECT_FALSE(operations.RebuildArgTable());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("2 Синтаксическая ошибка в формуле | Формула 1:")});
    EXPECT_EQ(host.states[&object(0x2100)], NodeState::Invalid);
    EXPECT_EQ(dictionary.ArgTable.GetArgument(0).Text, QStringLiteral("03113001")) << "the others compile all the same";
}

TEST(PermanentReading, TickWhileAnOperationRuns_ReadsNothing)
{
    int reads = 0;
    int ticks = 0;
    bool busy = true;
    PermanentReading reading([&] { ++reads; }, [&] { ++ticks; return busy; });
    reading.setOn(true);

    // Each tick asks whether an operation runs; two ticks while one does.
    ASSERT_TRUE(waitFor([&] { return ticks >= 2; }));
    EXPECT_EQ(reads, 0);

    busy = false;
    waitFor([&] { return reads > 0; });
    EXPECT_GE(reads, 1);
    reading.setOn(false);
}
