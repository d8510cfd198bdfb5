/*
 * Checks how DictionaryReader turns EDS-style text into a TDictionary: header texts, comment
 * lines, object lists, sections, sub-indices, the argument table, and the error it returns for a
 * bad number. Some tests load fixture files: the file is first parsed as an IniDocument, then
 * read. Others build the text inline and call readText. Table-driven tests loop over rows under
 * SCOPED_TRACE, so a failure names its row. Objects are checked both by position with GetIndex and
 * by number with FindIndex.
 */
#include "dictionary/DictionaryConstants.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/TDictionary.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// TEST_DATA_DIR must be a string literal, since it is joined to "/dictionary/" by literal
// concatenation at compile time.
QString fixture(const char *name)
{
    return QStringLiteral(TEST_DATA_DIR "/dictionary/") + QLatin1String(name);
}

// A fixture that cannot be parsed returns the IniDocument error and leaves the dictionary
// untouched; only a parsed file reaches the reader.
Result<void> readFixture(const char *name, TDictionary &dictionary)
{
    const Result<IniDocument> file = IniDocument::fromFile(fixture(name));
    if (!file)
        return file.error();
    return DictionaryReader::read(*file, dictionary);
}

// Keeps the stored order of Subs, so comparing with a vector checks both which sub-indices were
// loaded and their order.
std::vector<int> subIndices(const TIndex &index)
{
    std::vector<int> numbers;
    for (const auto &sub : index.Subs)
        numbers.push_back(sub->SubIndex);
    return numbers;
}

} // namespace

TEST(DictionaryReader, MinimalFile_ReadsTextsObjectsAndSubIndices)
{
    TDictionary dictionary;
    ASSERT_TRUE(readFixture("minimal.eds", dictionary));

    EXPECT_EQ(dictionary.Description, u"Датчик дымовой");
    EXPECT_EQ(dictionary.CreationTime, u"10:00AM");
    EXPECT_EQ(dictionary.FileName, u"minimal.eds");
    EXPECT_EQ(dictionary.ProductName, u"ДИП-1");
    EXPECT_EQ(dictionary.NodeName, u"ДИП-1"); // no [DeviceComissioning]: named after the product
    EXPECT_EQ(dictionary.Comments, QStringList({"первая строка", "", "третья строка"}));
    EXPECT_FALSE(dictionary.HasFormulas);

    // The three listed objects split by their list section: one mandatory and two manufacturer
    // objects.
    ASSERT_EQ(dictionary.IndexCount(), 3);
    EXPECT_EQ(dictionary.CountByCategory(Dictionary::kMandatoryCategory), 1);
    EXPECT_EQ(dictionary.CountByCategory(Dictionary::kOptionalCategory), 0);
    EXPECT_EQ(dictionary.CountByCategory(Dictionary::kManufacturerCategory), 2);

    const TIndex *deviceType = dictionary.GetIndex(0);
    EXPECT_EQ(deviceType->IndexNumber, 0x1000);
    EXPECT_EQ(deviceType->DefaultValue, u"65937");
    EXPECT_EQ(deviceType->PDOMapping, 0);

    const TIndex *threshold = dictionary.FindIndex(0x2001);
    ASSERT_NE(threshold, nullptr);
    EXPECT_EQ(threshold->ParameterName, u"Порог");
    EXPECT_EQ(threshold->UserText, u"заметка");
    EXPECT_EQ(threshold->ObjectType, 7);
    EXPECT_EQ(threshold->AccessType, 3);
    EXPECT_EQ(threshold->LowLimit, u"0");
    EXPECT_EQ(threshold->HighLimit, u"255");
    EXPECT_EQ(threshold->DefaultValue, u"10");
    EXPECT_EQ(threshold->ParameterValue, u"10"); // no value in the file: the normalised default
    EXPECT_EQ(threshold->Denotation, u"П1");
    EXPECT_TRUE(threshold->Changed);
    EXPECT_FALSE(threshold->Hidden);

    const TIndex *settings = dictionary.FindIndex(0x2100);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Hidden);
    // An object without a PDOMapping key reads as -1, as in ObjectListedWithoutItsSection; 0x1000
    // above reads as 0.
    EXPECT_EQ(settings->PDOMapping, -1);
    ASSERT_EQ(settings->SubCount(), 2);
    const TSub *name = settings->GetSub(1);
    EXPECT_EQ(name->ParentIndex, 0x2100);
    EXPECT_EQ(name->ParameterValue, u"Зал 1");
    EXPECT_EQ(name->Size, 16);
    EXPECT_TRUE(name->Changed);
}

// SubNumber limits how many sub-index sections are taken, in ascending order, not the highest sub
// number. With sections 0, 1 and 5, a count of 2 loads {0, 1}, while a count of 3 or 5 loads all
// three. A missing, non-numeric or negative count loads none.
TEST(DictionaryReader, SubNumberCountsSectionsNotNumbers)
{
    const struct
    {
        const char *name;
        QString subNumber;
        std::vector<int> present;
        std::vector<int> loaded;
    } rows[] = {
        {"gap", "3", {0, 1, 5}, {0, 1, 5}},
        {"count above sections", "5", {0, 1, 5}, {0, 1, 5}},
        {"count below sections", "2", {0, 1, 5}, {0, 1}},
        {"last sub-index", "1", {255}, {255}},
        {"no count", "", {0, 1}, {}},
        {"count not a number", "many", {0, 1}, {}},
        {"negative count", "-1", {0}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString text = QStringLiteral("[ManufacturerObjects]\nSupportedObjects=1\n1=0x2001\n[2001]\nObjectType=0x8\n");
        // An empty subNumber leaves the key out altogether, which is the "no count" row.
        if (!row.subNumber.isEmpty())
            text += QStringLiteral("SubNumber=%1\n").arg(row.subNumber);
        for (int sub : row.present)
            text += QStringLiteral("[2001sub%1]\nParameterValue=%2\n").arg(QString::number(sub, 16).toUpper()).arg(sub);
        TDictionary dictionary;
        ASSERT_TRUE(DictionaryReader::readText(text, dictionary));
        const TIndex *object = dictionary.GetIndex(0);
        EXPECT_EQ(subIndices(*object), row.loaded);
        for (const auto &sub : object->Subs)
            EXPECT_EQ(sub->ParameterValue, QString::number(sub->SubIndex));
    }
}

// 8193 is 0x2001 in decimal, so the list names one object twice. Both entries become separate
// objects filled from the one section, and FindIndex returns the first.
TEST(DictionaryReader, IndexListedTwice_LoadsTwoObjectsFromOneSection)
{
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::readText(QStringLiteral("[OptionalObjects]\nSupportedObjects=2\n1=0x2001\n2=8193\n"
                                                          "[2001]\nParameterName=Двойной\nObjectType=0x7\n"),
                                           dictionary));
    ASSERT_EQ(dictionary.IndexCount(), 2);
    EXPECT_NE(dictionary.GetIndex(0), dictionary.GetIndex(1));
    EXPECT_EQ(dictionary.GetIndex(1)->IndexNumber, 0x2001);
    EXPECT_EQ(dictionary.GetIndex(1)->ParameterName, u"Двойной");
    EXPECT_EQ(dictionary.FindIndex(0x2001), dictionary.GetIndex(0));
}

// The argument seeded before the read is gone afterwards: reading rebuilds the table from the
// 0x2500 object, with no entries used and entry 0 blank.
TEST(DictionaryReader, FormulaAndTableObjects_SetUpTheArgumentTable)
{
    TDictionary dictionary;
    int entry = -1;
    dictionary.ArgTable.AddArgument(QStringLiteral("0000000A"), entry);
    ASSERT_TRUE(readFixture("formulas.eds", dictionary));

    EXPECT_TRUE(dictionary.HasFormulas);
    EXPECT_EQ(dictionary.ArgTable.IndexNumber, 0x2500);
    EXPECT_EQ(dictionary.ArgTable.TableSize(), 16);
    EXPECT_EQ(dictionary.ArgTable.EntryCount(), 4);
    // the entries come from the formulas or the device, never from the file
    EXPECT_EQ(dictionary.ArgTable.UsedCount(), 0);
    EXPECT_EQ(dictionary.ArgTable.GetArgument(0).Text, u"00000000");
    const TIndex *table = dictionary.FindIndex(0x2500);
    ASSERT_EQ(table->SubCount(), 2);
    EXPECT_EQ(table->GetSub(1)->ParameterValue, u"0x01020800");

    const TIndex *formula = dictionary.FindIndex(0x2600);
    EXPECT_EQ(formula->Size, 8);
    EXPECT_EQ(formula->MaxValue, 14);
    EXPECT_EQ(formula->ParameterValue, u"иск(А1 и А2)");
}

// With DataType 0xA0, HighLimit is taken as the table size. A size of 2048 is kept in full, but
// the entry count stays at 255.
TEST(DictionaryReader, LargeTableObject_KeepsAllItsEntries)
{
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::readText(
        QStringLiteral("[ManufacturerObjects]\nSupportedObjects=1\n1=0x2500\n[2500]\nDataType=0xA0\nHighLimit=2048\n"),
        dictionary));
    EXPECT_EQ(dictionary.ArgTable.TableSize(), 2048);
    EXPECT_EQ(dictionary.ArgTable.EntryCount(), 255);
}

// A key that must hold a number fails the whole read and reports "[section] key" as its place. In
// the sub-index row, the file's "[1a00sub0]" is reported as "[1A00sub0]", with the index in
// upper-case hex.
TEST(DictionaryReader, NumberKeyThatIsNoNumber_StopsWithPlaceAndText)
{
    const struct
    {
        const char *name;
        QString text;
        QString where;
        QString message;
    } rows[] = {
        {"list entry", "[OptionalObjects]\nSupportedObjects=1\n1=x2001\n", "[OptionalObjects] 1",
         "'x2001' не является целым числом"},
        {"empty list entry", "[ManufacturerObjects]\nSupportedObjects=1\n1=\n", "[ManufacturerObjects] 1",
         "'' не является целым числом"},
        {"object type", "[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n[1000]\nObjectType=VAR\n", "[1000] ObjectType",
         "'VAR' не является целым числом"},
        {"data type", "[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n[1000]\nDataType=UNSIGNED8\n",
         "[1000] DataType", "'UNSIGNED8' не является целым числом"},
        {"pdo mapping of a sub-index",
         "[MandatoryObjects]\nSupportedObjects=1\n1=0x1A00\n[1A00]\nSubNumber=1\n[1a00sub0]\nPDOMapping=yes\n",
         "[1A00sub0] PDOMapping", "'yes' не является целым числом"},
        {"table size", "[ManufacturerObjects]\nSupportedObjects=1\n1=0x2500\n[2500]\nDataType=0xA0\nHighLimit=big\n",
         "[2500] HighLimit", "'big' не является целым числом"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TDictionary dictionary;
        const Result<void> result = DictionaryReader::readText(row.text, dictionary);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().where, row.where);
        EXPECT_EQ(result.error().message, row.message);
    }
}

// Public device files list objects they give no section (CiA 306 files among them):
// such a file opens, the object with every key at its default.
TEST(DictionaryReader, ObjectListedWithoutItsSection_LoadsWithItsDefaults)
{
    // Each row leaves one listed object undescribed, and that object must come out with every
    // field at its default. In the third row, SupportedObjects=2 with only entry 1 present makes
    // the missing entry read as object 0x0000.
    const struct
    {
        const char *name;
        QString text;
        quint16 undescribed;
        int objects;
    } rows[] = {
        {"manufacturer object",
         "[ManufacturerObjects]\nSupportedObjects=2\n1=0x2001\n2=0x2007\n[2001]\nObjectType=0x7\nDataType=0x5\n", 0x2007, 2},
        {"only a sub-index section", "[OptionalObjects]\nSupportedObjects=1\n1=0x1A00\n[1A00sub0]\nObjectType=0x7\n", 0x1A00,
         1},
        {"count above the entries: an absent entry is object 0",
         "[MandatoryObjects]\nSupportedObjects=2\n1=0x1000\n[1000]\nDataType=0x7\n", 0x0000, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TDictionary dictionary;
        ASSERT_TRUE(DictionaryReader::readText(row.text, dictionary));
        EXPECT_EQ(dictionary.IndexCount(), row.objects);
        const TIndex *object = dictionary.FindIndex(row.undescribed);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->ObjectType, 0);
        EXPECT_EQ(object->DataType, 0);
        EXPECT_EQ(object->SubCount(), 0);
        EXPECT_EQ(object->PDOMapping, -1);
        EXPECT_TRUE(object->ParameterValue.isEmpty());
    }

    // The list says 0x2a00 and the section is [2a00], yet the object is found as 0x2A00 with its
    // name loaded.
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::readText(
        QStringLiteral("[ManufacturerObjects]\nSupportedObjects=1\n1=0x2a00\n[2a00]\nParameterName=Строчные\n"),
        dictionary))
        << "section names match in any letter case";
    EXPECT_EQ(dictionary.FindIndex(0x2A00)->ParameterName, u"Строчные");
}

// Unlike the keys in the previous test, these keys fall back quietly. "Lines=some" gives no
// comments, and "SupportedObjects=two" drops the mandatory list, leaving only 0x1001. "Hidden=yes"
// reads as false, "SubNumber=one" loads no subs despite [1001sub0], and "HighLimit=top" reads as
// "255".
TEST(DictionaryReader, CountsAndFlagsThatAreNoNumbers_TakeTheirDefaults)
{
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::readText(QStringLiteral("[Comments]\nLines=some\nLine1=x\n"
                                                          "[MandatoryObjects]\nSupportedObjects=two\n1=0x1000\n"
                                                          "[OptionalObjects]\nSupportedObjects=1\n1=0x1001\n"
                                                          "[1001]\nHidden=yes\nSubNumber=one\nHighLimit=top\n"
                                                          "DataType=0x5\n[1001sub0]\n"),
                                           dictionary));
    EXPECT_TRUE(dictionary.Comments.isEmpty());
    ASSERT_EQ(dictionary.IndexCount(), 1);
    const TIndex *object = dictionary.GetIndex(0);
    EXPECT_EQ(object->IndexNumber, 0x1001);
    EXPECT_FALSE(object->Hidden);
    EXPECT_EQ(object->SubCount(), 0);
    EXPECT_EQ(object->HighLimit, u"255");
}

// Both counts are cut to kMaxListEntries, so the comment list and the object list end up that long
// rather than two billion.
TEST(DictionaryReader, BrokenCount_IsCutToTheLayoutsLimit)
{
    // A count far beyond what a file can list once meant billions of empty objects.
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::readText(
        QStringLiteral("[Comments]\nLines=2000000000\n[OptionalObjects]\nSupportedObjects=2000000000\n1=0x1000\n"),
        dictionary));
    EXPECT_EQ(dictionary.Comments.size(), DictionaryReader::kMaxListEntries);
    EXPECT_EQ(dictionary.IndexCount(), DictionaryReader::kMaxListEntries);
    EXPECT_EQ(dictionary.GetIndex(0)->IndexNumber, 0x1000);
    // Only entry 1 exists, so every later object of the capped list is object 0.
    EXPECT_EQ(dictionary.GetIndex(1)->IndexNumber, 0); // absent entries read as "0"
}

// The fixture's list section is named in lower case, and the object 0x1A00 is listed without a
// section of its own.
TEST(DictionaryReader, PublicEdsShape_LoadsAsFarAsTheLayoutAllows)
{
    TDictionary dictionary;
    ASSERT_TRUE(readFixture("public-shaped.eds", dictionary));
    EXPECT_EQ(dictionary.VendorNumber, u"0x00000123");
    EXPECT_EQ(dictionary.NodeName, u"IO Module");
    ASSERT_EQ(dictionary.IndexCount(), 5);
    EXPECT_EQ(dictionary.CountByCategory(Dictionary::kMandatoryCategory), 2); // [mandatoryobjects]

    const TIndex *listedOnly = dictionary.FindIndex(0x1A00); // listed, without a section
    ASSERT_NE(listedOnly, nullptr);
    EXPECT_EQ(listedOnly->ObjectType, 0);
    EXPECT_EQ(listedOnly->DataType, 0);

    const TIndex *identity = dictionary.FindIndex(0x1018);
    EXPECT_EQ(identity->ObjectType, 9); // decimal "9"
    ASSERT_EQ(identity->SubCount(), 2);
    EXPECT_EQ(identity->GetSub(1)->ParameterValue, u"291");

    // With CompactSubObj, no sub-index sections are loaded, but the object still gets its limits
    // and default.
    const TIndex *compact = dictionary.FindIndex(0x1400);
    EXPECT_EQ(compact->SubCount(), 0); // CompactSubObj: no sub-index sections
    EXPECT_EQ(compact->LowLimit, u"0");
    EXPECT_EQ(compact->DefaultValue, u"0");

    const TIndex *pdo = dictionary.FindIndex(0x1800);
    ASSERT_EQ(pdo->SubCount(), 1);
    EXPECT_EQ(pdo->GetSub(0)->SubIndex, 1);
    EXPECT_EQ(pdo->GetSub(0)->DefaultValue, u"0");
}

// Object 0x3000 loads exactly sub-indices 0 to 5 from the fixture, and sub 0 holds the value "5".
TEST(DictionaryReader, NodeFile_LoadsTheDesignersObjectOnlyUpToSubNumber)
{
    TDictionary dictionary;
    ASSERT_TRUE(readFixture("node-file.eds", dictionary));
    const TIndex *node = dictionary.FindIndex(0x3000);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(subIndices(*node), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(node->GetSub(4)->ParameterValue, u"TDetector");
    EXPECT_EQ(node->GetSub(0)->ParameterValue, u"5");
    EXPECT_EQ(dictionary.FindIndex(0x3001)->ParameterValue, u"Коридор 2 этаж");
    EXPECT_FALSE(dictionary.FindIndex(0x3001)->Hidden);
}
