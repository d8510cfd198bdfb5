/*
 * Tests DictionaryWriter by writing a TDictionary into an IniDocument and checking the keys it
 * leaves, the exact bytes, or what DictionaryReader reads back. Most tests load a fixture into a
 * document, read it into a dictionary, change the dictionary and write it into that same document.
 * They therefore check how the writer edits a document it did not make: cleared values lose their
 * keys, unknown keys stay, stale list entries go, and texts the dictionary cannot hold keep their
 * spelling. The fixed save time kSaveTime makes written dates and times repeatable, and the
 * byte-for-byte golden comparison depends on that.
 */
#include "dictionary/DictionaryConstants.h"
#include "dictionary/DictionaryReader.h"
#include "DictionaryTestSupport.h"
#include "dictionary/DictionaryWriter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fixed save time passed to most writes here, so the CreationTime, ModificationTime and date keys
// come out the same on every run.
const QDateTime kSaveTime(QDate(2011, 3, 7), QTime(9, 5, 42));

// Adds an object of the given number and category and fills the fields every object in
// buildNewDevice needs; ObjectType starts at 7 and callers overwrite it for records and arrays.
TIndex *addObject(TDictionary &dictionary, quint16 number, quint8 category, quint8 dataType, const char *name)
{
    TIndex *object = dictionary.AddIndex(number, category);
    object->ObjectType = 7;
    object->SetDataType(dataType);
    object->ParameterName = QString::fromUtf8(name);
    return object;
}

// Sets the three limit texts through their setters; an empty C string gives an empty QString.
void setLimits(TElement &element, const char *low, const char *high, const char *defaultValue)
{
    element.SetLowLimit(QString::fromUtf8(low));
    element.SetHighLimit(QString::fromUtf8(high));
    element.SetDefaultValue(QString::fromUtf8(defaultValue));
}

/// A new device dictionary that touches every rule of the writer once.
void buildNewDevice(TDictionary &dictionary)
{
    // The Cyrillic texts here make the byte comparison also cover how non-Latin text is encoded in
    // the written file.
    dictionary.Description = QStringLiteral("Пульт контроля и управления");
    dictionary.CreatedBy = QStringLiteral("Орника");
    dictionary.CreationTime = QStringLiteral("01:00AM"); // stored times are never written
    // FileName differs from the name given to the write, so the golden bytes settle which of the
    // two the file carries.
    dictionary.FileName = QStringLiteral("old.eds");
    dictionary.EDSVersion = QStringLiteral("4.0");
    dictionary.VendorName = QStringLiteral("Орника");
    dictionary.ProductName = QStringLiteral("ПКУ-1");
    dictionary.NodeName = QStringLiteral("Пост №1");
    dictionary.Comments = {QStringLiteral("Первая строка"), QStringLiteral("Вторая строка")};
    // HasFormulas makes the golden file cover the formula-related output as well.
    dictionary.HasFormulas = true;

    TIndex *deviceType = addObject(dictionary, 0x1000, Dictionary::kMandatoryCategory, 0x07, "Device Type");
    deviceType->AccessType = 1;
    deviceType->PDOMapping = 0;
    setLimits(*deviceType, "", "", "0x191");
    deviceType->ParameterValue = QStringLiteral("0x191");

    TIndex *heartbeat = addObject(dictionary, 0x1017, Dictionary::kOptionalCategory, 0x06, "Heartbeat");
    heartbeat->AccessType = 3;
    setLimits(*heartbeat, "0", "1000", "");

    // A record that holds only sub-indices 0 and 10, with a gap between them; the record and sub
    // 10 both set Hidden and a text field.
    TIndex *record = addObject(dictionary, 0x2001, Dictionary::kManufacturerCategory, 0, "Настройки");
    record->ObjectType = 9;
    record->Hidden = true;
    record->UserText = QStringLiteral("Записка");
    TSub *count = record->AddSub(0);
    count->ObjectType = 7;
    count->SetDataType(0x05);
    count->AccessType = 1;
    setLimits(*count, "", "", "10");
    // The count's parameter value is made equal to its default, so both keys carry the same text.
    count->ParameterValue = count->DefaultValue;
    TSub *tenth = record->AddSub(10);
    tenth->ObjectType = 7;
    tenth->SetDataType(0x09);
    tenth->AccessType = 3;
    tenth->PDOMapping = 0;
    tenth->ParameterName = QStringLiteral("Имя зоны");
    setLimits(*tenth, "", "16", "");
    tenth->ParameterValue = QStringLiteral("Зона «А»");
    tenth->Denotation = QStringLiteral("З10");
    tenth->Hidden = true;

    // ObjectType 8, the ARRAY code in the request test constants, with the formula data type; its
    // ParameterValue is formula source text.
    TIndex *formula = addObject(dictionary, 0x2600, Dictionary::kManufacturerCategory, Dictionary::kFormulaDataType,
                                "Формула");
    formula->ObjectType = 8;
    formula->AccessType = 3;
    setLimits(*formula, "", "64", "");
    formula->ParameterValue = QStringLiteral("иск(А1 и не А2)");

    TIndex *other = addObject(dictionary, 0x2700, Dictionary::kManufacturerCategory, 0x11, "");
    other->AccessType = 9; // no text: not written
}

// Writes the dictionary into the given document as device.eds at kSaveTime, then reads that same
// document into a fresh dictionary. A failed read is reported, but the partly read dictionary is
// still returned. Callers keep the document so they can inspect its keys afterwards, and passing
// in a loaded document tests writing over existing content.
TDictionary roundTrip(const TDictionary &dictionary, IniDocument &document)
{
    DictionaryWriter::write(dictionary, document, QStringLiteral("device.eds"), kSaveTime);
    TDictionary reloaded;
    const Result<void> read = DictionaryReader::read(document, reloaded);
    EXPECT_TRUE(read) << read.errorText().toStdString();
    return reloaded;
}

// Reads a whole file as raw bytes; if the open fails, that counts as a test failure and readAll
// gives an empty array, so the comparison that follows fails too.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

// The document starts empty, so every byte of toBytes comes from the writer; any change in key
// order, spelling, encoding or line endings breaks this test.
TEST(DictionaryWriter, NewDevice_MatchesTheGoldenFileByteForByte)
{
    TDictionary dictionary;
    buildNewDevice(dictionary);
    IniDocument document;
    DictionaryWriter::write(dictionary, document, QStringLiteral("new-device.eds"), kSaveTime);
    EXPECT_EQ(document.toBytes(), fileBytes(dictionaryFixture("new-device.golden.eds")));
}

// Rows cover the edges of the 12-hour clock: hour 0 gives 12 AM, hour 12 gives 12 PM, and 13:07
// gives 01:07PM with a leading zero.
TEST(DictionaryWriter, TimeAndDate_TwelveHourClockAndMonthFirst)
{
    const struct
    {
        QTime time;
        const char *expected;
    } rows[] = {
        {QTime(0, 15), "12:15AM"}, {QTime(9, 5), "09:05AM"}, {QTime(11, 59), "11:59AM"},
        {QTime(12, 0), "12:00PM"}, {QTime(13, 7), "01:07PM"}, {QTime(23, 30), "11:30PM"},
    };
    // A fresh empty dictionary and document for each row shows that creation and modification time
    // both come from the save time alone; the date is written month first, so 7 March 2011 gives
    // 03-07-2011.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.expected);
        TDictionary dictionary;
        IniDocument document;
        DictionaryWriter::write(dictionary, document, QStringLiteral("a.eds"), QDateTime(QDate(2011, 3, 7), row.time));
        EXPECT_EQ(document.readString("FileInfo", "CreationTime"), QLatin1String(row.expected));
        EXPECT_EQ(document.readString("FileInfo", "ModificationTime"), QLatin1String(row.expected));
        EXPECT_EQ(document.readString("FileInfo", "CreationDate"), u"03-07-2011");
        EXPECT_EQ(document.readString("FileInfo", "ModificationDate"), u"03-07-2011");
    }
}

// Each fixture is read, written back into its own document and read again; expectSavedAs gives the
// dictionary expected after a save under device.eds, and the reload must match it.
TEST(DictionaryWriter, Fixtures_SurviveWriteAndReadUnchanged)
{
    for (const char *name : {"minimal.eds", "node-file.eds", "formulas.eds", "public-shaped.eds", "cyrillic.eds"}) {
        SCOPED_TRACE(name);
        Result<IniDocument> read = IniDocument::fromFile(dictionaryFixture(name));
        ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
        IniDocument document = std::move(read).value();
        TDictionary loaded;
        ASSERT_TRUE(DictionaryReader::read(document, loaded));
        const TDictionary reloaded = roundTrip(loaded, document);
        TDictionary expected;
        expectSavedAs(loaded, QStringLiteral("device.eds"), expected);
        expectSameDictionary(expected, reloaded);
    }
}

TEST(DictionaryWriter, ClearedKeys_AreRemovedAndUnknownKeysStay)
{
    Result<IniDocument> read = IniDocument::fromFile(dictionaryFixture("minimal.eds"));
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    IniDocument document = std::move(read).value();
    // VendorSpecific is a key the dictionary does not model; it must survive the write, while each
    // field cleared below must take its key with it.
    document.writeString("2001", "VendorSpecific", "kept");
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::read(document, dictionary));
    dictionary.Description.clear();
    // Comments are replaced by a single line, so afterwards the section may hold only Lines and
    // Line1, with no numbered lines left over.
    dictionary.Comments = {QStringLiteral("одна строка")};
    TIndex *threshold = dictionary.FindIndex(0x2001);
    threshold->UserText.clear();
    threshold->Denotation.clear();
    // PDOMapping -1 stands for no value here, so the key is removed instead of being written as
    // -1.
    threshold->PDOMapping = -1;
    TIndex *settings = dictionary.FindIndex(0x2100);
    // Hidden false removes the Hidden key instead of writing a false value.
    settings->Hidden = false;
    settings->GetSub(1)->ParameterValue.clear();

    DictionaryWriter::write(dictionary, document, QStringLiteral("minimal.eds"), kSaveTime);

    EXPECT_FALSE(document.valueExists("FileInfo", "Description"));
    // CreatedBy was not touched, so it keeps the fixture's text.
    EXPECT_EQ(document.readString("FileInfo", "CreatedBy"), u"Завод");
    EXPECT_EQ(document.keyNames("Comments"), QStringList({"Lines", "Line1"}));
    EXPECT_FALSE(document.valueExists("2001", "UserText"));
    EXPECT_FALSE(document.valueExists("2001", "Denotation"));
    EXPECT_FALSE(document.valueExists("2001", "PDOMapping"));
    EXPECT_EQ(document.readString("2001", "VendorSpecific"), u"kept");
    EXPECT_FALSE(document.valueExists("2100", "Hidden"));
    EXPECT_FALSE(document.valueExists("2100sub1", "ParameterValue"));

    // The reload confirms that cleared values read back empty rather than as something the reader
    // supplies for a missing key.
    TDictionary reloaded;
    ASSERT_TRUE(DictionaryReader::read(document, reloaded));
    EXPECT_TRUE(reloaded.FindIndex(0x2100)->GetSub(1)->ParameterValue.isEmpty());
    EXPECT_TRUE(reloaded.FindIndex(0x2001)->UserText.isEmpty());
}

TEST(DictionaryWriter, ShrunkObjectList_LeavesNoStaleEntries)
{
    Result<IniDocument> read = IniDocument::fromFile(dictionaryFixture("minimal.eds"));
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    IniDocument document = std::move(read).value();
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::read(document, dictionary));
    dictionary.Indices.erase(dictionary.Indices.begin() + 1); // drop 0x2001
    DictionaryWriter::write(dictionary, document, QStringLiteral("minimal.eds"), kSaveTime);
    // Only SupportedObjects and entry 1 may remain; the entry that listed the dropped object must
    // not linger under its old number.
    EXPECT_EQ(document.sectionValues("ManufacturerObjects"),
              (QList<QPair<QString, QString>>{{"SupportedObjects", "1"}, {"1", "0x2100"}}));
}

TEST(DictionaryWriter, SubNumber_IsTheTrueCount)
{
    // 256 sub-indices were written as SubNumber 0 and read back as none.
    TDictionary dictionary;
    TIndex *big = dictionary.AddIndex(0x2200, Dictionary::kManufacturerCategory);
    big->ObjectType = 8;
    // Sub-indices 0 through 255 fill the whole quint8 range; their count, 256, does not fit in a
    // byte.
    for (int sub = 0; sub < 256; ++sub)
        big->AddSub(quint8(sub))->ObjectType = 7;
    IniDocument document;
    const TDictionary reloaded = roundTrip(dictionary, document);
    EXPECT_EQ(document.readString("2200", "SubNumber"), u"256");
    ASSERT_EQ(reloaded.IndexCount(), 1);
    EXPECT_EQ(reloaded.GetIndex(0)->SubCount(), 256);
    // The last sub-section is named with the hex sub-index FF.
    EXPECT_TRUE(document.sectionExists("2200subFF"));
}

TEST(DictionaryWriter, TypeDefinitions_OnlyWithFormulas)
{
    TDictionary plain;
    const Result<IniDocument> minimal = IniDocument::fromFile(dictionaryFixture("minimal.eds"));
    ASSERT_TRUE(minimal.ok()) << minimal.errorText().toStdString();
    ASSERT_TRUE(DictionaryReader::read(*minimal, plain));
    // minimal.eds carries no formulas, so writing it into an empty document must create neither
    // the TypeDefinitions section nor A0.
    IniDocument withoutFormulas;
    DictionaryWriter::write(plain, withoutFormulas, QStringLiteral("a.eds"), kSaveTime);
    EXPECT_FALSE(withoutFormulas.sectionExists("TypeDefinitions"));
    EXPECT_FALSE(withoutFormulas.sectionExists("A0"));

    // formulas.eds declares no types; the save adds them
    Result<IniDocument> read = IniDocument::fromFile(dictionaryFixture("formulas.eds"));
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    IniDocument document = std::move(read).value();
    TDictionary withFormulas;
    ASSERT_TRUE(DictionaryReader::read(document, withFormulas));
    DictionaryWriter::write(withFormulas, document, QStringLiteral("formulas.eds"), kSaveTime);
    // After the save, TypeDefinitions entry 2 names 0xF0, section A0 describes the argument table,
    // and F0 is declared with data type 0x0009, the VISIBLE_STRING code in the request test
    // constants.
    EXPECT_EQ(document.readString("TypeDefinitions", "2"), u"0xF0");
    EXPECT_EQ(document.readString("A0", "ParameterName"), u"ARGSTABLE");
    EXPECT_EQ(document.readString("F0", "DataType"), u"0x0009");
}

TEST(DictionaryWriter, NodeIdFormulas_KeepTheirTextWhileUnchanged)
{
    Result<IniDocument> read = IniDocument::fromFile(dictionaryFixture("public-shaped.eds"));
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    IniDocument document = std::move(read).value();
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::read(document, dictionary));
    dictionary.FindIndex(0x1400)->SetLowLimit(QStringLiteral("0x100")); // edited: the number is written
    DictionaryWriter::write(dictionary, document, QStringLiteral("public.eds"), kSaveTime);

    // 1800sub1 was not edited, so its DefaultValue keeps the $NODEID expression instead of a
    // computed number.
    EXPECT_EQ(document.readString("1800sub1", "DefaultValue"), u"$NODEID+0x180");
    // The edited limit 0x100 is written in the writer's own decimal form, 256.
    EXPECT_EQ(document.readString("1400", "LowLimit"), u"256");
    // Other texts of the fixture, including the ObjectType spelling 0x9, stay as they were loaded.
    EXPECT_EQ(document.readString("1400", "CompactSubObj"), u"2");
    EXPECT_EQ(document.readString("1800Value", "1"), u"0x181");
    EXPECT_EQ(document.readString("DeviceInfo", "Granularity"), u"8");
    EXPECT_EQ(document.readString("1018", "ObjectType"), u"0x9");
    EXPECT_TRUE(document.sectionExists("DummyUsage"));
    // a section keeps its spelling
    EXPECT_TRUE(document.sectionNames().contains(QStringLiteral("mandatoryobjects"), Qt::CaseSensitive));
    // The check is case-sensitive, since a case-insensitive lookup would find the section under
    // either spelling.
    EXPECT_FALSE(document.sectionNames().contains(QStringLiteral("MandatoryObjects"), Qt::CaseSensitive));
}

TEST(DictionaryWriter, EmptyValuesWhoseAbsenceReadsOtherwise_ReadBackEmpty)
{
    // An empty value was removed on save and came back as its default on the next load.
    IniDocument document = IniDocument::fromText(QStringLiteral("[DeviceInfo]\nProductName=ПКУ-1\n"
                                                                "[DeviceComissioning]\nNodeName=Пост\n"
                                                                "[ManufacturerObjects]\nSupportedObjects=3\n"
                                                                "1=0x2001\n2=0x2002\n3=0x2003\n"
                                                                "[2001]\nObjectType=0x7\nDataType=0x0009\n"
                                                                "DefaultValue=Без имени\nParameterValue=Зал\n"
                                                                "[2002]\nObjectType=0x7\nDataType=0x0005\n"
                                                                "DefaultValue=10\nParameterValue=0x0C\n"
                                                                "[2003]\nObjectType=0x7\nDataType=0x0009\n"
                                                                "ParameterValue=Зал\n"));
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::read(document, dictionary));
    // Objects 2001 and 2002 carry a DefaultValue and 2003 does not, so clearing all three values
    // covers both ways an absent key could read back.
    dictionary.NodeName.clear();
    for (const auto &index : dictionary.Indices)
        index->ParameterValue.clear();

    const TDictionary reloaded = roundTrip(dictionary, document);
    EXPECT_EQ(reloaded.NodeName, QString());
    for (const auto &index : reloaded.Indices) {
        SCOPED_TRACE(QString::number(index->IndexNumber, 16).toStdString());
        EXPECT_EQ(index->ParameterValue, QString());
    }
    // Where the absence reads as empty too, the key goes.
    EXPECT_FALSE(document.valueExists("2003", "ParameterValue"));

    // Saved again as loaded, the empty keys stay.
    const TDictionary again = roundTrip(reloaded, document);
    // The second round trip starts from empty values that came from empty keys, and they must stay
    // empty.
    EXPECT_EQ(again.NodeName, QString());
    EXPECT_EQ(again.FindIndex(0x2001)->ParameterValue, QString());
    EXPECT_EQ(again.FindIndex(0x2002)->ParameterValue, QString());
}

TEST(DictionaryWriter, TextsTheDictionaryCannotHold_KeepTheirText)
{
    // An unknown AccessType was deleted and a DataType above 0xFF cut to its low byte.
    IniDocument document = IniDocument::fromText(QStringLiteral("[ManufacturerObjects]\nSupportedObjects=3\n"
                                                                "1=0x2001\n2=0x2002\n3=0x2003\n"
                                                                "[2001]\nObjectType=0x7\nDataType=0x0005\n"
                                                                "AccessType=read\n"
                                                                "[2002]\nObjectType=0x7\nDataType=0x0107\n"
                                                                "AccessType=rw\n"
                                                                "[2003]\nObjectType=0x7\nDataType=0x0100\n"));
    TDictionary dictionary;
    ASSERT_TRUE(DictionaryReader::read(document, dictionary));
    // The reload is discarded; with the dictionary unchanged, the texts read, 0x0107 and 0x0100
    // must remain exactly as loaded.
    roundTrip(dictionary, document);
    EXPECT_EQ(document.readString("2001", "AccessType"), u"read");
    EXPECT_EQ(document.readString("2002", "DataType"), u"0x0107");
    EXPECT_EQ(document.readString("2003", "DataType"), u"0x0100");

    // Once the dictionary holds something else, its own text is written.
    dictionary.FindIndex(0x2001)->AccessType = 3;
    // Each new type differs from the low byte kept at load (0x07 and 0x00), so the writer's
    // four-digit text replaces the loaded one.
    dictionary.FindIndex(0x2002)->SetDataType(0x06);
    dictionary.FindIndex(0x2003)->SetDataType(0x05);
    roundTrip(dictionary, document);
    EXPECT_EQ(document.readString("2001", "AccessType"), u"rw");
    EXPECT_EQ(document.readString("2002", "DataType"), u"0x0006");
    EXPECT_EQ(document.readString("2003", "DataType"), u"0x0005");
}
