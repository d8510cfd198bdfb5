// Request texts of the request layer and the value encoding, without a device.

#include "dictionary/TDataTransfer.h"

#include "support/FakeSerialPort.h"
#include "RequestTestSupport.h"
#include "platform/serial/SerialCapture.h"
#include "platform/SystemError.h"
#include "dictionary/DictionaryReader.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace requesttest;
using tunexa::TDataTransfer;

namespace {

const QString kBreak = QStringLiteral("Section Break");

/// A request layer at controller 1, bus 2, node 3 over a dictionary of its own.
class TDataTransferTest : public ::testing::Test
{
protected:
    TDataTransferTest()
    {
        transfer.Controller = 1;
        transfer.Bus = 2;
        transfer.Node = 3;
    }

    QStringList readRequests(const TElement *element) const
    {
        QStringList list;
        transfer.AddReadRequests(element, list);
        return list;
    }
    QStringList writeRequests(const TElement *element) const
    {
        QStringList list;
        transfer.AddWriteRequests(element, list);
        return list;
    }
    /// An array 0x2006: sub-index 0 (the count, read-only) and the given sub-indices.
    TIndex *addArray(std::initializer_list<int> subIndices)
    {
        TIndex *array = addObject(dictionary, 0x2006, 0);
        array->ObjectType = ARRAY;
        addSub(*array, 0, UNSIGNED8, QStringLiteral("3"), RO);
        for (const int subIndex : subIndices)
            addSub(*array, quint8(subIndex), UNSIGNED16, QString::number(subIndex * 100));
        return array;
    }
    TSub *sub(TIndex *object, int subIndex) const
    {
        for (const auto &each : object->Subs)
            if (each->SubIndex == subIndex)
                return each.get();
        return nullptr;
    }

    FakeSerialPort port;
    SerialCapture capture{&port};
    TDictionary dictionary;
    TDataTransfer transfer{&capture, &dictionary};
};

/// The message of the SystemError that the call throws, or a note that it threw none.
template<typename Call>
QString errorOf(Call call)
{
    try {
        call();
    } catch (const SystemError &error) {
        return error.text();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST_F(TDataTransferTest, ReadRequests_OneElementEach)
{
    TIndex *formula = addObject(dictionary, 0x2100, FORMULA, QString(), QStringLiteral("12"));
    TIndex *hiddenGap = addArray({1, 2, 3, 5});
    sub(hiddenGap, 2)->Hidden = true;
    const struct
    {
        const char *name;
        const TElement *element;
        QStringList expected;
    } rows[] = {
        {"UNSIGNED16 object", addObject(dictionary, 0x2005, UNSIGNED16), {"0101020320050002"}},
        {"string asks its limit", addObject(dictionary, 0x2007, VISIBLE_STRING, {}, QStringLiteral("32")),
         {"0101020320070020"}},
        {"REAL32 object", addObject(dictionary, 0x2008, REAL32), {"0101020320080004"}},
        // sub-index 0 is the count and never asked; hidden ones are not asked; the
        // device's sub-index numbers are sent, not list positions
        {"array with a hidden sub-index and a gap", hiddenGap,
         {"0101020320060102", "0101020320060302", "0101020320060502"}},
        {"a sub-index alone", sub(hiddenGap, 5), {"0101020320060502"}},
        {"formula of 12 bytes: 3 sub-indices of 4 bytes", formula,
         {"0101020321000104", "0101020321000204", "0101020321000304", kBreak}},
        {"argument table object", addObject(dictionary, 0x2200, ARGTABLE), {}},
        {"no element", nullptr, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readRequests(row.element), row.expected);
    }
}

TEST_F(TDataTransferTest, ReadOfStringOver255Bytes_IsRefused)
{
    // The length field has two digits: 300 would go out as "12C" and shift the request.
    const TIndex *text = addObject(dictionary, 0x2007, VISIBLE_STRING, {}, QStringLiteral("300"));
    const QString error = errorOf([&] { readRequests(text); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Объект 0x2007: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("300"))) << error.toStdString();
}

// What a device file must say of an element before it is exchanged. An object listed
// without its section loads with its defaults: no object code, no data type, no size;
// a read asked it for nothing and a write sent it a zero-byte value. A variable without
// a data type did the same, and a formula without a size (HighLimit empty or no number)
// was read as the line "Section Break" alone: nothing asked, success reported.
TEST_F(TDataTransferTest, ElementTheFileDoesNotDescribe_IsRefusedNamingIt)
{
    const QString file = QStringLiteral("[ManufacturerObjects]\nSupportedObjects=14\n"
                                        "1=0x2001\n2=0x2002\n3=0x2007\n4=0x2008\n5=0x2009\n6=0x200A\n7=0x200B\n"
                                        "8=0x200C\n9=0x200D\n10=0x200E\n11=0x200F\n12=0x2010\n13=0x2011\n14=0x2012\n"
                                        "[2001]\nDataType=0x0005\nDefaultValue=5\n"
                                        "[2002]\nObjectType=0x8\nSubNumber=2\n"
                                        "[2002sub0]\nDataType=0x0005\nAccessType=ro\nDefaultValue=1\n"
                                        "[2002sub1]\nDataType=0x0006\nDefaultValue=7\n"
                                        "[2008]\nParameterName=Резерв\n"
                                        "[2009]\nObjectType=0x7\nDataType=0x0006\nDefaultValue=9\n"
                                        "[200A]\nObjectType=0x7\nDataType=0x00F0\nHighLimit=64\n"
                                        "[200B]\nObjectType=0x7\nDataType=0x00F0\nHighLimit=30\n"
                                        "[200C]\nParameterName=Формула\nObjectType=0x7\nDataType=0x00F0\n"
                                        "[200D]\nObjectType=0x7\nDataType=0x00F0\nHighLimit=много\n"
                                        "[200E]\nObjectType=0x7\nDataType=0x00F0\nHighLimit=0\n"
                                        "[200F]\nParameterName=Порог\nObjectType=0x7\nDefaultValue=5\n"
                                        "[2010]\nObjectType=0x7\nDataType=0x0009\nDefaultValue=AB\n"
                                        "[2011]\nObjectType=0x8\nSubNumber=2\n"
                                        "[2011sub0]\nDataType=0x0005\nAccessType=ro\nDefaultValue=1\n"
                                        "[2011sub1]\nParameterName=Шлейф\nObjectType=0x7\nDefaultValue=7\n"
                                        "[2012]\nDataType=0x00F0\n");
    const auto formulaReads = [](const char *index, int subIndices) {
        QStringList reads;
        for (int sub = 1; sub <= subIndices; ++sub)
            reads << QStringLiteral("01010203") + QLatin1String(index) + NumberText::hexText(quint64(sub), 2) + QStringLiteral("04");
        return reads << kBreak;
    };
    const QString noExchange = QStringLiteral(", обмен с прибором невозможен");
    const struct
    {
        const char *name;
        quint16 index;
        QStringList reads;
        QStringList writes;
        QString refusal;
    } rows[] = {
        // the neighbours a device file may well hold
        {"no object code, as CiA 306 allows for a variable", 0x2001, {"0101020320010001"}, {"020102032001000105"}, {}},
        {"an array: its sub-indices carry the types", 0x2002, {"0101020320020102"}, {"02010203200201020007"}, {}},
        {"a variable", 0x2009, {"0101020320090002"}, {"02010203200900020009"}, {}},
        {"a formula of 64 bytes", 0x200A, formulaReads("200A", 16), {}, {}},
        {"a formula of 30 bytes", 0x200B, formulaReads("200B", 8), {}, {}},
        {"a string whose HighLimit is empty asks 00 bytes", 0x2010, {"0101020320100000"}, {"0201020320100003414200"},
         {}},
        // what the file does not describe
        {"listed without a section", 0x2007, {}, {},
         QStringLiteral("Объект 0x2007: в файле прибора нет его описания (ни типа объекта, ни типа данных)")},
        {"a section without object code or data type", 0x2008, {}, {},
         QStringLiteral("Объект 0x2008 «Резерв»: в файле прибора нет его описания (ни типа объекта, ни типа данных)")},
        {"a formula without HighLimit", 0x200C, {}, {},
         QStringLiteral("Объект 0x200C «Формула»: в файле прибора не указан размер формулы (HighLimit «»)")},
        {"a formula whose HighLimit is no number", 0x200D, {}, {},
         QStringLiteral("Объект 0x200D: в файле прибора не указан размер формулы (HighLimit «много»)")},
        {"a formula of 0 bytes", 0x200E, {}, {},
         QStringLiteral("Объект 0x200E: в файле прибора не указан размер формулы (HighLimit «0»)")},
        {"a formula without object code or HighLimit", 0x2012, {}, {},
         QStringLiteral("Объект 0x2012: в файле прибора не указан размер формулы (HighLimit «»)")},
        {"a variable without a data type", 0x200F, {}, {},
         QStringLiteral("Объект 0x200F «Порог»: в файле прибора не указан тип данных (DataType)")},
        {"an array whose sub-index has no data type", 0x2011, {}, {},
         QStringLiteral("Объект 0x2011, субиндекс 1 «Шлейф»: в файле прибора не указан тип данных (DataType)")},
    };
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("node.dcf"));
    for (const char *pass : {"as read", "after a save and a new read"}) {
        SCOPED_TRACE(pass);
        TDictionary &read = dictionary;
        if (QFileInfo::exists(saved))
            ASSERT_TRUE(read.LoadFromFile(saved));
        else
            ASSERT_TRUE(DictionaryReader::readText(file, read));
        for (const auto &row : rows) {
            SCOPED_TRACE(row.name);
            const TIndex *object = read.FindIndex(row.index);
            ASSERT_NE(object, nullptr);
            if (row.refusal.isEmpty()) {
                EXPECT_EQ(readRequests(object), row.reads);
                EXPECT_EQ(writeRequests(object), row.writes);
                continue;
            }
            EXPECT_EQ(errorOf([&] { readRequests(object); }), row.refusal + noExchange);
            EXPECT_EQ(errorOf([&] { writeRequests(object); }), row.refusal + noExchange);
            QStringList list{QStringLiteral("01010203200100010")};
            EXPECT_THROW(transfer.AddWriteRequests(object, list), SystemError);
            EXPECT_THROW(transfer.AddReadRequests(object, list), SystemError);
            EXPECT_EQ(list.size(), 1) << "a refused object adds nothing";
        }
        // A save writes each object's section as it holds it; the faults stay.
        read.SaveToFile(saved);
    }
}

TEST_F(TDataTransferTest, WriteRequests_OneElementEach)
{
    TIndex *array = addArray({1, 2, 3, 5});
    sub(array, 2)->AccessType = RO;
    sub(array, 3)->Hidden = true;
    TIndex *formula = addObject(dictionary, 0x2100, FORMULA, QString(), QStringLiteral("12"));
    formula->Tokens = {0x100, 0x101, 0xFFFF};
    TIndex *evenFormula = addObject(dictionary, 0x2101, FORMULA, QString(), QStringLiteral("8"));
    evenFormula->Tokens = {0x100, 0x7E, 0x101, 0xFFFF};
    const struct
    {
        const char *name;
        const TElement *element;
        QStringList expected;
    } rows[] = {
        {"UNSIGNED8 10", addObject(dictionary, 0x2001, UNSIGNED8, QStringLiteral("10")), {"02010203200100010A"}},
        {"VISIBLE_STRING AB", addObject(dictionary, 0x2002, VISIBLE_STRING, QStringLiteral("AB")),
         {"0201020320020003414200"}},
        // read-only, hidden and the count are not written; numbers, not positions
        {"array", array, {"02010203200601020064", "020102032006050201F4"}},
        {"three tokens: a pair, then the end token alone", formula,
         {"020102032100010401000101", "0201020321000202FFFF"}},
        {"four tokens: two pairs", evenFormula,
         {"02010203210101040100007E", "02010203210102040101FFFF"}},
        {"argument table object", addObject(dictionary, 0x2200, ARGTABLE), {}},
        {"no element", nullptr, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(writeRequests(row.element), row.expected);
    }
}

TEST_F(TDataTransferTest, FormulaLongerThanADeviceReadBrings_IsRefused)
{
    // 254 sub-indices of two tokens can be read back; a 255th would be lost.
    TIndex *formula = addObject(dictionary, 0x2100, FORMULA, QString(), QStringLiteral("1016"));
    formula->Tokens = QList<quint16>(508, 0x100);
    EXPECT_EQ(writeRequests(formula).size(), 254);
    formula->Tokens.append(0xFFFF);
    const QString error = errorOf([&] { writeRequests(formula); });
    EXPECT_TRUE(error.contains(QStringLiteral("509"))) << error.toStdString();
}

TEST_F(TDataTransferTest, ArgTableRequests_EndAtTheFirstFreeEntry)
{
    TArgTable table;
    table.IndexNumber = 0x2200;
    table.SetSize(16);
    int entry = 0;
    ASSERT_TRUE(table.AddArgument(QStringLiteral("0A01001F"), entry));
    ASSERT_TRUE(table.AddArgument(QStringLiteral("0B02180A"), entry));

    QStringList reads;
    transfer.AddArgTableReadRequests(table, reads);
    EXPECT_EQ(reads, QStringList({"0101020322000104", "0101020322000204", "0101020322000304", "0101020322000404", kBreak}));

    QStringList writes;
    transfer.AddArgTableWriteRequests(table, writes);
    EXPECT_EQ(writes, QStringList({"02010203220001040A01001F", "02010203220002040B02180A", "020102032200030400000000"}));

    // the constant 0 after every other entry in use ends the table itself
    ASSERT_TRUE(table.AddArgument(QStringLiteral("00000000"), entry));
    ASSERT_EQ(entry, 2);
    writes.clear();
    transfer.AddArgTableWriteRequests(table, writes);
    EXPECT_EQ(writes.size(), 3);
    EXPECT_EQ(writes.last(), QStringLiteral("020102032200030400000000"));

    // a full table has no end marker: every entry goes out
    ASSERT_TRUE(table.AddArgument(QStringLiteral("0C030001"), entry));
    ASSERT_EQ(entry, 3);
    table.SetArgumentText(2, QStringLiteral("0D000002"));
    writes.clear();
    transfer.AddArgTableWriteRequests(table, writes);
    EXPECT_EQ(writes.size(), 4);
    EXPECT_EQ(writes.last(), QStringLiteral("02010203220004040C030001"));
}

TEST_F(TDataTransferTest, ArgTableWithAnEntryInUseAfterTheConstantZero_IsRefused)
{
    // "X > 0 и Y" with its operands in formula order: the device would end the
    // table at the 0 and Y would be lost.
    TArgTable table;
    table.IndexNumber = 0x2200;
    int entry = 0;
    for (const char *code : {"0A01001F", "00000000", "0B02180A"})
        ASSERT_TRUE(table.AddArgument(QLatin1String(code), entry));
    QStringList writes;
    const QString error = errorOf([&] { transfer.AddArgTableWriteRequests(table, writes); });
    EXPECT_TRUE(error.contains(QStringLiteral("0B02180A"))) << error.toStdString();
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(TDataTransferTest, EncodeValue_LengthAndData)
{
    const struct
    {
        quint8 dataType;
        const char *value;
        const char *expected;
    } rows[] = {
        // integers: Size bytes, two's complement
        {UNSIGNED8, "10", "010A"},
        {UNSIGNED8, "0x2A", "012A"},
        {UNSIGNED8, "$ff", "01FF"},
        {BOOLEAN, "1", "0101"},
        {INTEGER8, "-1", "01FF"},
        {INTEGER8, "-128", "0180"},
        {INTEGER16, "-2", "02FFFE"},
        {INTEGER24, "-8388608", "03800000"},
        {UNSIGNED32, "4294967295", "04FFFFFFFF"},
        {INTEGER64, "-1", "08FFFFFFFFFFFFFFFF"},
        // strings: Windows-1251 codes and a closing 00
        {VISIBLE_STRING, "AB", "03414200"},
        {VISIBLE_STRING, "", "0100"},
        {VISIBLE_STRING, "Зал 1", "06C7E0EB203100"},
        // octets: the length counts bytes, not digits
        {OCTET_STRING, "0A0b0C", "030A0B0C"},
        // raw: exactly Size bytes, sent in upper case
        {REAL32, "3fc00000", "043FC00000"},
        {DOMAIN_TYPE, "0001020304050607", "080001020304050607"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        const TIndex *object = addObject(dictionary, 0x2001, row.dataType, QString::fromUtf8(row.value));
        EXPECT_EQ(transfer.EncodeValue(object), QLatin1String(row.expected));
    }
}

TEST_F(TDataTransferTest, EncodeValueThatCannotBeSent_IsRefusedNamingTheObject)
{
    const struct
    {
        const char *name;
        quint8 dataType;
        QString value;
        const char *message;
    } rows[] = {
        {"no integer", UNSIGNED8, QStringLiteral("abc"), "значение «abc» не является целым числом"},
        {"above one byte", UNSIGNED8, QStringLiteral("256"), "значение 256 не помещается в 1 байт"},
        {"below one byte", INTEGER8, QStringLiteral("-129"), "значение -129 не помещается в 1 байт"},
        {"a decimal in a REAL32", REAL32, QStringLiteral("5.2"), "значение «5.2» должно состоять из 8 шестнадцатеричных цифр"},
        {"a short REAL32", REAL32, QStringLiteral("3F80"), "значение «3F80» должно состоять из 8 шестнадцатеричных цифр"},
        {"an odd octet string", OCTET_STRING, QStringLiteral("ABC"), "значение «ABC» должно состоять из пар шестнадцатеричных цифр"},
        {"255 characters and the closing 00", VISIBLE_STRING, QString(255, QLatin1Char('A')), "длина 256 байт больше 255, которые может передать запрос"},
        {"a character outside Windows-1251", VISIBLE_STRING, QStringLiteral("中"), "строка содержит символы вне кодировки Windows-1251"},
    };
    TIndex *array = addArray({1});
    TSub *element = sub(array, 1);
    element->ParameterName = QStringLiteral("Задержка");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        describe(*element, VAR, row.dataType, QString(), row.value);
        EXPECT_EQ(errorOf([&] { transfer.EncodeValue(element); }),
                  QStringLiteral("Объект 0x2006, субиндекс 1 «Задержка»: ") + QString::fromUtf8(row.message));
    }
    // and the refusal leaves the write builder of the array that holds it, adding
    // not even the requests of the array's sound sub-indices
    describe(*element, VAR, UNSIGNED8, QString(), QStringLiteral("7"));
    addSub(*array, 2, UNSIGNED8, QStringLiteral("abc"));
    QStringList list{QStringLiteral("earlier request")};
    EXPECT_NE(errorOf([&] { transfer.AddWriteRequests(array, list); }), QStringLiteral("(no error)"));
    EXPECT_EQ(list, QStringList{QStringLiteral("earlier request")});
}

TEST_F(TDataTransferTest, DecodeValue_StoresWhatEncodesBack)
{
    const struct
    {
        quint8 dataType;
        const char *data;
        const char *value;
    } rows[] = {
        {UNSIGNED8, "2A", "0x2A"},
        {UNSIGNED8, "FF", "0xFF"},
        // signed types are sign-extended from their size
        {INTEGER8, "FF", "-1"},
        {INTEGER8, "7F", "0x7F"},
        {INTEGER16, "FFFE", "-2"},
        {INTEGER16, "8000", "-32768"},
        {INTEGER24, "800000", "-8388608"},
        {INTEGER64, "FFFFFFFFFFFFFFFF", "-1"},
        {VISIBLE_STRING, "414200FF", "AB"},
        {VISIBLE_STRING, "C7E0EB", "Зал"},
        {OCTET_STRING, "0A0B", "0A0B"},
        {REAL32, "3FC00000", "3FC00000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        TIndex *object = addObject(dictionary, 0x2001, row.dataType, QStringLiteral("old"));
        ASSERT_TRUE(transfer.DecodeValue(object, QLatin1String(row.data)));
        EXPECT_EQ(object->ParameterValue, QString::fromUtf8(row.value));
        if (object->ValueKind == Dictionary::kIntegerKind) {
            // a value read from the device passes its range and writes back unchanged
            const qint64 value = *NumberText::parseInt64(object->ParameterValue);
            EXPECT_TRUE(value >= object->MinValue && value <= object->MaxValue) << value;
            EXPECT_EQ(transfer.EncodeValue(object).mid(2), QLatin1String(row.data));
        }
    }
}

TEST_F(TDataTransferTest, DecodeValueThatDoesNotFit_LeavesTheValue)
{
    const struct
    {
        const char *name;
        quint8 dataType;
        QString data;
    } rows[] = {
        {"not hex", UNSIGNED8, QStringLiteral("2G")},
        {"no data", UNSIGNED8, QString()},
        {"not hex in a string", VISIBLE_STRING, QStringLiteral("41G100")},
        {"half a character", VISIBLE_STRING, QStringLiteral("414")},
        {"not hex in a raw value", REAL32, QStringLiteral("3FC0000X")},
        {"not hex in padding", UNSIGNED8, QStringLiteral("0G2A")},
        // raw values travel as exactly their size
        {"five bytes for a REAL32", REAL32, QStringLiteral("3FC0000000")},
        {"three bytes for a REAL32", REAL32, QStringLiteral("3FC000")},
        {"four bytes for a DOMAIN of eight", DOMAIN_TYPE, QStringLiteral("00010203")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TIndex *object = addObject(dictionary, 0x2001, row.dataType, QStringLiteral("old"));
        EXPECT_FALSE(transfer.DecodeValue(object, row.data));
        EXPECT_EQ(object->ParameterValue, QStringLiteral("old"));
    }
}

TEST_F(TDataTransferTest, DecodeIntegerLongerThanItsType_IsItsNumberWhenTheTypeHoldsIt)
{
    // Devices that pad a value ("002A" for an UNSIGNED8) were refused as undecodable.
    // An UNSIGNED8 answered with 255 bytes was stored as 510 digits, and the file saved
    // with them could not be written again. Each value that fits stands beside its
    // neighbour that does not; a value kept writes back as Size bytes.
    const struct
    {
        const char *name;
        quint8 dataType;
        QString data;
        const char *value; ///< nullptr: refused
    } rows[] = {
        {"UNSIGNED8 in two bytes", UNSIGNED8, QStringLiteral("002A"), "0x2A"},
        {"UNSIGNED8 298", UNSIGNED8, QStringLiteral("012A"), nullptr},
        {"UNSIGNED8 in 255 bytes", UNSIGNED8, QString(508, u'0') + QStringLiteral("2A"), "0x2A"},
        {"255 bytes of AB for an UNSIGNED8", UNSIGNED8, QStringLiteral("AB").repeated(255), nullptr},
        {"UNSIGNED16 in ten bytes", UNSIGNED16, QStringLiteral("0000000000000000002A"), "0x002A"},
        {"UNSIGNED16 in ten bytes with a high one", UNSIGNED16, QStringLiteral("0000000000000001002A"), nullptr},
        // signed data is read at its own width: the bytes before Size only extend its sign
        {"INTEGER8 -2 in two bytes", INTEGER8, QStringLiteral("FFFE"), "-2"},
        {"INTEGER8 254 in two bytes", INTEGER8, QStringLiteral("00FE"), nullptr},
        {"INTEGER8 127 in two bytes", INTEGER8, QStringLiteral("007F"), "0x7F"},
        {"INTEGER8 -129 in two bytes", INTEGER8, QStringLiteral("FF7F"), nullptr},
        {"INTEGER8 -128 in two bytes", INTEGER8, QStringLiteral("ff80"), "-128"},
        {"INTEGER8 128 in two bytes", INTEGER8, QStringLiteral("0080"), nullptr},
        {"INTEGER64 -1 in nine bytes", INTEGER64, QStringLiteral("FFFFFFFFFFFFFFFFFF"), "-1"},
        {"INTEGER64 2^64 - 1 in nine bytes", INTEGER64, QStringLiteral("00FFFFFFFFFFFFFFFF"), nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TIndex *object = addObject(dictionary, 0x2001, row.dataType, QStringLiteral("old"));
        if (!row.value) {
            EXPECT_FALSE(transfer.DecodeValue(object, row.data));
            EXPECT_EQ(object->ParameterValue, QStringLiteral("old"));
            continue;
        }
        ASSERT_TRUE(transfer.DecodeValue(object, row.data));
        EXPECT_EQ(object->ParameterValue, QLatin1String(row.value));
        const QString lastBytes = row.data.right(2 * object->Size).toUpper();
        EXPECT_EQ(transfer.EncodeValue(object), NumberText::hexText(object->Size, 2) + lastBytes);
    }
}

TEST_F(TDataTransferTest, DecodeValueShorterThanItsType_IsTheNumberSent)
{
    // Fewer bytes than the type holds still make its number.
    const struct
    {
        quint8 dataType;
        const char *data;
        const char *value;
    } rows[] = {
        {UNSIGNED16, "2A", "0x2A"},
        {UNSIGNED32, "012A", "0x012A"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        TIndex *object = addObject(dictionary, 0x2001, row.dataType, QStringLiteral("old"));
        ASSERT_TRUE(transfer.DecodeValue(object, QLatin1String(row.data)));
        EXPECT_EQ(object->ParameterValue, QLatin1String(row.value));
    }
}

TEST_F(TDataTransferTest, IsSectionEnd_FreeEntryOrEndToken)
{
    addObject(dictionary, 0x2001, UNSIGNED16);
    addObject(dictionary, 0x2100, FORMULA, QString(), QStringLiteral("32"));
    addObject(dictionary, 0x2200, ARGTABLE);
    const struct
    {
        const char *reply;
        bool end;
    } rows[] = {
        {"01010203220003" "04" "00000000", true},
        {"01010203220003" "04" "0A01001F", false},
        {"01010203210001" "04" "0100FFFF", true},
        {"01010203210001" "04" "FFFF0100", true},
        {"01010203210002" "02" "FFFF", true},
        {"01010203210001" "04" "01000101", false},
        {"01010203210001" "04" "0FFFF000", false}, // FFFF across two tokens is no end token
        {"01010203200100" "02" "FFFF", false},     // a plain object ends nothing
        {"01010203220003" "04" "000000", false},   // shorter than its length says
        {"01010203220003" "04" "00000000" "0A", true}, // digits after the data are none of it
        {"01010203210002" "02" "0100" "FFFF", false},
        {"01010203300001" "04" "00000000", false}, // an object the dictionary lacks
        {"0101020322", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.reply);
        EXPECT_EQ(transfer.IsSectionEnd(QLatin1String(row.reply)), row.end);
    }
}
