/*
 * Round-trip and interaction tests for ZipExtractor, run on archives that ZipWriter makes from a
 * fixture tree, plus direct libzip checks of how entries are encrypted. SetUp builds the source
 * tree, pack writes it to project.zip, and each test extracts into target and compares the trees
 * with treeContents. ScriptedPasswords stands in for the user: its handler records every rejected
 * password and answers from a script until it runs out, then cancels. Progress tests use
 * RecordingProgress or a NullProgress subclass to watch the reported positions and to cancel
 * part-way through.
 */
#include "platform/zip/ZipExtractor.h"
#include "platform/zip/ZipWriter.h"
#include "support/RecordingProgress.h"
#include "support/ZipTestTools.h"

#include "platform/Cp1251Codec.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace ZipTestTools;

namespace {

// A small project-like tree: nested folders, an empty folder, a hidden file,
// Cyrillic names, binary content and one file large enough for several chunks.
class ZipExtractorTest : public ::testing::Test
{
protected:
    // Target starts empty. Sounds is created with mkpath and nothing else, so it is the tree's
    // empty folder.
    void SetUp() override
    {
        source = dir.filePath("source");
        target = dir.filePath("target");
        archive = dir.filePath("project.zip");
        QDir().mkpath(target);
        writeFile(source + "/project.ini", "[Network]\r\nName=Сеть\r\n");
        writeFile(source + "/System_1/1.ini", "[3000]\r\n");
        writeFile(source + "/System_1/.hidden", "hidden");
        // The length 5 is given explicitly because the literal holds a zero byte, where a plain
        // char-pointer constructor would stop.
        writeFile(source + "/Plans/План.bmp", QByteArray("BM\0\x01\xff", 5));
        QByteArray large;
        // 300000 bytes, each derived from its index, make a file that spans several chunks, so a
        // mistake at a chunk boundary would show up in the tree comparison.
        for (int i = 0; i < 300000; ++i)
            large.append(char(i * 7 % 251));
        writeFile(source + "/Templates/large.bin", large);
        QDir().mkpath(source + "/Sounds");
    }

    // An empty password packs unencrypted. On success the result holds the number of entries
    // written.
    Result<int> pack(const QString &password = {})
    {
        ZipWriter writer;
        writer.setPassword(password);
        return writer.packFolder(source, archive);
    }

    QTemporaryDir dir;
    QString source, target, archive;
};

// Password handler that answers from a script and records what it was told.
struct ScriptedPasswords
{
    std::vector<std::optional<QString>> answers;
    std::vector<QString> rejected;

    // The handler captures this, so the ScriptedPasswords object must outlive every extraction
    // that uses it.
    ZipExtractor::PasswordHandler handler()
    {
        return [this](const QString &tried) -> std::optional<QString> {
            // The nth call records the password just rejected and returns answers[n−1]. Once the
            // script is exhausted it returns nullopt. For example, with answers {"неверный"}, call
            // 1 rejects "" and returns "неверный", and call 2 rejects "неверный" and returns
            // nullopt.
            rejected.push_back(tried);
            if (rejected.size() > answers.size())
                return std::nullopt;
            return answers[rejected.size() - 1];
        };
    }
};

} // namespace

TEST_F(ZipExtractorTest, PackAndExtract_GiveTheSameTree)
{
    // The same round trip runs unencrypted and with a Cyrillic password, and the target is emptied
    // before each pass.
    for (const QString &password : {QString(), QStringLiteral("пароль")}) {
        SCOPED_TRACE(password.toStdString());
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        const auto packed = pack(password);
        ASSERT_TRUE(packed.ok()) << packed.errorText().toStdString();
        EXPECT_EQ(*packed, 9); // 5 files and 4 folders

        ZipExtractor extractor;
        extractor.setPassword(password);
        const auto extracted = extractor.extractAll(archive, target);
        ASSERT_TRUE(extracted.ok()) << extracted.errorText().toStdString();
        EXPECT_EQ(*extracted, 9);
        EXPECT_EQ(treeContents(target), treeContents(source));
    }
}

TEST_F(ZipExtractorTest, EveryFileEntryIsEncryptedWithThePassword)
{
    ASSERT_TRUE(pack(QStringLiteral("пароль")).ok());
    int error = 0;
    zip_t *raw = zip_open(archive.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    ASSERT_NE(raw, nullptr);
    // Entries whose names end in '/' are folders and carry no data, so they are skipped. Every
    // file entry must use traditional PKWARE encryption with deflate, and must open with the key.
    for (zip_int64_t i = 0; i < zip_get_num_entries(raw, 0); ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(raw, zip_uint64_t(i), 0, &stat), 0);
        SCOPED_TRACE(stat.name);
        if (QByteArray(stat.name).endsWith('/'))
            continue;
        EXPECT_EQ(stat.encryption_method, ZIP_EM_TRAD_PKWARE);
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
        // Keyed with the Windows-1251 bytes, not UTF-8.
        zip_file_t *file = zip_fopen_index_encrypted(raw, zip_uint64_t(i), 0, Cp1251Codec::encode("пароль").constData());
        EXPECT_NE(file, nullptr);
        if (file)
            zip_fclose(file);
    }
    zip_discard(raw);
}

TEST_F(ZipExtractorTest, PasswordHandler_WrongThenRight_AsksAgainAndExtracts)
{
    ASSERT_TRUE(pack(QStringLiteral("пароль")).ok());
    ScriptedPasswords passwords{{QStringLiteral("неверный"), QStringLiteral("пароль")}, {}};
    ZipExtractor extractor;
    extractor.setPasswordHandler(passwords.handler());

    const auto extracted = extractor.extractAll(archive, target);

    ASSERT_TRUE(extracted.ok()) << extracted.errorText().toStdString();
    // The first rejected password is empty: the extractor first tries its own password, which was
    // never set, and only then asks the handler. It keeps the password that finally worked.
    EXPECT_EQ(passwords.rejected, (std::vector<QString>{QString(), QStringLiteral("неверный")}));
    EXPECT_EQ(extractor.password(), QStringLiteral("пароль"));
    EXPECT_FALSE(extractor.aborted());
    EXPECT_EQ(treeContents(target), treeContents(source));
}

TEST_F(ZipExtractorTest, PasswordHandler_Cancel_AbortsTheExtraction)
{
    ASSERT_TRUE(pack(QStringLiteral("пароль")).ok());
    ScriptedPasswords passwords{{QStringLiteral("неверный")}, {}}; // then cancel
    ZipExtractor extractor;
    extractor.setPasswordHandler(passwords.handler());

    const auto extracted = extractor.extractAll(archive, target);

    EXPECT_FALSE(extracted.ok());
    EXPECT_TRUE(extractor.aborted());
    // There are two calls: the first rejects "" and gets "неверный", the second rejects that and
    // gets nullopt, which aborts the extraction.
    EXPECT_EQ(passwords.rejected.size(), 2u);
}

TEST_F(ZipExtractorTest, PasswordHandler_AlwaysWrong_GivesUpAfterTheRetries)
{
    ASSERT_TRUE(pack(QStringLiteral("пароль")).ok());
    int asked = 0;
    ZipExtractor extractor;
    extractor.setPasswordHandler([&](const QString &) -> std::optional<QString> {
        ++asked;
        return QStringLiteral("w%1").arg(asked);
    });

    const auto extracted = extractor.extractAll(archive, target);

    EXPECT_FALSE(extracted.ok());
    EXPECT_FALSE(extractor.aborted());
    // The handler never cancels and answers a new wrong password each time, so the extractor stops
    // after kDefaultPasswordRetries asks. This counts as a failure, not an abort.
    EXPECT_EQ(asked, ZipExtractor::kDefaultPasswordRetries);
    EXPECT_TRUE(extracted.errorText().contains(QStringLiteral("неправильный пароль"))) << extracted.errorText().toStdString();
}

// With the traditional method about one wrong password in 256 passes the header check
// and decrypts to garbage; that must count as a wrong password, not as a broken archive.
TEST_F(ZipExtractorTest, WrongPasswordPassingTheHeaderCheck_IsAskedAgain)
{
    // The tree is replaced by one text file, so entry 0 is node.ini and holds enough data that a
    // wrong key yields garbage that fails decompression or the CRC check.
    QDir(source).removeRecursively();
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "line of a node file " + QByteArray::number(i) + "\r\n";
    writeFile(source + "/node.ini", text);
    ASSERT_TRUE(pack(QStringLiteral("secret")).ok());

    QString passing;
    int error = 0;
    zip_t *raw = zip_open(archive.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    ASSERT_NE(raw, nullptr);
    // libzip opens the entry as soon as the header check passes, so the first guess it accepts is
    // wrong yet gets through to decryption. The 100000 tries leave a wide margin for finding one.
    for (int i = 0; i < 100000 && passing.isEmpty(); ++i) {
        const QByteArray candidate = "guess" + QByteArray::number(i);
        if (zip_file_t *file = zip_fopen_index_encrypted(raw, 0, 0, candidate.constData())) {
            passing = QString::fromLatin1(candidate);
            zip_fclose(file);
        }
    }
    zip_discard(raw);
    ASSERT_FALSE(passing.isEmpty());

    ScriptedPasswords passwords{{passing, QStringLiteral("secret")}, {}};
    ZipExtractor extractor;
    extractor.setPasswordHandler(passwords.handler());
    const auto extracted = extractor.extractAll(archive, target);

    ASSERT_TRUE(extracted.ok()) << extracted.errorText().toStdString();
    // The passing guess must come back to the handler as a rejected password, followed by the real
    // one, rather than ending the extraction as a damaged archive.
    EXPECT_EQ(passwords.rejected, (std::vector<QString>{QString(), passing}));
    EXPECT_EQ(readFile(target + "/node.ini"), text);
}

TEST_F(ZipExtractorTest, Progress_RisesToHundredAndCanStop)
{
    ASSERT_TRUE(pack().ok());
    RecordingProgress progress;
    // This is a reference to the vector, so it shows positions as they are recorded.
    const std::vector<int> &seen = progress.positions;
    ZipExtractor extractor;
    extractor.setProgress(&progress);
    ASSERT_TRUE(extractor.extractAll(archive, target).ok());
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_GT(seen.size(), 10u); // every entry reports, so a stop is seen at once

    QDir(target).removeRecursively();
    QDir().mkpath(target);
    int calls = 0;
    RecordingProgress cancelling;
    // The progress cancels on its third report. The count must then be exactly 3, so the extractor
    // checks for a cancel right after each report and makes no further report once it sees one.
    cancelling.onPosition = [&](int) {
        if (++calls >= 3)
            cancelling.cancel();
    };
    extractor.setProgress(&cancelling);
    const auto stopped = extractor.extractAll(archive, target);
    EXPECT_FALSE(stopped.ok());
    EXPECT_TRUE(extractor.aborted());
    EXPECT_EQ(calls, 3);
}

// A cancel that comes while an entry is unpacked is seen within a chunk, also when
// the entry declares far less than it holds, so that its percentage never moves.
TEST_F(ZipExtractorTest, CancelDuringAnEntryThatUnderstatesItsSize_StopsWithinAChunk)
{
    // The entry holds 64 MiB of zeros but declares 1024 bytes, so its own percentage never moves
    // while it unpacks.
    constexpr qint64 kMiB = qint64(1) << 20;
    makeZerosArchive(archive, "Plans/bomb.bin", quint64(64 * kMiB), 1024);
    const QString bomb = target + "/Plans/bomb.bin";

    // The cancel comes once 4 MiB are written; the progress notes what it saw then.
    struct CancelAfterFourMebibytes : NullProgress
    {
        QString file;
        mutable qint64 largest = 0;
        // The extractor polls this while unpacking. Each poll records the largest size the file
        // has reached so far, and the member is mutable because the method is const.
        bool isCanceled() const override
        {
            largest = std::max(largest, QFileInfo(file).size());
            return largest >= 4 * kMiB;
        }
    } progress;
    progress.file = bomb;
    ZipExtractor extractor;
    extractor.setProgress(&progress);
    const auto stopped = extractor.extractAll(archive, target);

    EXPECT_FALSE(stopped.ok());
    EXPECT_TRUE(extractor.aborted());
    // The 256 KiB allowance above 4 MiB is how much the test lets one chunk add after the cancel
    // arrives.
    EXPECT_LE(progress.largest, 4 * kMiB + 256 * 1024) << "the cancel was seen one chunk after it came";
}
