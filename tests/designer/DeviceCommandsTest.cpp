// The structure window's device commands: the event journals, the reads and writes
// of the system and of the selection with their progress log, driven offscreen with
// a recording child runner.

#include "RecordingChildRunner.h"
#include "ProgressLogTexts.h"
#include "StructureWindowFixture.h"

#include "designer/windows/TfrmProgress.h"
#include "platform/Cp1251Codec.h"
#include "platform/ui/PortMenus.h"
#include "platform/serial/SystemSerialPort.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using C = StructureCommand;

class DeviceCommands : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        controller = addController(1);
        controller->SetName(QStringLiteral("C"));
        bus = addBusUnit(controller, 2);
        bus->SetName(QStringLiteral("B"));
        detector = addDetector(bus, 5);
        window = openWindow();
        // A port that opens: a pseudo-terminal of our own stands in for the line.
        m_terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The pseudo-terminal must be granted and unlocked before its slave path can be opened. A
        // failed assertion here ends SetUp, so no test body runs against a port that cannot open.
        ASSERT_GE(m_terminal, 0);
        ASSERT_EQ(::grantpt(m_terminal), 0);
        ASSERT_EQ(::unlockpt(m_terminal), 0);
        // The slave side's path becomes the window's port, so the port check before each run
        // passes. The port-failure test swaps this path for one that does not exist.
        m_portName = QString::fromLocal8Bit(::ptsname(m_terminal));
        window->portMenus()->usePortAsGiven(m_portName);
    }

    void TearDown() override
    {
        // The run leaves the windows disabled until the log's own close button is clicked. Closing
        // the log here, when the button is enabled, hands the base teardown windows in their
        // normal state.
        TfrmProgress *progress = m_main->frmProgress();
        if (progress->isVisible() && progress->closeButton()->isEnabled())
            progress->closeButton()->click();
        StructureWindowTest::TearDown();
        // The guard covers the case where posix_openpt failed and m_terminal kept -1.
        if (m_terminal >= 0)
            ::close(m_terminal);
    }

    QStringList logTexts() const { return logTextsOf(*m_main->frmProgress()); }

    int m_terminal = -1;
    QString m_portName;
    RecordingChildRunner runner;
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus = nullptr;
    TAddrNode *detector = nullptr;
    TfrmStructure *window = nullptr;
};

// The journal command starts one QX.exe line for a controller or a bus unit. The device path is
// built from each ancestor's "name (address)", as in "C (1)" and then "C (1)B (2)".
TEST_F(DeviceCommands, JournalCommand_OpensTheJournalOfTheSelectedDevice)
{
    focus(window, &network());
    select(window, {controller});
    window->action(C::Log)->trigger();
    ASSERT_EQ(runner.lines.size(), 1u);
    EXPECT_TRUE(runner.lines.back().program.endsWith(QStringLiteral("/QX.exe")));
    EXPECT_EQ(runner.lines.back().arguments.mid(0, 6), (QStringList{"-dialog", "-type", "2", "-device", "C (1)", "/device"}));
    EXPECT_TRUE(runner.lines.back().arguments.endsWith(QStringLiteral("-autoread")));

    focus(window, controller->Children());
    select(window, {bus});
    window->action(C::Log)->trigger();
    ASSERT_EQ(runner.lines.size(), 2u);
    EXPECT_EQ(runner.lines.back().arguments.mid(3, 3), (QStringList{"-device", "C (1)B (2)", "/device"}));
    // The bus unit's line carries its node, bus and controller numbers at argument positions 9 to
    // 14.
    EXPECT_EQ(runner.lines.back().arguments.mid(9, 6), (QStringList{"-node", "128", "-bus", "2", "-ctrlr", "1"}));

    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {detector});
    // For a detector, no line is started and no message box is shown.
    window->action(C::Log)->trigger();
    EXPECT_EQ(runner.lines.size(), 2u) << "a detector has no journal of its own";
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(DeviceCommands, ReadSystem_LogsTheRunWhileEveryDesignerWindowIsDisabled)
{
    TfrmStructure *other = openWindow();
    focus(window, controller->Children());
    bool allDisabled = true;
    // This is checked on each child start. The main window and both structure windows must be
    // disabled while the progress log is shown and still usable.
    runner.onRun = [&](const ChildCommandLine &) {
        allDisabled = allDisabled && !m_main->isEnabled() && !window->isEnabled() && !other->isEnabled() &&
                      m_main->frmProgress()->isVisible() && m_main->frmProgress()->isEnabled();
    };
    // The ends are handed out in run order: controller, bus, detector. Exit 6 on the second run
    // gives the argument-database line naming "B (2)". The run then finishes with errors, so
    // ReadSystem returns false.
    runner.ends = {ChildExit::exited(0), ChildExit::exited(6), ChildExit::exited(0)};

    EXPECT_FALSE(window->ReadSystem());

    EXPECT_EQ(runner.lines.size(), 3u);
    EXPECT_TRUE(allDisabled);
    TfrmProgress *progress = m_main->frmProgress();
    EXPECT_EQ(logTexts(), (QStringList{" - Начало чтения",
                                       " - Не удается подключиться к базе данных аргументов. Узел: B (2)",
                                       " - Чтение завершено с ошибками"}));
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Чтение данных"));
    EXPECT_EQ(progress->currentText(), QStringLiteral("Чтение завершено"));
    EXPECT_EQ(progress->percentText(), QStringLiteral("100%"));
    EXPECT_TRUE(progress->saveButton()->isEnabled());
    EXPECT_TRUE(progress->closeButton()->isEnabled());
    // This optionally saves a picture of the finished log to the path named by the environment
    // variable.
    if (qEnvironmentVariableIsSet("PROGRESS_LOOK_OUT"))
        progress->grab().save(qEnvironmentVariable("PROGRESS_LOOK_OUT"));
    EXPECT_FALSE(m_main->isEnabled()) << "the windows wait for the log to be closed";
    EXPECT_FALSE(other->isEnabled());

    // A plain close() leaves the log visible and the windows disabled. Only the close button hides
    // the log and enables every window again.
    progress->close();
    EXPECT_TRUE(progress->isVisible()) << "no close but its own";
    progress->closeButton()->click();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(m_main->isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(other->isEnabled());
}

TEST_F(DeviceCommands, WriteSelected_WithTheRateChosen_AndTheLogSavedAsWindows1251)
{
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {detector});
    // The chosen rate and the port appear as the last four arguments of the configurator line.
    ASSERT_TRUE(window->portMenus()->selectBaudRate(QStringLiteral("9600")));
    window->action(C::WriteSelected)->trigger();

    ASSERT_EQ(runner.lines.size(), 1u);
    EXPECT_EQ(runner.lines[0].arguments.mid(runner.lines[0].arguments.size() - 4),
              (QStringList{"-port", m_portName, "-baudrate", "9600"}));
    EXPECT_EQ(m_main->frmProgress()->windowTitle(), QStringLiteral("Запись данных"));
    EXPECT_EQ(logTexts(), (QStringList{" - Начало записи", " - Запись успешно завершена"}));

    const QString target = programFolder() + QStringLiteral("log.txt");
    // The queued path answers the save dialog opened by the save button.
    dialogs().saveFiles.push_back(target);
    m_main->frmProgress()->saveButton()->click();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QByteArray expected;
    // Each log line is encoded in Windows-1251 and ends with CR LF, with no other bytes in the
    // file.
    for (const QString &line : m_main->frmProgress()->logLines())
        expected += Cp1251Codec::encode(line) + "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(bytes.contains(Cp1251Codec::encode(QStringLiteral(" - Начало записи\r\n"))));
}

TEST_F(DeviceCommands, SystemCommandWithoutController_DoesNothing)
{
    focus(window, &network());
    // With the network list focused there is no controller to run. Nothing starts, no log is
    // shown, and the result is false.
    EXPECT_FALSE(window->WriteSystem());
    EXPECT_TRUE(runner.lines.empty());
    EXPECT_FALSE(m_main->frmProgress()->isVisible());
}

TEST_F(DeviceCommands, PortThatCannotBeOpened_IsLoggedAndNothingRuns)
{
    // The port check fails before any child starts. The log holds a single line naming the port
    // and the cancelled write.
    window->portMenus()->usePortAsGiven(QStringLiteral("/dev/nonexistent-port"));
    focus(window, controller->Children());
    EXPECT_FALSE(window->WriteSystem());
    EXPECT_TRUE(runner.lines.empty());
    EXPECT_EQ(logTexts(), QStringList{" - Порт /dev/nonexistent-port недоступен. Операция записи отменена"});
}

} // namespace
