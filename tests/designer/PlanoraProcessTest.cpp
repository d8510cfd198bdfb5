// Planora run as a process from a program folder of its own: the lock against a
// second designer, recovery after the first was killed, the companion programs it
// writes out and deletes, and the exit codes. Boxes go to a dialog log.
#include "designer/DialogLog.h"
#include "designer/DesignerTexts.h"

#include "platform/IniDocument.h"
#include "platform/zip/ZipExtractor.h"
#include "platform/zip/ZipWriter.h"
#include "support/ProcessState.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"
#include "support/ZipTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <array>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Generous: the machine is shared, and a slow start must not fail a test.
constexpr int kPatienceMs = 60000;

// Returns the whole file, or an empty array when it cannot be opened. Callers therefore cannot
// tell a missing file from an empty one; the companion test checks for emptiness for that reason.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The programs the designer carries, by the name it writes and the name the build gives.
struct Companion
{
    const char *fileName;
    const char *program;

    // The build's copy of the companion, found by its build name. The test compares it byte for
    // byte with the file the designer writes under fileName.
    QString builtPath() const { return QStringLiteral(BUILT_PROGRAM_DIR "/") + QLatin1String(program); }
};
// Both companions the tests expect in the program folder while a designer runs, and expect gone
// after it ends.
const Companion kCompanions[] = {{"QV.exe", "Tunexa"}, {"QX.exe", "Chronika"}};

class PlanoraProcessTest : public testing::Test
{
protected:
    // Each test gets a fresh temporary root. Its bin/ is the program folder and its work/ is the
    // working directory. The program and the two files it needs from the build go into bin/, which
    // then holds exactly kCleanProgramFolder.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
        ASSERT_TRUE(QDir().mkpath(currentDirectory()));
        placeProgram(QStringLiteral(PLANORA_PATH));
        for (const char *name : {"templates.zip", "AddStIcons.icl"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(BUILT_PROGRAM_DIR "/") + QLatin1String(name),
                                    bin() + QLatin1String(name)));
    }

    void TearDown() override
    {
        // A designer still running is killed and waited for before its QProcess is deleted, so
        // none outlives the test. Every QProcess made by start() is owned through m_designers.
        for (QProcess *designer : m_designers) {
            if (designer->state() != QProcess::NotRunning) {
                designer->kill();
                designer->waitForFinished(kPatienceMs);
            }
            delete designer;
        }
    }

    /// The program run as "Planora": a link of its own, so that the program's folder
    /// is this one; a copy where links fail.
    void placeProgram(const QString &built)
    {
        // Removing the old file first lets a test replace the default program with another build
        // after SetUp.
        QFile::remove(program());
        // A hard link gives the program bin/ as its own folder without copying. Where linking
        // fails, for instance across file systems, a copy is made instead, and a failed copy stops
        // the setup.
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program()).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(built, program()));
        }
    }

    QString bin() const { return m_root.filePath(QStringLiteral("bin/")); }
    QString program() const { return bin() + QStringLiteral("Planora"); }
    QString currentDirectory() const { return m_root.filePath(QStringLiteral("work/")); }
    QString logFile() const { return m_root.filePath(QStringLiteral("dialogs.log")); }

    // Starts the program in the given directory with the offscreen platform, the dialog log
    // pointed at logFile, and any extra variables on top. Standard error is forwarded into the
    // test's output. Each process is recorded for TearDown before it starts, so even one that
    // fails to start is cleaned up.
    QProcess *start(const QString &directory, const QList<std::pair<QString, QString>> &variables = {})
    {
        auto *designer = new QProcess;
        m_designers.push_back(designer);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QString::fromLatin1(DialogLog::kVariable), logFile());
        for (const auto &[name, value] : variables)
            environment.insert(name, value);
        designer->setProcessEnvironment(environment);
        designer->setWorkingDirectory(directory);
        designer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        designer->start(program(), {});
        EXPECT_TRUE(designer->waitForStarted(kPatienceMs));
        return designer;
    }
    /// Started, locked, and its first project open.
    QProcess *startAndWaitUntilUp(const QString &directory)
    {
        QProcess *designer = start(directory);
        // The designer counts as up only when both files exist: the unpacked template set under
        // bin/tmpprjct and the lock file run.tmp in its working directory.
        EXPECT_TRUE(pollFor([&] {
            return QFile::exists(bin() + QStringLiteral("tmpprjct/Templates/templates.ini"))
                   && QFile::exists(directory + QStringLiteral("run.tmp"));
        }, kPatienceMs)) << "the designer did not come up";
        return designer;
    }
    /// Ends the designer as a "kill" from the terminal does: as its close box would.
    static int terminate(QProcess *designer)
    {
        ::kill(pid_t(designer->processId()), SIGTERM);
        // SIGTERM must lead to a normal exit rather than a death by signal, so the code returned
        // is the one the designer chose.
        EXPECT_TRUE(designer->waitForFinished(kPatienceMs));
        EXPECT_EQ(designer->exitStatus(), QProcess::NormalExit);
        return designer->exitCode();
    }
    /// The boxes shown so far: kind and text of each.
    QStringList boxes() const
    {
        QStringList shown;
        // Each log line is split by DialogLog::parseLine. Field 0 is the box kind and field 2 its
        // text, joined as "kind: text", for example "error: " followed by the lock message.
        // value() yields empty strings for missing fields, which is why the logged open dialog
        // reads "open: ".
        const QStringList lines = QString::fromUtf8(readFile(logFile())).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const QStringList fields = DialogLog::parseLine(line);
            shown << fields.value(0) + QStringLiteral(": ") + fields.value(2);
        }
        return shown;
    }
    QStringList programFolder() const
    {
        // Sorted by name and including hidden entries, so a left-over hidden file also breaks the
        // comparison with kCleanProgramFolder.
        return QDir(bin()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_root;
    std::vector<QProcess *> m_designers;
};

// What bin/ holds after SetUp. A designer that ends normally must leave exactly this.
const QStringList kCleanProgramFolder = {"AddStIcons.icl", "Planora", "templates.zip"};

} // namespace

TEST_F(PlanoraProcessTest, SecondDesignerInTheSameDirectory_ExitsWith1AndTheLockMessage)
{
    QProcess *first = startAndWaitUntilUp(currentDirectory());
    // The second start in the same directory must end by itself with exit code 1 and show the lock
    // error box. Meanwhile the first keeps running and keeps its run.tmp.
    QProcess *second = start(currentDirectory());
    ASSERT_TRUE(second->waitForFinished(kPatienceMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_TRUE(boxes().contains(QStringLiteral("error: ") + DesignerTexts::kLockTaken)) << qPrintable(boxes().join(u'\n'));

    EXPECT_EQ(first->state(), QProcess::Running) << "the first designer is not disturbed";
    EXPECT_TRUE(QFile::exists(currentDirectory() + QStringLiteral("run.tmp")));
    EXPECT_EQ(terminate(first), 0);
}

TEST_F(PlanoraProcessTest, SecondDesignerFromAnotherDirectory_IsKeptAwayFromTheSameProgramFolder)
{
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere/"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QProcess *first = startAndWaitUntilUp(currentDirectory());
    // The lock is held in the shared program folder, so a start from another directory is refused
    // too, and it never creates run.tmp there.
    QProcess *second = start(elsewhere);
    ASSERT_TRUE(second->waitForFinished(kPatienceMs));
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("run.tmp")));
    EXPECT_EQ(terminate(first), 0);
}

TEST_F(PlanoraProcessTest, NormalEnd_LeavesOnlyTheProgramFolderAsItWas)
{
    QProcess *designer = startAndWaitUntilUp(currentDirectory());
    EXPECT_EQ(terminate(designer), 0);
    EXPECT_EQ(programFolder(), kCleanProgramFolder) << "working folder, companions and lock are gone";
    EXPECT_FALSE(QFile::exists(currentDirectory() + QStringLiteral("run.tmp")));
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(PlanoraProcessTest, AfterTheFirstWasKilled_ANewStartOffersRecovery)
{
    QProcess *first = startAndWaitUntilUp(currentDirectory());
    // kill() sends SIGKILL, so the designer cannot tidy up. Its tmpprjct working folder stays
    // behind for the next start to find.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(kPatienceMs));
    ASSERT_TRUE(QDir(bin() + QStringLiteral("tmpprjct")).exists());

    QProcess *second = start(currentDirectory());
    const QString question = QStringLiteral("question: ") + DesignerTexts::kRecoverQuestion;
    ASSERT_TRUE(pollFor([&] { return boxes().contains(question); }, kPatienceMs)) << qPrintable(boxes().join(u'\n'));
    // The recovery question must be the very first box of the new start.
    EXPECT_EQ(boxes().value(0), question);
    // The log answers No: a new project takes the left-over folder's place.
    EXPECT_EQ(terminate(second), 0);
    EXPECT_EQ(programFolder(), kCleanProgramFolder);
    // Only the question: answering No must not lead to any further box.
    EXPECT_EQ(boxes().size(), 1) << qPrintable(boxes().join(u'\n'));
}

TEST_F(PlanoraProcessTest, CompanionPrograms_AreTheBuiltOnesExecutableAndGoneAfterTheEnd)
{
    QProcess *designer = startAndWaitUntilUp(currentDirectory());
    for (const Companion &companion : kCompanions) {
        SCOPED_TRACE(companion.fileName);
        const QString written = bin() + QLatin1String(companion.fileName);
        ASSERT_TRUE(pollFor([&] { return QFile::exists(written); }, kPatienceMs));
        const QByteArray built = readFile(companion.builtPath());
        ASSERT_FALSE(built.isEmpty()) << "the build made " << companion.program;
        EXPECT_TRUE(readFile(written) == built) << "byte for byte the built program";
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(written).constData(), &status), 0);
        // Only the permission bits are compared: 0755 is read, write and execute for the owner,
        // and read and execute for everyone else.
        EXPECT_EQ(status.st_mode & 0777, 0755u);
    }
    EXPECT_EQ(terminate(designer), 0);
    for (const Companion &companion : kCompanions)
        EXPECT_FALSE(QFile::exists(bin() + QLatin1String(companion.fileName))) << companion.fileName;
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(PlanoraProcessTest, WithoutTheTemplateArchive_TheStartFailsWithAnErrorAndExitCode2)
{
    ASSERT_TRUE(QFile::remove(bin() + QStringLiteral("templates.zip")));
    QProcess *designer = start(currentDirectory());
    ASSERT_TRUE(designer->waitForFinished(kPatienceMs));
    // Without the template archive no first project can be made, so the designer ends by itself
    // with code 2 and an error box. It leaves neither a lock nor a written companion.
    EXPECT_EQ(designer->exitCode(), 2);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().value(0).startsWith(QStringLiteral("error: Невозможно создать проект"))) << qPrintable(boxes().join(u'\n'));
    EXPECT_FALSE(QFile::exists(currentDirectory() + QStringLiteral("run.tmp")));
    EXPECT_FALSE(QFile::exists(bin() + QStringLiteral("QV.exe")));
}

TEST_F(PlanoraProcessTest, TerminationWhileWaitingForAChild_EndsTheChildWithItsOwnAndThenTheDesigner)
{
    // A "kill" while the designer waited for QV.exe or QX.exe left it running until
    // the child ended by itself (20 s and more). Here the child ignores the request
    // and has a child of its own.
    placeProgram(QStringLiteral(PLANORA_OPENING_A_CHILD_PATH));
    QProcess *designer = start(currentDirectory());
    const QString pidsFile = bin() + QStringLiteral("child.pids");
    ASSERT_TRUE(pollFor([&] { return QFile::exists(pidsFile); }, kPatienceMs)) << "the editor did not start";
    QList<qint64> pids;
    for (const QByteArray &pid : readFile(pidsFile).trimmed().split(' '))
        pids << pid.toLongLong();
    ASSERT_EQ(pids.size(), 2);
    // Whatever happens, nothing this test started stays behind.
    struct EndLeftovers
    {
        const QList<qint64> &pids;
        // The guard's destructor SIGKILLs any listed process still running, including when an
        // ASSERT returns early from the test. It holds pids by reference, so it sees the list as
        // filled above.
        ~EndLeftovers()
        {
            for (const qint64 pid : pids)
                if (processRuns(pid))
                    ::kill(pid_t(pid), SIGKILL);
        }
    } endLeftovers{pids};

    EXPECT_EQ(terminate(designer), 0);

    // The child ignores SIGTERM and has a child of its own, so both processes must be gone within
    // the patience after the designer's end.
    for (const qint64 pid : pids)
        EXPECT_TRUE(pollFor([pid] { return !processRuns(pid); }, kPatienceMs)) << "process " << pid << " still runs";
    EXPECT_EQ(programFolder(), (QStringList{"AddStIcons.icl", "Planora", "child.pids", "templates.zip"}))
        << "working folder, companions and lock are gone";
    EXPECT_FALSE(QFile::exists(currentDirectory() + QStringLiteral("run.tmp")));
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxes().join(u'\n'));
}

TEST_F(PlanoraProcessTest, TerminationWhileAProjectIsUnpacked_StopsItAndEndsAsTheCloseBoxDoes)
{
    // A "kill" while the designer unpacked a large project file was served only once
    // the file was unpacked to the end (or refused at the bound): minutes for a file
    // that inflates to gigabytes. This one holds 2 GiB, past the bound of 1 GiB.
    constexpr quint64 kGiB = quint64(1) << 30;
    const QString project = m_root.filePath(QStringLiteral("large.orp"));
    // One entry that unpacks to 2 GiB of zeros.
    ZipTestTools::makeZerosArchive(project, "Plans/large.bin", 2 * kGiB);
    placeProgram(QStringLiteral(PLANORA_OPENING_A_PROJECT_PATH));
    QProcess *designer = start(currentDirectory(), {{QStringLiteral("PLANORA_OPENS_PROJECT"), project}});
    const QString unpacked = bin() + QStringLiteral("tmpprjct/Plans/large.bin");
    // The termination is sent only once the entry has started to appear on disk, so it arrives in
    // the middle of unpacking.
    ASSERT_TRUE(pollFor([&] { return QFileInfo(unpacked).size() > 0; }, kPatienceMs)) << "the project is not being unpacked";

    EXPECT_EQ(terminate(designer), 0);

    EXPECT_EQ(programFolder(), kCleanProgramFolder) << "working folder, companions and lock are gone";
    EXPECT_FALSE(QFile::exists(currentDirectory() + QStringLiteral("run.tmp")));
    // The only box is the logged open dialog, which has empty text: there is neither a refusal of
    // the oversized entry nor a recovery question.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("open: ")}) << "no refusal, no question: "
                                                              << qPrintable(boxes().join(u'\n'));
}

// A project whose controller's node file was edited by hand to address 300 opened
// quietly as address 44, and the controller's device runs went to that device. It
// opens with the warning that names the controller and its file.
TEST_F(PlanoraProcessTest, ProjectWithANodeFileAtAddress300_OpensWithTheWarningNamingIt)
{
    const QString folder = m_root.filePath(QStringLiteral("project/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The project is built by hand from the shipped template set. Its ini files are then written,
    // and the folder is packed as a project file.
    ASSERT_TRUE(ZipExtractor().extractAll(bin() + QStringLiteral("templates.zip"), folder).ok());
    // Writes each section, key and value into a new INI document and saves it under the project
    // folder, creating the file's subfolders first. An ASSERT here returns only from the lambda.
    const auto write = [&](const QString &file, const std::vector<std::array<QString, 3>> &values) {
        IniDocument ini;
        for (const auto &[section, key, value] : values)
            ini.writeString(section, key, value);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder + file).absolutePath()));
        ini.saveToFile(folder + file);
    };
    write(QStringLiteral("project.ini"),
          {{"Network", "Name", "Сеть"}, {"Network", "Controller_1", "System_2026121318475012\\"}});
    write(QStringLiteral("System_2026121318475012/structure.ini"),
          {{"Controller", "Controller", "2026121318475023.ini"}});
    // The node file holds the text 300 under 3000sub8, which the warning quotes together with the
    // name under 3001.
    write(QStringLiteral("System_2026121318475012/2026121318475023.ini"),
          {{"3000sub1", "ParameterValue", "АСК"},
           {"3000sub3", "ParameterValue", "ArgDefASK.mdb"},
           {"3000sub4", "ParameterValue", "TController"},
           {"3000sub8", "ParameterValue", "300"},
           {"3001", "ParameterValue", "Пост 1"}});
    const QString project = m_root.filePath(QStringLiteral("пост.orp"));
    ASSERT_TRUE(ZipWriter().packFolder(folder, project).ok());
    placeProgram(QStringLiteral(PLANORA_OPENING_A_PROJECT_PATH));

    QProcess *designer = start(currentDirectory(), {{QStringLiteral("PLANORA_OPENS_PROJECT"), project}});

    // Two boxes are awaited: the logged open dialog and then the warning. The exact list is
    // compared after that.
    ASSERT_TRUE(pollFor([&] { return boxes().size() >= 2; }, kPatienceMs)) << qPrintable(boxes().join(u'\n'));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("open: "),
                                    QStringLiteral("warning: Проект загружен не полностью. Не удалось прочитать:\n"
                                                   "Адрес в файле узла не читается:\n"
                                                   "    Пост 1, в файле «300»\n"
                                                   "        System_2026121318475012\\2026121318475023.ini\n\n"
                                                   "При сохранении проект будет записан:\n"
                                                   "    с узлами, чей адрес не читается, и их файлами без изменений; "
                                                   "обмен с такими устройствами невозможен, пока узлу не задан "
                                                   "адрес.")}));
    EXPECT_EQ(terminate(designer), 0);
}
