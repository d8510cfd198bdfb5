// The companion programs written beside the designer: whole, executable, never over
// a file already there, deleted at the end; failures reported, not thrown.
#include "designer/CompanionPrograms.h"

#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder to write the companion programs into; the helpers reach
// files there by their plain names.
class CompanionProgramsTest : public testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Returns an empty array if the file cannot be opened, so a missing file compares unequal to
    // any non-empty expected content.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // On failure the assertion only returns from this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Deleted with its contents when the fixture is destroyed after each test.
    QTemporaryDir m_dir;
    // A few megabytes, so that the write really takes place in the background.
    const QByteArray m_configurator = QByteArray(3 * 1024 * 1024, 'V') + "\x7f" "ELF end";
    const QByteArray m_journalReader = QByteArray("\x7f" "ELF journal reader");
};

} // namespace

TEST_F(CompanionProgramsTest, MissingPrograms_AreWrittenWholeAndExecutableThenRemoved)
{
    // Neither program exists in the folder yet, so both must be written.
    CompanionPrograms programs(m_dir.path(), {{QStringLiteral("QV.exe"), m_configurator},
                                              {QStringLiteral("QX.exe"), m_journalReader}});
    std::optional<Result<void>> reported;
    // The callback's result is kept so that the test can later check that the report also arrives;
    // waitUntilWritten blocks until the writing ends and returns its outcome.
    programs.writeOut([&reported](const Result<void> &written) { reported = written; });
    const Result<void> written = programs.waitUntilWritten();
    ASSERT_TRUE(written) << qPrintable(written.errorText());

    EXPECT_EQ(readFile(path("QV.exe")), m_configurator);
    EXPECT_EQ(readFile(path("QX.exe")), m_journalReader);
    for (const char *name : {"QV.exe", "QX.exe"}) {
        SCOPED_TRACE(name);
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(path(name)).constData(), &status), 0);
        // Masking with 07777 keeps only the permission, setuid, setgid and sticky bits, so 0755
        // means rwxr-xr-x and nothing more.
        EXPECT_EQ(status.st_mode & 07777, 0755u);
    }
    // Any file left behind while writing would show up here as a third name.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"QV.exe", "QX.exe"}))
        << "no temporary file is left";

    // The report arrives through the event loop that started the write.
    QEventLoop loop;
    // A zero-delay timer quits the nested loop only after the events already posted are handled,
    // which lets the queued report be delivered.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(reported.has_value());
    EXPECT_TRUE(*reported);

    // After removal the folder must hold no files at all.
    programs.remove();
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CompanionProgramsTest, ProgramAlreadyThere_IsLeftAsItIs)
{
    // A file with the first program's name already exists, and its content differs from
    // m_configurator.
    writeFile(path("QV.exe"), "left by a run that crashed");
    CompanionPrograms programs(m_dir.path(), {{QStringLiteral("QV.exe"), m_configurator},
                                              {QStringLiteral("QX.exe"), m_journalReader}});
    programs.writeOut();
    // A skipped program still counts as a success.
    ASSERT_TRUE(programs.waitUntilWritten());
    EXPECT_EQ(readFile(path("QV.exe")), "left by a run that crashed");
    EXPECT_EQ(readFile(path("QX.exe")), m_journalReader);
}

TEST_F(CompanionProgramsTest, Failures_AreReportedWithTheFile)
{
    // An empty byte view makes the first program fail, while the second has real content.
    CompanionPrograms notBuilt(m_dir.path(), {{QStringLiteral("QV.exe"), QByteArrayView()},
                                              {QStringLiteral("QX.exe"), m_journalReader}});
    notBuilt.writeOut();
    const Result<void> written = notBuilt.waitUntilWritten();
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().where, path("QV.exe"));
    EXPECT_EQ(readFile(path("QX.exe")), m_journalReader) << "one failure does not stop the other program";
    // The failed program leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(path("QV.exe")));

    if (::geteuid() == 0)
        return; // root writes into any folder
    const QString readOnly = path("readonly");
    QDir().mkpath(readOnly);
    // The owner may read and enter the folder but not create files in it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    CompanionPrograms unwritable(readOnly, {{QStringLiteral("QV.exe"), m_journalReader}});
    unwritable.writeOut();
    EXPECT_FALSE(unwritable.waitUntilWritten());
    // Write permission is given back so that the temporary folder can be deleted at the end.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Told in Russian, the system's reason after our sentence.
TEST_F(CompanionProgramsTest, FailureText_SaysWhichProgramAndWhereThenTheReason)
{
    // A file where the folder should be: no program can be written, root or not.
    writeFile(path("folder"), "not a folder");
    // The target path names an ordinary file, so creating anything inside it fails.
    CompanionPrograms programs(path("folder"), {{QStringLiteral("QV.exe"), m_journalReader}});
    programs.writeOut();
    const Result<void> written = programs.waitUntilWritten();
    ASSERT_FALSE(written);
    const QString text = CompanionPrograms::failureText(written.error());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удается записать программу QV.exe в папку ") + path("folder") + ".\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(written.error().message)) << text.toStdString();
    // Without a non-empty message, the endsWith check above would pass trivially.
    EXPECT_FALSE(written.error().message.isEmpty());
}
