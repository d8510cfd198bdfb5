// The command lines of the designer's child programs as argument lists, the start
// and wait of a real process, and what each end of a batch run means.

#include "RecordingChildRunner.h"
#include "StructureWindowFixture.h"

#include "designer/BatchExitReaction.h"
#include "designer/ChildPrograms.h"
#include "designer/ChildRunner.h"
#include "designer/CompanionPrograms.h"
#include "designer/ControllerJournalLauncher.h"
#include "designer/NodeEditorLauncher.h"
#include "platform/Paths.h"
#include "support/ProcessState.h"
#include "support/WaitFor.h"

#include <QFile>

namespace {

using Batch = ChildCommandLine::Batch;

// Builds controller 1, bus unit 3 under it and detector 7 under that, each with a name, so the
// expected lines can spell out every level's address triple and caption.
class ChildCommandLines : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        m_controller = addController(1);
        m_controller->SetName(QStringLiteral("C"));
        m_busUnit = addBusUnit(m_controller, 3);
        m_busUnit->SetName(QStringLiteral("B"));
        m_detector = addDetector(m_busUnit, 7);
        m_detector->SetName(QStringLiteral("ИП 7"));
    }

    // Path of a child program as the designer starts it, inside the program folder.
    QString exe(const char *name) const { return programFolder() + QLatin1String(name); }
    // Expected -open argument: tmpprjct/, then the node's folder with backslashes turned to
    // slashes, then the file name part of its file. The path is relative to the folder the child
    // runs in.
    static QString fileOf(const TAddrNode *node)
    {
        return QStringLiteral("tmpprjct/") + node->GetNodeDir().replace(u'\\', u'/') +
               Paths::fileNamePart(node->FileName());
    }

    TParentAddrNode *m_controller = nullptr;
    TParentAddrNode *m_busUnit = nullptr;
    TAddrNode *m_detector = nullptr;
};

// A detector passes -node 7 -bus 3 -ctrlr 1. A bus unit passes -node 128 with its own address as
// bus, and a controller passes 0 and 0 with its address as ctrlr. Captions are the name and the
// address in brackets. The editor and the controller journal drop -port and its value when no port
// is named, while batch runs keep an empty -port. -baudrate is always there, and -autoread only
// when asked for.
TEST_F(ChildCommandLines, EachLine_IsTheArgumentListTheChildrenRead)
{
    const QString base = QStringLiteral("tmpprjct/Templates/ArgDefASK.mdb");
    const QString log = programFolder() + QStringLiteral("tmpprjct/Templates/Log/");
    struct Row
    {
        const char *name;
        ChildCommandLine line;
        QString program;
        QStringList arguments;
    };
    const Row rows[] = {
        // Editor: the address triple per level, then the port part.
        {"editor, detector 7 on bus unit 3 of controller 1",
         ChildCommandLine::editor(*m_detector, QStringLiteral("ttyUSB0"), 115200), exe("QV.exe"),
         {"-dialog", "-argsbase", base, "-caption", "ИП 7 (7)", "/caption", "-rootname", "ИП 7 (7)", "/rootname",
          "-open", fileOf(m_detector), "-node", "7", "-bus", "3", "-ctrlr", "1", "-port", "ttyUSB0", "-baudrate",
          "115200"}},
        {"editor, bus unit 3 of controller 1", ChildCommandLine::editor(*m_busUnit, QStringLiteral("ttyS0"), 9600),
         exe("QV.exe"),
         {"-dialog", "-argsbase", base, "-caption", "B (3)", "/caption", "-rootname", "B (3)", "/rootname", "-open",
          fileOf(m_busUnit), "-node", "128", "-bus", "3", "-ctrlr", "1", "-port", "ttyS0", "-baudrate", "9600"}},
        {"editor, controller 1, no port on the machine", ChildCommandLine::editor(*m_controller, {}, 115200),
         exe("QV.exe"),
         {"-dialog", "-argsbase", base, "-caption", "C (1)", "/caption", "-rootname", "C (1)", "/rootname", "-open",
          fileOf(m_controller), "-node", "0", "-bus", "0", "-ctrlr", "1"}},
        // Batch runs: port and rate always.
        {"batch read", ChildCommandLine::batch(Batch::Read, *m_detector, {}, 19200), exe("QV.exe"),
         {"-read", "-usereturncode", "-argsbase", base, "-open", fileOf(m_detector), "-node", "7", "-bus", "3",
          "-ctrlr", "1", "-port", "", "-baudrate", "19200"}},
        {"batch write", ChildCommandLine::batch(Batch::Write, *m_busUnit, QStringLiteral("ttyUSB1"), 115200),
         exe("QV.exe"),
         {"-write", "-usereturncode", "-argsbase", base, "-open", fileOf(m_busUnit), "-node", "128", "-bus", "3",
          "-ctrlr", "1", "-port", "ttyUSB1", "-baudrate", "115200"}},
        // Journals: no port without a name, the rate always.
        {"controller journal",
         ChildCommandLine::controllerJournal(*m_controller, QStringLiteral("ttyUSB0"), true, 57600), exe("QX.exe"),
         {"-dialog", "-type", "2", "-device", "C (1)", "/device", "-dir", log, "/dir", "-node", "0", "-bus", "0",
          "-ctrlr", "1", "-port", "ttyUSB0", "-baudrate", "57600", "-autoread"}},
        {"controller journal, no port, no auto-read", ChildCommandLine::controllerJournal(*m_controller, {}, false, 9600),
         exe("QX.exe"),
         {"-dialog", "-type", "2", "-device", "C (1)", "/device", "-dir", log, "/dir", "-node", "0", "-bus", "0",
          "-ctrlr", "1", "-baudrate", "9600"}},
        {"bus-unit journal: the two names back to back",
         ChildCommandLine::busUnitJournal(*m_controller, *m_busUnit, true, 115200, QStringLiteral("ttyUSB0")),
         exe("QX.exe"),
         {"-dialog", "-type", "1", "-device", "C (1)B (3)", "/device", "-dir", log, "/dir", "-node", "128", "-bus",
          "3", "-ctrlr", "1", "-port", "ttyUSB0", "-baudrate", "115200", "-autoread"}},
    };
    // Program and argument list are compared whole, so an extra, missing or reordered argument
    // fails its row.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.line.program, row.program);
        EXPECT_EQ(row.line.arguments, row.arguments);
    }
}

// Arguments reach the child as a list, not a command line to be split. Spaces, slashes and dashes
// in a name therefore stay inside the caption argument and add no option.
TEST_F(ChildCommandLines, NameThatLooksLikeOptions_StaysOneArgumentOfItsWordList)
{
    // A name must never reach the configurator as options of its own.
    m_detector->SetName(QStringLiteral("x /caption -write -port  ttyS9"));
    const ChildCommandLine line = ChildCommandLine::editor(*m_detector, QStringLiteral("ttyUSB0"), 115200);
    const qsizetype caption = line.arguments.indexOf(QStringLiteral("-caption"));
    ASSERT_GE(caption, 0);
    EXPECT_EQ(line.arguments[caption + 1], QStringLiteral("x /caption -write -port  ttyS9 (7)"));
    EXPECT_EQ(line.arguments[caption + 2], QStringLiteral("/caption"));
    EXPECT_FALSE(line.arguments.contains(QStringLiteral("-write")));
    EXPECT_EQ(line.arguments.count(QStringLiteral("-port")), 1);
}

// Code 0 is done. Code 1 and a stop on the designer's request are cancellations. The other codes
// shown, a crash and a failed start each fail the node, and no row is both failed and cancelled.
// The read flag picks the reading or writing wording of the cancel and crash lines. Failure lines
// name the node, and an unknown code is given by its number, e.g. 255.
TEST(BatchExitReaction, EveryEnd_HasItsLineAndMeaning)
{
    const QString node = QStringLiteral("ИП 7 (7)");
    struct Row
    {
        const char *name;
        ChildExit exit;
        bool read;
        QString line;
        bool failed;
        bool cancelled;
    };
    const Row rows[] = {
        {"done", ChildExit::exited(0), true, {}, false, false},
        {"cancel, read", ChildExit::exited(1), true, " - Операция чтения отменена пользователем", false, true},
        {"cancel, write", ChildExit::exited(1), false, " - Операция записи отменена пользователем", false, true},
        // The designer was asked to end while the child ran: no further node starts.
        {"designer ending, read", ChildExit::stopped(), true, " - Операция чтения отменена пользователем", false, true},
        {"data errors", ChildExit::exited(2), true, " - Данные содержат ошибки. Узел: ИП 7 (7)", true, false},
        {"transfer error", ChildExit::exited(4), false, " - Ошибка передачи данных. Узел: ИП 7 (7)", true, false},
        {"database", ChildExit::exited(6), true,
         " - Не удается подключиться к базе данных аргументов. Узел: ИП 7 (7)", true, false},
        // Ends that once counted as done fail their node.
        {"replies not decodable", ChildExit::exited(5), true,
         " - Ответы прибора не удается расшифровать. Узел: ИП 7 (7)", true, false},
        {"argument tables", ChildExit::exited(7), false,
         " - Таблица аргументов не соответствует формулам или прибору. Узел: ИП 7 (7)", true, false},
        {"port unavailable", ChildExit::exited(8), true, " - Порт недоступен. Узел: ИП 7 (7)", true, false},
        {"unknown code", ChildExit::exited(255), true, " - Операция завершена с кодом 255. Узел: ИП 7 (7)", true,
         false},
        {"crash, read", ChildExit::crashed(), true, " - Процесс чтения завершился аварийно. Узел: ИП 7 (7)", true,
         false},
        {"crash, write", ChildExit::crashed(), false, " - Процесс записи завершился аварийно. Узел: ИП 7 (7)", true,
         false},
        {"not started", ChildExit::notStarted(), false, " - Не возможно создать процесс записи", true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const BatchExitReaction reaction = BatchExitReaction::of(row.exit, row.read, node);
        EXPECT_EQ(reaction.logText, row.line);
        EXPECT_EQ(reaction.failed, row.failed);
        EXPECT_EQ(reaction.cancelled, row.cancelled);
    }
}

// Runs the real process runner on /bin/sh -c with the default settings.
class ProcessChildRunnerTest : public DesignerFolder
{
protected:
    ChildExit runShell(const QString &script)
    {
        return ProcessChildRunner().run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}});
    }
};

TEST_F(ProcessChildRunnerTest, ExitCode_CrashAndMissingProgram_AreTold)
{
    // exit 5 comes back as Exited with code 5, the shell killing itself with SEGV counts as
    // Crashed, and a program the runner cannot start counts as NotStarted.
    const ChildExit five = runShell(QStringLiteral("exit 5"));
    EXPECT_EQ(five.outcome, ChildExit::Outcome::Exited);
    EXPECT_EQ(five.code, 5u);
    EXPECT_EQ(runShell(QStringLiteral("kill -SEGV $$")).outcome, ChildExit::Outcome::Crashed);
    EXPECT_EQ(ProcessChildRunner().run({programFolder() + QStringLiteral("QV.exe"), {}}).outcome,
              ChildExit::Outcome::NotStarted);
}

TEST_F(ProcessChildRunnerTest, DesignerAskedToEnd_EndsTheChildWithEverythingItStarted)
{
    // The designer waited for its child however often it was asked to end, and
    // ending the child alone left what the child had started.
    const QString pids = programFolder() + QStringLiteral("pids");
    // The runner's first argument answers whether the designer must end. Here it says yes once the
    // child has written its pids, so the request arrives while the sleep is running.
    const auto started = [&pids] { return QFile::exists(pids); };
    for (const bool childHearsTheRequest : {true, false}) {
        SCOPED_TRACE(childHearsTheRequest ? "child ends when asked" : "child ignores the request");
        QFile::remove(pids);
        // The shell writes its own pid and that of the background sleep, then renames the file, so
        // the check never reads it half written. With trap '' TERM, both the shell and the sleep
        // it starts ignore TERM.
        const QString script = QStringLiteral("%1 sleep 600 & echo \"$$ $!\" > pids.new; mv pids.new pids; wait")
                                   .arg(childHearsTheRequest ? QString() : QStringLiteral("trap '' TERM;"));

        const ChildExit end = ProcessChildRunner(started, std::chrono::milliseconds(300))
                                  .run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}});

        EXPECT_EQ(end.outcome, ChildExit::Outcome::Stopped);
        QFile file(pids);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each pid in the file, first the shell and then the sleep, must stop running within
        // waitFor's time.
        for (const QByteArray &pid : file.readAll().trimmed().split(' ')) {
            SCOPED_TRACE(pid.toStdString());
            EXPECT_TRUE(waitFor([&pid] { return !processRuns(pid.toLongLong()); }));
        }
    }
}

TEST_F(ProcessChildRunnerTest, DesignerAskedToEnd_StartsNoChild)
{
    // A request to end that stands before the start gives Stopped and runs nothing; the absent
    // file shows that the shell never ran.
    const ChildExit end = ProcessChildRunner([] { return true; }).run(
        {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("touch ran")}});
    EXPECT_EQ(end.outcome, ChildExit::Outcome::Stopped);
    EXPECT_FALSE(QFile::exists(programFolder() + QStringLiteral("ran")));
}

TEST_F(ProcessChildRunnerTest, Child_RunsInTheDesignersFolder)
{
    // The child's working directory, plus the trailing slash that programFolder carries, must
    // equal the designer's folder. Relative paths such as tmpprjct/ in the command lines depend on
    // this.
    const ChildExit end = runShell(QStringLiteral("pwd > here.txt"));
    ASSERT_EQ(end.outcome, ChildExit::Outcome::Exited);
    QFile here(programFolder() + QStringLiteral("here.txt"));
    ASSERT_TRUE(here.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(here.readAll()).trimmed() + u'/', programFolder());
}

TEST_F(ChildCommandLines, RunAndWait_ThatCannotStart_LeavesTheExitCodeAndEditorSaysSo)
{
    // The queued ends are what the recording runner gives the following runs; each call below is
    // preceded by one failed start.
    RecordingChildRunner runner;
    runner.ends.push_back(ChildExit::notStarted());
    // A start that fails returns false and leaves the caller's exit as it was, code 42 here.
    ChildExit exit = ChildExit::exited(42);
    EXPECT_FALSE(ChildPrograms::RunAndWait(ChildCommandLine::editor(*m_detector, {}, 115200), exit, false));
    EXPECT_EQ(exit.code, 42u);

    runner.ends.push_back(ChildExit::notStarted());
    // The editor and journal launchers each turn a failed start into a message, and shownTexts
    // collects these in order.
    EXPECT_FALSE(NodeEditorLauncher::instance()->OpenNodeEditor(m_detector, {}, 115200));
    runner.ends.push_back(ChildExit::notStarted());
    EXPECT_FALSE(ControllerJournalLauncher::instance()->OpenControllerJournal(m_controller, {}, true, 115200));
    EXPECT_EQ(shownTexts(), (QStringList{"Не удается открыть редактор", "Не удается открыть журнал событий"}));
}

// A device command given while the companion programs were still being written
// beside the designer found no QV.exe: "Не удается открыть редактор". The start
// waits for the write.
TEST_F(ChildCommandLines, CompanionStillBeingWritten_TheStartWaitsForIt)
{
    // A configurator that ends with code 7, padded so that writing it takes a while.
    const QByteArray configurator = QByteArray("#!/bin/sh\nexit 7\n") + QByteArray(48 * 1024 * 1024, '#');
    // The configurator is a shell script: sh stops at exit 7 and never reads the 48 MiB of
    // padding, which only makes the write slow.
    CompanionPrograms programs(programFolder(), {{QStringLiteral("QV.exe"), configurator}});
    // Given the companion programs, the runner waits up to 3 seconds for their write before it
    // starts QV.exe.
    ProcessChildRunner runner({}, std::chrono::seconds(3), &programs);
    programs.writeOut();

    // Code 7 can only come from the whole script, so a started run with that code shows that the
    // file was complete when it ran.
    const ChildExit exit = runner.run(ChildCommandLine::editor(*m_detector, {}, 115200));
    ASSERT_TRUE(exit.started()) << "QV.exe was not there yet";
    EXPECT_EQ(exit.code, 7u);
}

} // namespace
