/*
 * Tests how TDictionary loads and saves device files. A load that is refused or fails part way
 * leaves the dictionary as it was. A save over a file keeps the sections and keys that the
 * dictionary does not load, and it reads the file again when another program has changed it. The
 * fixture gives each test its own temporary folder and fixes the dictionary clock, so saved time
 * stamps are known exactly. It resets the clock and the executable folder afterwards, and it
 * copies fixture files into the folder with owner read and write permission so that saves can
 * overwrite them.
 */
#include "dictionary/DictionaryClock.h"
#include "dictionary/DictionaryConstants.h"
#include "DictionaryTestSupport.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Each test works only inside its own temporary folder. SetUp and TearDown bracket the fixed clock
// and the executable-folder override, so neither leaks into the next test.
class TDictionaryFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the folder could not be made, every path built by path() would point nowhere, so the
        // test stops here.
        ASSERT_TRUE(m_folder.isValid());
        // Saves stamp their creation and modification times from this clock. A fixed moment makes
        // the CreationTime and ModificationTime lines in NewDictionaryOverAnExistingFile match
        // byte for byte.
        DictionaryClock::set([] { return QDateTime(QDate(2011, 3, 7), QTime(9, 5)); });
    }
    void TearDown() override
    {
        // Both overrides are undone, because NameNotFound_IsTriedBesideTheProgram points the
        // executable folder at this test's folder, which is deleted with the fixture.
        DictionaryClock::reset();
        Paths::setExecutableFolder(QString());
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    /// A copy of a fixture in the test's folder, so it can be written.
    QString copyOf(const char *fixture, const QString &name = {})
    {
        // Without a name, the copy keeps the fixture's own file name.
        const QString target = path(name.isEmpty() ? QLatin1String(fixture) : name);
        // QFile::copy refuses to overwrite an existing file, so any earlier file of that name is
        // removed first.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(dictionaryFixture(fixture), target));
        // The copy gets owner read and write permission, so a save can replace it even when the
        // fixture itself is read-only.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Reads the raw bytes for checks that compare whole files. A failed open records a failure and
    // yields an empty array.
    static QByteArray bytes(const QString &file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        return in.readAll();
    }

    // Replaces the file whole with content that may be empty or binary.
    static void write(const QString &file, const QByteArray &content)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir m_folder;
};

} // namespace

// A missing file fails with a message and changes nothing in the dictionary already loaded.
TEST_F(TDictionaryFile, MissingFile_FailsAndLeavesTheDictionary)
{
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(dictionaryFixture("minimal.eds")));
    const Result<void> result = dictionary.LoadFromFile(path("absent.eds"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, u"файл не найден");
    // Three objects and the description from minimal.eds are still there after the failed load.
    EXPECT_EQ(dictionary.IndexCount(), 3);
    EXPECT_EQ(dictionary.Description, u"Датчик дымовой");
}

TEST_F(TDictionaryFile, FileThatListsNoObject_IsRefusedAsNotADeviceFile)
{
    // 64 KiB of random bytes read as an empty device, and a batch read replaced
    // them with 285 bytes of empty sections.
    QByteArray noise(65536, '\0');
    // The noise comes from a fixed formula, so every run writes the same bytes.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + (i >> 3) * 104729) & 0xFF);
    const struct
    {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"binary noise", noise},
        {"empty file", QByteArray()},
        {"text that is no ini file", "Hello, this is a letter.\r\n"},
        {"device texts without object lists", "[FileInfo]\r\nDescription=x\r\n[DeviceInfo]\r\nProductName=y\r\n"},
        {"object lists that count nothing",
         "[MandatoryObjects]\r\nSupportedObjects=0\r\n[OptionalObjects]\r\nSupportedObjects=0\r\n"
         "[ManufacturerObjects]\r\nSupportedObjects=0\r\n"},
    };
    // Each case overwrites the same file name and loads it into a dictionary that already holds
    // minimal.eds. This way every refusal is also checked for leaving earlier content alone.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString file = path(QStringLiteral("other.dcf"));
        write(file, row.content);
        TDictionary dictionary;
        ASSERT_TRUE(dictionary.LoadFromFile(dictionaryFixture("minimal.eds")));

        // Object lists that count zero objects are refused the same way as no object lists at all.
        const Result<void> result = dictionary.LoadFromFile(file);

        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, u"это не файл прибора: в нем нет ни одного объекта");
        // The error gives the file path as its location.
        EXPECT_EQ(result.error().where, file);
        EXPECT_EQ(dictionary.IndexCount(), 3) << "the open file stays";
        EXPECT_EQ(dictionary.Description, u"Датчик дымовой");
    }
}

TEST_F(TDictionaryFile, NameNotFound_IsTriedBesideTheProgram)
{
    // The copy sits only in the test folder, so the bare name "beside.eds" resolves only through
    // the executable-folder lookup.
    copyOf("minimal.eds", QStringLiteral("beside.eds"));
    Paths::setExecutableFolder(m_folder.path());
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(QStringLiteral("beside.eds")));
    EXPECT_EQ(dictionary.ProductName, u"ДИП-1");
}

// A broken file is loaded over a good dictionary that has an extra argument-table entry. The
// failure must leave the dictionary equal to a fresh load of the good file plus the same entry.
TEST_F(TDictionaryFile, FileBrokenHalfWay_LeavesNothingHalfLoadedToSave)
{
    const QString good = copyOf("minimal.eds");
    const QString broken = copyOf("broken-halfway.eds");
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(good));
    // AddArgument reports the index it used through entry; the tests here do not check that value.
    int entry = -1;
    dictionary.ArgTable.AddArgument(QStringLiteral("0000000A"), entry);

    const Result<void> result = dictionary.LoadFromFile(broken);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, u"'UNSIGNED8' не является целым числом");
    // The location names the file, section and key: in [2002], DataType holds text where a number
    // is expected.
    EXPECT_EQ(result.error().where, broken + QStringLiteral(" [2002] DataType"));

    TDictionary reference;
    ASSERT_TRUE(reference.LoadFromFile(good));
    reference.ArgTable.AddArgument(QStringLiteral("0000000A"), entry);
    expectSameDictionary(reference, dictionary);

    // Saved over the broken file, the good dictionary replaces it whole.
    ASSERT_TRUE(dictionary.SaveToFile(broken));
    // Section 2002 belongs only to the broken file, so its absence shows the save replaced that
    // file rather than merging into it.
    const Result<IniDocument> read = IniDocument::fromFile(broken);
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    const IniDocument &saved = *read;
    EXPECT_FALSE(saved.sectionExists("2002"));
    EXPECT_EQ(saved.readString("FileInfo", "Description"), u"Датчик дымовой");
}

// The sections 3000sub6 to 3000subA that the dictionary does not load must come through a save
// unchanged, even after two loaded values are edited.
TEST_F(TDictionaryFile, NodeFile_KeepsTheDesignersSubIndicesThroughASave)
{
    // A batch read rewrites every node file; sub-indices 6 to A hold the node's
    // address range, address, automatic addressing and monitoring.
    const QString node = copyOf("node-file.eds");
    const Result<IniDocument> originalFile = IniDocument::fromFile(node);
    ASSERT_TRUE(originalFile.ok()) << originalFile.errorText().toStdString();
    const IniDocument &original = *originalFile;
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(node));
    dictionary.FindIndex(0x3001)->ParameterValue = QStringLiteral("Лестница");
    dictionary.FindIndex(0x2001)->ParameterValue = QStringLiteral("0x1E");
    ASSERT_TRUE(dictionary.SaveToFile(node));

    const Result<IniDocument> savedFile = IniDocument::fromFile(node);
    ASSERT_TRUE(savedFile.ok()) << savedFile.errorText().toStdString();
    const IniDocument &saved = *savedFile;
    for (const char *sub : {"3000sub6", "3000sub7", "3000sub8", "3000sub9", "3000subA"}) {
        SCOPED_TRACE(sub);
        EXPECT_EQ(saved.sectionValues(sub), original.sectionValues(sub));
    }
    // The unloaded value 42, SubNumber 6 and the Hidden flag of 3000 all survive.
    EXPECT_EQ(saved.readString("3000sub8", "ParameterValue"), u"42");
    EXPECT_EQ(saved.readString("3000", "SubNumber"), u"6");
    EXPECT_EQ(saved.readString("3000", "Hidden"), u"1");
    EXPECT_EQ(saved.readString("3001", "ParameterValue"), u"Лестница");
    // The save adds no Hidden key to 3001, whose original section had none.
    EXPECT_FALSE(saved.valueExists("3001", "Hidden"));
    EXPECT_EQ(saved.readString("3003sub1", "ParameterValue"), u"4");
    // no key of the designer's file is lost
    for (const QString &section : original.sectionNames())
        for (const QString &key : original.keyNames(section))
            EXPECT_TRUE(saved.valueExists(section, key)) << section.toStdString() << " " << key.toStdString();

    TDictionary reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(node));
    // The reload sees SubNumber 6 again and the edited value of 0x2001.
    EXPECT_EQ(reloaded.FindIndex(0x3000)->SubCount(), 6);
    EXPECT_EQ(reloaded.FindIndex(0x2001)->ParameterValue, u"0x1E");
}

TEST_F(TDictionaryFile, ClearedText_DoesNotComeBackOnReload)
{
    const QString file = copyOf("minimal.eds");
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(file));
    // A user text, a sub-index value and the comments are cleared, then saved. The reload must
    // find them empty rather than bring back what the file held before.
    dictionary.FindIndex(0x2001)->UserText.clear();
    dictionary.FindIndex(0x2100)->GetSub(1)->ParameterValue.clear();
    dictionary.Comments.clear();
    ASSERT_TRUE(dictionary.SaveToFile(file));

    TDictionary reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(file));
    EXPECT_TRUE(reloaded.FindIndex(0x2001)->UserText.isEmpty());
    EXPECT_TRUE(reloaded.FindIndex(0x2100)->GetSub(1)->ParameterValue.isEmpty());
    EXPECT_TRUE(reloaded.Comments.isEmpty());
}

// A node file's dictionary is saved over another device's file. The target's own object 2100,
// description and comment lines must be dropped, FileName must become the target's name, and
// unloaded keys must come from the node file.
TEST_F(TDictionaryFile, SaveAsOverAnotherFile_DoesNotMixTwoDevices)
{
    const QString node = copyOf("node-file.eds");
    const QString other = copyOf("minimal.eds", QStringLiteral("other.eds"));
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(node));
    ASSERT_TRUE(dictionary.SaveToFile(other));

    const Result<IniDocument> read = IniDocument::fromFile(other);
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    const IniDocument &saved = *read;
    EXPECT_FALSE(saved.sectionExists("2100")) << "object of the other device";
    EXPECT_FALSE(saved.valueExists("FileInfo", "Description"));
    EXPECT_FALSE(saved.valueExists("Comments", "Line1"));
    EXPECT_EQ(saved.readString("FileInfo", "FileName"), u"other.eds");
    // what the dictionary did not load comes from the file it was loaded from
    EXPECT_EQ(saved.readString("3000sub8", "ParameterValue"), u"42");

    TDictionary reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(other));
    TDictionary expected;
    // The reload is compared with what expectSavedAs derives from the dictionary and the new file
    // name.
    expectSavedAs(dictionary, QStringLiteral("other.eds"), expected);
    expectSameDictionary(expected, reloaded);
}

TEST_F(TDictionaryFile, NewDictionaryOverAnExistingFile_WritesOnlyItself)
{
    // The target is a copy of a node file, yet nothing of it may appear in the output.
    const QString target = copyOf("node-file.eds", QStringLiteral("fresh.eds"));
    TDictionary dictionary;
    dictionary.ProductName = QStringLiteral("Новый");
    ASSERT_TRUE(dictionary.SaveToFile(target));
    // With the clock fixed, the whole output is known, including CRLF line endings, the empty
    // object lists and the product name written as single bytes.
    EXPECT_EQ(bytes(target), QByteArray("[FileInfo]\r\n"
                                        "CreationTime=09:05AM\r\n"
                                        "CreationDate=03-07-2011\r\n"
                                        "ModificationTime=09:05AM\r\n"
                                        "ModificationDate=03-07-2011\r\n"
                                        "FileName=fresh.eds\r\n"
                                        "\r\n"
                                        "[DeviceInfo]\r\n"
                                        "ProductName=\xcd\xee\xe2\xfb\xe9\r\n"
                                        "\r\n"
                                        // an empty node name reads back empty, not as the product
                                        "[DeviceComissioning]\r\n"
                                        "NodeName=\r\n"
                                        "\r\n"
                                        "[Comments]\r\n"
                                        "Lines=0\r\n"
                                        "\r\n"
                                        "[MandatoryObjects]\r\n"
                                        "SupportedObjects=0\r\n"
                                        "\r\n"
                                        "[OptionalObjects]\r\n"
                                        "SupportedObjects=0\r\n"
                                        "\r\n"
                                        "[ManufacturerObjects]\r\n"
                                        "SupportedObjects=0\r\n"
                                        "\r\n"));
}

TEST_F(TDictionaryFile, CyrillicFileWithByte98_SavesBackByteForByte)
{
    // 0x98 has no letter in Windows-1251; it must still come back as it was.
    const QString file = copyOf("cyrillic.eds");
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(file));
    // The byte loads as the character U+0098 and is written back as the same single byte, so the
    // saved file equals the fixture exactly.
    EXPECT_EQ(dictionary.FindIndex(0x2001)->ParameterName, QStringLiteral("Текст сообщения ") + QChar(0x98));
    EXPECT_EQ(dictionary.Comments.value(0), u"Ёлки: проверка букв ЁЖЩЪЭЮЯ ёжщъэюя");
    ASSERT_TRUE(dictionary.SaveToFile(file));
    EXPECT_EQ(bytes(file), bytes(dictionaryFixture("cyrillic.eds")));
}

TEST_F(TDictionaryFile, LoadWithoutTableObject_LeavesTheArgumentTable)
{
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(dictionaryFixture("formulas.eds")));
    int entry = -1;
    dictionary.ArgTable.AddArgument(QStringLiteral("0000000A"), entry);
    // A file without an argument-table object keeps the previous table, including the added entry.
    // HasFormulas, by contrast, follows the newly loaded file.
    ASSERT_TRUE(dictionary.LoadFromFile(dictionaryFixture("minimal.eds")));
    EXPECT_EQ(dictionary.ArgTable.IndexNumber, 0x2500);
    EXPECT_EQ(dictionary.ArgTable.EntryCount(), 4);
    EXPECT_EQ(dictionary.ArgTable.GetArgument(0).Text, u"0000000A");
    EXPECT_FALSE(dictionary.HasFormulas);
}

TEST_F(TDictionaryFile, Assign_MakesAnIndependentDeepCopy)
{
    TDictionary source;
    ASSERT_TRUE(source.LoadFromFile(dictionaryFixture("formulas.eds")));
    int entry = -1;
    source.ArgTable.AddArgument(QStringLiteral("01020800"), entry);
    source.Comments = {QStringLiteral("строка")};
    source.FindIndex(0x2600)->Tokens = {0x100, 0xFFFF};

    TDictionary copy;
    ASSERT_TRUE(copy.LoadFromFile(dictionaryFixture("minimal.eds")));
    // Assign makes copy equal to source, even though copy had loaded another device first.
    copy.Assign(source);
    expectSameDictionary(source, copy);
    EXPECT_TRUE(copy.FindIndex(0x2500)->UserText.isEmpty()); // user texts stay with the target's objects

    // Editing the copy's object value and sub-index value must leave the source's values
    // untouched.
    copy.FindIndex(0x2600)->ParameterValue = QStringLiteral("А1");
    copy.FindIndex(0x2500)->GetSub(1)->ParameterValue.clear();
    EXPECT_EQ(source.FindIndex(0x2600)->ParameterValue, u"иск(А1 и А2)");
    EXPECT_EQ(source.FindIndex(0x2500)->GetSub(1)->ParameterValue, u"0x01020800");
}

TEST_F(TDictionaryFile, SavesOverItsOwnFile_MergeWhatTheFileGainedMeanwhile)
{
    // A save over an unchanged file writes into what the dictionary holds of it; a file
    // that another program changed since is read again.
    const QString node = copyOf("node-file.eds");
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(node));
    ASSERT_TRUE(dictionary.SaveToFile(node));
    // A second save with nothing changed must produce the same bytes as the first.
    const QByteArray once = bytes(node);
    ASSERT_TRUE(dictionary.SaveToFile(node));
    EXPECT_EQ(bytes(node), once);

    // Another program edits an unloaded value and adds a whole section. The next save must keep
    // both, together with the dictionary's own change to 0x2001.
    Result<IniDocument> changedFile = IniDocument::fromFile(node);
    ASSERT_TRUE(changedFile.ok()) << changedFile.errorText().toStdString();
    IniDocument changed = std::move(changedFile).value();
    changed.writeString("3000sub8", "ParameterValue", "77");
    changed.writeString("Designer", "Note", "kept");
    changed.saveToFile(node);
    dictionary.FindIndex(0x2001)->ParameterValue = QStringLiteral("0x1E");
    ASSERT_TRUE(dictionary.SaveToFile(node));
    const Result<IniDocument> savedFile = IniDocument::fromFile(node);
    ASSERT_TRUE(savedFile.ok()) << savedFile.errorText().toStdString();
    const IniDocument &saved = *savedFile;
    EXPECT_EQ(saved.readString("3000sub8", "ParameterValue"), u"77");
    EXPECT_EQ(saved.readString("Designer", "Note"), u"kept");
    EXPECT_EQ(saved.readString("2001", "ParameterValue"), u"0x1E");
}

TEST_F(TDictionaryFile, SavesOverItsOwnFile_SeesAChangeThatKeepsTheLength)
{
    const QString node = copyOf("node-file.eds");
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(node));
    ASSERT_TRUE(dictionary.SaveToFile(node));
    // Another program changes a value the dictionary does not load, to one as long.
    QByteArray changed = bytes(node);
    // The 17 characters of "ParameterValue=42" are replaced by 17 others. The file size stays the
    // same, so a size comparison alone would not notice the change.
    const qsizetype at = changed.indexOf("ParameterValue=42");
    ASSERT_GE(at, 0);
    changed.replace(at, 17, "ParameterValue=57");
    QFile file(node);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(changed);
    file.close();
    ASSERT_TRUE(dictionary.SaveToFile(node));
    const IniDocument saved = IniDocument::fromFile(node).value();
    EXPECT_EQ(saved.readString("3000sub8", "ParameterValue"), u"57");
}

TEST_F(TDictionaryFile, FailedSaveOverItsOwnFile_KeepsWhatTheFileHolds)
{
    // The file cannot grow (a full disk): the save throws, and a later Save As still
    // carries the designer's sub-indices, which the dictionary does not load.
    const QString node = copyOf("node-file.eds");
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(node));
    ASSERT_TRUE(dictionary.SaveToFile(node));

    // SIGXFSZ is ignored so that exceeding the size limit makes the write fail instead of ending
    // the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tiny = previous;
    // A 64-byte cap on files this process writes keeps the save from writing the whole file.
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    EXPECT_THROW(dictionary.SaveToFile(node), SystemError);
    // The limit and the handler are restored before the later save, which must write the whole
    // copy.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    const QString copy = path(QStringLiteral("copy.eds"));
    ASSERT_TRUE(dictionary.SaveToFile(copy));
    const Result<IniDocument> saved = IniDocument::fromFile(copy);
    ASSERT_TRUE(saved.ok()) << saved.errorText().toStdString();
    // The copy still holds the unloaded value 42, so the failed save did not lose what the
    // dictionary kept of its file.
    EXPECT_EQ(saved->readString("3000sub8", "ParameterValue"), u"42");
}

TEST_F(TDictionaryFile, UnwritableTarget_ThrowsTheFileError)
{
    TDictionary dictionary;
    // A target inside a folder that does not exist makes SaveToFile throw SystemError rather than
    // return a failed result.
    EXPECT_THROW(dictionary.SaveToFile(path("no-such-folder/device.eds")), SystemError);
}
