/*
 * Exercises IniDocument through its public calls: parsing text, bytes and files, looking up
 * sections and keys without regard to letter case, typed reads with defaults, in-place writes,
 * deletes, and writing back to CRLF text and bytes. Each test builds a document with fromText,
 * fromBytes or fromFile, then reads or changes it. Most tests compare toText or toBytes with an
 * exact string, so the expected output fixes the order of lines, the line endings and the empty
 * line after every section. Several tests grow long sections or many sections and check that
 * lookups stay right through writes, deletes, copies and moves.
 */
#include "platform/IniDocument.h"

#include "platform/Cp1251Codec.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing output compares unequal to
// any non-empty expectation instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from this helper on failure; the calling test goes
// on and then fails on its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Source literals are UTF-8, so Cyrillic test text is decoded here and handed over as a QString
// rather than going through the byte decoding of fromBytes.
IniDocument fromUtf8(const char *text)
{
    return IniDocument::fromText(QString::fromUtf8(text));
}

} // namespace

// TEST_DATA_DIR is a string literal joined to the suffix at compile time. Loading and then calling
// toBytes must give exactly the separate expected file, and the 0x98 character must come through
// as QChar(0x98) in the read value.
TEST(IniDocument, FileWithUnknownSectionsAnd0x98_SurvivesLoadAndSave)
{
    const QString dataDir = QStringLiteral(TEST_DATA_DIR "/ini/");
    const Result<IniDocument> read = IniDocument::fromFile(dataDir + "unknown-sections.ini");
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    const IniDocument &ini = *read;
    EXPECT_EQ(ini.toBytes(), readFile(dataDir + "unknown-sections.expected.ini"));
    EXPECT_EQ(ini.readString("fileinfo", "DESCRIPTION"),
              QStringLiteral("Извещатель дымовой ") + QChar(0x98) + QStringLiteral(" тест"));
}

// Folding covers Cyrillic as well as Latin letters: СЕТЬ finds [Сеть] and имя finds Имя.
TEST(IniDocument, Lookup_IgnoresLetterCaseCyrillicToo)
{
    const IniDocument ini = fromUtf8("[Сеть]\nИмя=Объект 1\n[Network]\nName=x\n");
    EXPECT_EQ(ini.readString("СЕТЬ", "имя"), QStringLiteral("Объект 1"));
    EXPECT_EQ(ini.readString("NETWORK", "name"), QStringLiteral("x"));
    EXPECT_TRUE(ini.sectionExists("сеть"));
    EXPECT_FALSE(ini.valueExists("network", "missing"));
}

// Only the key is trimmed: "  spaced  =  v" gives key spaced and value "  v" with its leading
// spaces. An empty value counts as present and wins over the default.
TEST(IniDocument, Values_TextAfterFirstEqualsSign)
{
    const IniDocument ini = fromUtf8("[s]\na=b=c\nempty=\n  spaced  =  v\n");
    EXPECT_EQ(ini.readString("s", "a"), QStringLiteral("b=c"));
    EXPECT_TRUE(ini.valueExists("s", "empty"));
    EXPECT_EQ(ini.readString("s", "empty", "default"), QString());
    EXPECT_EQ(ini.readString("s", "spaced"), QStringLiteral("  v"));
    EXPECT_EQ(ini.readString("s", "missing", "default"), QStringLiteral("default"));
}

// "hex" and "HEX" fold to the same key, so the first line (0x1A = 26) wins and 0XFF is never read.
// Words, empty text, fractions and decimals beyond 32 bits all give the default back.
TEST(IniDocument, ReadInteger_Table)
{
    const IniDocument ini = fromUtf8("[n]\ndec=42\nneg=-7\nhex=0x1A\nHEX=0XFF\nword=abc\nempty=\n"
                                     "float=1.5\nbig=99999999999\nallones=0xFFFFFFFF\n");
    struct Row { const char *key; int expected; };
    const Row rows[] = {
        {"dec", 42}, {"neg", -7}, {"hex", 26}, {"word", -1}, {"empty", -1}, {"float", -1},
        {"big", -1}, {"allones", -1}, {"missing", -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(ini.readInteger("n", row.key, -1), row.expected);
    }
    // Passing 5 instead of -1 shows that the -1 comes from 0xFFFFFFFF wrapping, not from the
    // default.
    EXPECT_EQ(ini.readInteger("n", "allones", 5), -1); // hex wraps into 32 bits
    // The same 99999999999 that readInteger rejects fits readInt64.
    EXPECT_EQ(ini.readInt64("n", "big", 0), 99999999999LL);
}

// readBool reads an integer: non-zero is true and zero is false. A non-number such as yes gives
// the default back, as the two word checks with opposite defaults show.
TEST(IniDocument, ReadBool_TrueWhenIntegerNotZero)
{
    const IniDocument ini = fromUtf8("[f]\none=1\nzero=0\ntwo=2\nword=yes\n");
    EXPECT_TRUE(ini.readBool("f", "one", false));
    EXPECT_FALSE(ini.readBool("f", "zero", true));
    EXPECT_TRUE(ini.readBool("f", "two", false));
    EXPECT_TRUE(ini.readBool("f", "word", true));
    EXPECT_FALSE(ini.readBool("f", "word", false));
    EXPECT_TRUE(ini.readBool("f", "missing", true));
}

// Lookup stops at the first section and the first key that match without regard to case. The later
// duplicates stay in the text and are written back.
TEST(IniDocument, Duplicates_FirstSectionAndFirstKeyWin_BothKept)
{
    IniDocument ini = fromUtf8("[a]\nk=1\nk=2\n[A]\nk=3\nx=4\n");
    EXPECT_EQ(ini.readString("a", "k"), QStringLiteral("1"));
    EXPECT_FALSE(ini.valueExists("a", "x")); // the second [A] is shadowed
    // Only the first k line is replaced. k=2 and the whole [A] section are written out as they
    // were.
    ini.writeString("a", "k", "9");
    EXPECT_EQ(ini.toText(), QStringLiteral("[a]\r\nk=9\r\nk=2\r\n\r\n[A]\r\nk=3\r\nx=4\r\n\r\n"));
}

// Bools are written as 1 and 0. Every section, new or old, is followed by one empty line in the
// CRLF output.
TEST(IniDocument, Writing_OverwritesInPlace_AppendsNewKeysAndSections)
{
    IniDocument ini = fromUtf8("[one]\na=1\nb=2\n[two]\nc=3\n");
    ini.writeString("ONE", "A", "10");   // in place, spelled as written now
    ini.writeString("one", "z", "26");   // end of its section
    ini.writeInteger("three", "n", -5);  // new section at the end
    ini.writeBool("three", "flag", true);
    ini.writeBool("three", "off", false);
    EXPECT_EQ(ini.toText(), QStringLiteral("[one]\r\nA=10\r\nb=2\r\nz=26\r\n\r\n[two]\r\nc=3\r\n\r\n"
                                           "[three]\r\nn=-5\r\nflag=1\r\noff=0\r\n\r\n"));
}

TEST(IniDocument, LongSection_LookupsStayRightWhileKeysAreWritten)
{
    // Long sections look keys up through an index that writes keep up to date.
    IniDocument ini;
    // Each pass writes key k and then reads key k/2, written earlier, so reads are mixed with the
    // section's growth. For example, at k=9 the read looks up key 4.
    for (int k = 0; k < 100; ++k) {
        ini.writeInteger("list", QString::number(k), k);
        ASSERT_EQ(ini.readInteger("list", QString::number(k / 2), -1), k / 2) << k;
    }
    // An upper-case section name must land in the existing section and not create a second one.
    // keyNames then counts the 100 numbered keys plus Extra, 101.
    ini.writeString("LIST", "7", "seven");
    ini.writeString("list", "Extra", "x");
    EXPECT_EQ(ini.readString("list", "7"), QStringLiteral("seven"));
    EXPECT_EQ(ini.readString("list", "EXTRA"), QStringLiteral("x"));
    EXPECT_EQ(ini.readInteger("list", "99", -1), 99);
    EXPECT_EQ(ini.keyNames("list").size(), 101);
}

TEST(IniDocument, LongSectionsAndManySections_FirstOfEqualNamesWins)
{
    // Long sections and every section name are looked up through hashes of the
    // folded names; equal names in another case must still find the first.
    QString text;
    // 50 sections of 41 lines each: Ключ0 to Ключ39 with value "s.k", then КЛЮЧ7, which differs
    // from Ключ7 only in case.
    for (int s = 0; s < 50; ++s) {
        text += QStringLiteral("[Раздел%1]\n").arg(s);
        for (int k = 0; k < 40; ++k)
            text += QStringLiteral("Ключ%1=%2.%1\n").arg(k).arg(s);
        text += QStringLiteral("КЛЮЧ7=second\n");
    }
    // A last section whose name folds to that of Раздел3 must stay shadowed by the first one.
    text += QStringLiteral("[раздел3]\nКлюч1=shadowed\n");
    IniDocument ini = IniDocument::fromText(text);
    // 3.7 shows that the first Ключ7 wins over the later КЛЮЧ7=second in the same section.
    EXPECT_EQ(ini.readString("РАЗДЕЛ3", "ключ7"), QStringLiteral("3.7"));
    EXPECT_EQ(ini.readString("раздел3", "Ключ1"), QStringLiteral("3.1"));
    ini.writeString("раздел49", "ключ7", "new");
    EXPECT_EQ(ini.readString("Раздел49", "Ключ7"), QStringLiteral("new"));
    // Index 40 is the 41st line, the shadowed КЛЮЧ7, which the write to ключ7 left unchanged.
    EXPECT_EQ(ini.sectionValues("Раздел49").at(40).second, QStringLiteral("second"));
}

TEST(IniDocument, WalkInFileOrder_StillFindsTheFirstOfEqualNames)
{
    // A reader walking the file tries the section after the last one found first:
    // a later section of an earlier name must not be taken for it.
    IniDocument ini = fromUtf8("[a]\nk=1\n[b]\nk=2\n[A]\nk=3\n[c]\nk=4\n");
    EXPECT_EQ(ini.readString("b", "k"), QStringLiteral("2"));
    EXPECT_EQ(ini.readString("A", "k"), QStringLiteral("1"));
    EXPECT_EQ(ini.readString("b", "k"), QStringLiteral("2"));
    EXPECT_EQ(ini.readString("c", "k"), QStringLiteral("4"));
    // deleteKey and then eraseSection change the sections of the document. The reads of b after
    // each of them check that lookups still find the right section afterwards.
    ini.deleteKey("a", "k");
    EXPECT_EQ(ini.readString("b", "k"), QStringLiteral("2"));
    EXPECT_FALSE(ini.valueExists("a", "k"));
    ini.eraseSection("a");
    EXPECT_EQ(ini.readString("b", "k"), QStringLiteral("2"));
    EXPECT_FALSE(ini.sectionExists("a"));
}

// Twenty writes and nineteen deletes churn the section's keys. before is a copy taken between them
// and must still see all 21 keys (read plus k0 to k19) with their first values.
TEST(IniDocument, ManyWritesAndDeletes_KeepEveryValueAndCopiesTheirOwn)
{
    IniDocument ini = fromUtf8("[s]\nread=1\n");
    for (int k = 0; k < 20; ++k)
        ini.writeInteger("s", QStringLiteral("k%1").arg(k), k);
    const IniDocument before = ini;
    for (int k = 0; k < 19; ++k)
        ini.deleteKey("s", QStringLiteral("k%1").arg(k));
    // Rewriting the one surviving key five times leaves a single k19 line holding the last value,
    // v4.
    for (int round = 0; round < 5; ++round)
        ini.writeString("s", "k19", QStringLiteral("v%1").arg(round));
    ini.writeString("s", "new", "n");
    EXPECT_EQ(ini.toText(), QStringLiteral("[s]\r\nread=1\r\nk19=v4\r\nnew=n\r\n\r\n"));
    EXPECT_EQ(before.keyNames("s").size(), 21);
    EXPECT_EQ(before.readString("s", "k7"), QStringLiteral("7"));
    EXPECT_EQ(before.readString("s", "k19"), QStringLiteral("19"));
}

TEST(IniDocument, Copies_KeepTheirTextWhenTheOriginalChangesOrGoes)
{
    // Lines read from a file are views into its text, which every copy shares.
    auto original = std::make_unique<IniDocument>(fromUtf8("[a]\nk=1\n[b]\nname=Зал\n"));
    IniDocument copy = *original;
    // The write comes after the copy, so copy keeps Зал while the original, and later the object
    // it is moved into, holds other.
    original->writeString("b", "name", "other");
    const IniDocument moved = std::move(*original);
    // Destroying the moved-from original must not take away text that copy still uses.
    original.reset();
    EXPECT_EQ(copy.readString("b", "name"), QStringLiteral("Зал"));
    EXPECT_EQ(moved.readString("b", "name"), QStringLiteral("other"));
    copy.writeString("a", "k", "2");
    const IniDocument second = copy;
    // Clearing copy after second was taken must leave second intact, including its k=2 write. The
    // fromBytes round trip then checks that the Cyrillic value survives toBytes.
    copy.clear();
    EXPECT_EQ(second.toText(), QStringLiteral("[a]\r\nk=2\r\n\r\n[b]\r\nname=Зал\r\n\r\n"));
    EXPECT_EQ(IniDocument::fromBytes(second.toBytes()).readString("b", "name"), QStringLiteral("Зал"));
}

TEST(IniDocument, ValueWithLineBreak_StaysOnOneLine)
{
    IniDocument ini;
    // A CR LF pair becomes two spaces and a lone LF becomes one, so the value stays on one line
    // and cannot split off an extra key on reload. keyNames shows only text and after.
    ini.writeString("s", "text", "first\r\nsecond\nthird");
    ini.writeString("s", "after", "x");
    const IniDocument reloaded = IniDocument::fromBytes(ini.toBytes());
    EXPECT_EQ(reloaded.readString("s", "text"), QStringLiteral("first  second third"));
    EXPECT_EQ(reloaded.readString("s", "after"), QStringLiteral("x"));
    EXPECT_EQ(reloaded.keyNames("s"), QStringList({"text", "after"}));
}

// deleteKey removes both k lines, whatever their case. eraseSection removes [a] and also [A],
// which leaves only b.
TEST(IniDocument, EraseSectionAndDeleteKey)
{
    IniDocument ini = fromUtf8("[a]\nk=1\nj=2\nk=3\n[b]\nx=1\n[A]\nq=1\n");
    ini.deleteKey("a", "K");
    EXPECT_EQ(ini.keyNames("a"), QStringList({"j"}));
    ini.eraseSection("a");
    EXPECT_FALSE(ini.sectionExists("a"));
    EXPECT_EQ(ini.sectionNames(), QStringList({"b"}));
    // The new key is appended to b after x.
    ini.writeString("b", "y", "2");
    EXPECT_EQ(ini.sectionValues("b"), (QList<QPair<QString, QString>>{{"x", "1"}, {"y", "2"}}));
}

// Lines before any section are dropped, and the leading byte order mark is skipped. Blanks around
// a line are trimmed. Comment and empty lines are not kept. CRLF, LF, a lone CR and an
// unterminated last line each end a line.
TEST(IniDocument, LineEndingsBomAndStrayLines)
{
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "orphan=before any section\r\n"
                             "[s]\r\n"
                             "a=1\n"
                             "  b=2  \r\n"
                             "\r\n"
                             "; comment\n"
                             "c=3\r"
                             "d=4";
    const IniDocument ini = IniDocument::fromBytes(bytes);
    EXPECT_EQ(ini.sectionNames(), QStringList({"s"}));
    EXPECT_EQ(ini.readString("s", "a"), QStringLiteral("1"));
    EXPECT_EQ(ini.readString("s", "b"), QStringLiteral("2"));
    EXPECT_EQ(ini.readString("s", "c"), QStringLiteral("3"));
    EXPECT_EQ(ini.readString("s", "c"), QStringLiteral("3")); // a lone CR ends a line too
    EXPECT_EQ(ini.toBytes(), QByteArray("[s]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n\r\n"));
}

// saveToFile writes the toText form as CP1251 and reports failure by throwing SystemError, here
// because the parent folder is absent. fromFile reports its errors through a Result instead.
TEST(IniDocument, SaveToFile_WritesCp1251AndRaisesOnFailure)
{
    QTemporaryDir dir;
    IniDocument ini;
    ini.writeString("Сеть", "Имя", "Объект");
    const QString path = dir.filePath("project.ini");
    ini.saveToFile(path);
    EXPECT_EQ(readFile(path), Cp1251Codec::encode(QStringLiteral("[Сеть]\r\nИмя=Объект\r\n\r\n")));
    EXPECT_THROW(ini.saveToFile(dir.filePath("missing/project.ini")), SystemError);
}

// Only a file that is not there reads as empty; anything else in its place is an error.
TEST(IniDocument, FromFile_MissingIsEmpty_OtherThingsInItsPlaceAreErrors)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("file.ini");
    writeFile(file, "[A]\r\nB=1\r\n");
    // A folder and a named pipe take the place where an ini file is expected; mkfifo comes from
    // sys/stat.h.
    QDir(dir.path()).mkdir("folder.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.ini")).constData(), 0644), 0);

    // A path below a regular file cannot exist either, and it too reads as an empty document
    // rather than an error.
    for (const QString &missing : {dir.filePath("missing.ini"), file + "/below.ini"}) {
        const Result<IniDocument> read = IniDocument::fromFile(missing);
        ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
        EXPECT_TRUE(read->isEmpty());
    }
    const Result<IniDocument> plain = IniDocument::fromFile(file);
    ASSERT_TRUE(plain.ok()) << plain.errorText().toStdString();
    // Lower-case a and b find [A] and B in the file that was written.
    EXPECT_EQ(plain->readString("a", "b"), u"1");
    for (const char *name : {"folder.ini", "pipe.ini"}) {
        const Result<IniDocument> read = IniDocument::fromFile(dir.filePath(name));
        EXPECT_FALSE(read.ok()) << name;
        // The error text begins with the Russian read-error phrase followed by the full path.
        EXPECT_TRUE(read.errorText().startsWith(QStringLiteral("Ошибка чтения файла ") + dir.filePath(name)))
            << read.errorText().toStdString();
    }
}
