// The device commands on one node that the structure and plan windows share: the
// configurator on a node and the node read again after it, the journals a node
// opens, and the refusals of the journal command and of the topology read.

#include "DesignerFixture.h"
#include "RecordingChildRunner.h"

#include "designer/ChildCommandLine.h"
#include "designer/NodeCommands.h"
#include "platform/IniDocument.h"

#include <QFile>

class NodeCommandsTest : public DesignerTest
{
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        controller = addController(QStringLiteral("АСК"));
        bus1 = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
        m_windows.calls.clear();
    }

    NodeCommands commands{m_windows};
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus1 = nullptr;
};

TEST_F(NodeCommandsTest, ReloadNode_RefreshesOnlyWhenTheFileReads)
{
    EXPECT_TRUE(commands.ReloadNode(bus1, NodeCommands::Refresh::StructureWindows));
    EXPECT_EQ(m_windows.calls, (QStringList{"caption Шлейф 1", "structure refill"}));
    m_windows.calls.clear();
    TAddrNode *d = addDetector(bus1, 1, {});
    QFile::remove(d->FileName());
    EXPECT_FALSE(commands.ReloadNode(d, NodeCommands::Refresh::StructureWindows));
    EXPECT_TRUE(m_windows.calls.isEmpty());
}

TEST_F(NodeCommandsTest, ReloadFromAPlan_RefreshesThePlansToo)
{
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));
    m_windows.calls.clear();
    EXPECT_TRUE(commands.ReloadNode(detector, NodeCommands::Refresh::StructureAndPlanWindows));
    EXPECT_EQ(m_windows.calls, (QStringList{"structure refill", "plans refill"})) << "a detector has no tree caption";
}

TEST_F(NodeCommandsTest, EditNode_RunsTheConfiguratorThenTheWindowIsActiveAndTheNodeIsReadAgain)
{
    RecordingChildRunner runner;
    const ChildCommandLine editor = ChildCommandLine::editor(*bus1, QStringLiteral("ttyUSB0"), 57600);
    // The configurator renames the bus unit in its file.
    runner.onRun = [this](const ChildCommandLine &) {
        m_windows.calls << QStringLiteral("configurator");
        Result<IniDocument> read = IniDocument::fromFile(bus1->FileName());
        ASSERT_TRUE(read) << qPrintable(read.errorText());
        IniDocument file = std::move(read).value();
        file.writeString(QStringLiteral("3001"), QStringLiteral("ParameterValue"), QStringLiteral("Шлейф север"));
        file.saveToFile(bus1->FileName());
    };

    const CommandOutcome outcome =
        commands.EditNode(bus1, QStringLiteral("ttyUSB0"), 57600, NodeCommands::Refresh::StructureAndPlanWindows,
                          [this] { m_windows.calls << QStringLiteral("window active"); });

    ASSERT_EQ(runner.lines.size(), 1u);
    EXPECT_EQ(runner.lines.front().program, editor.program);
    EXPECT_EQ(runner.lines.front().arguments, editor.arguments);
    EXPECT_EQ(bus1->Name(), QStringLiteral("Шлейф север"));
    EXPECT_EQ(m_windows.calls, (QStringList{"configurator", "window active", "caption Шлейф север",
                                            "structure refill", "plans refill"}));
    EXPECT_TRUE(outcome.information.isEmpty());
    EXPECT_TRUE(outcome.error.isEmpty());
}

TEST_F(NodeCommandsTest, EditNode_WhoseFileIsGoneAfterwards_SaysItCannotBeUpdated)
{
    RecordingChildRunner runner;
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));
    m_windows.calls.clear();
    runner.onRun = [detector](const ChildCommandLine &) { QFile::remove(detector->FileName()); };

    const CommandOutcome outcome =
        commands.EditNode(detector, {}, 115200, NodeCommands::Refresh::StructureWindows, {});

    EXPECT_EQ(runner.lines.size(), 1u);
    EXPECT_EQ(outcome.error, QStringLiteral("Не возможно обновить данные элемента"));
    EXPECT_TRUE(outcome.information.isEmpty());
    EXPECT_TRUE(m_windows.calls.isEmpty());
}

TEST_F(NodeCommandsTest, ControllerJournalOfAPlacedDevice_OpensItsControllersJournals)
{
    RecordingChildRunner runner;
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));

    const CommandOutcome outcome = commands.OpenControllerJournal(detector, QStringLiteral("ttyUSB0"), 57600);

    ASSERT_EQ(runner.lines.size(), 1u);
    const ChildCommandLine journal =
        ChildCommandLine::controllerJournal(*controller, QStringLiteral("ttyUSB0"), true, 57600);
    EXPECT_EQ(runner.lines.front().program, journal.program);
    EXPECT_EQ(runner.lines.front().arguments, journal.arguments);
    EXPECT_TRUE(outcome.information.isEmpty());
    EXPECT_TRUE(outcome.error.isEmpty());
}

TEST_F(NodeCommandsTest, JournalWithoutADevice_IsRefusedAndStartsNothing)
{
    const CommandOutcome nothingSelected = commands.OpenJournal(controller, {}, {}, 115200);
    EXPECT_EQ(nothingSelected.information, QStringLiteral("Устройство не выбрано"));
    const CommandOutcome noController = commands.OpenJournal(nullptr, {controller}, {}, 115200);
    EXPECT_EQ(noController.information, QStringLiteral("Устройство не выбрано"));
    EXPECT_TRUE(noController.error.isEmpty());
}

TEST_F(NodeCommandsTest, TopologyRead_OnlyUnderAnEmptyController)
{
    TParentAddrNode *empty = addController(QStringLiteral("Пустой"), 2);
    const struct
    {
        const char *name;
        TAddrNode *controller;
        QString refusal;
    } rows[] = {
        {"none chosen", nullptr, QStringLiteral("Устройство не выбрано")},
        {"not a controller", bus1, QStringLiteral("Не возможно выполнить данную операцию для устройств этого типа")},
        {"with children", controller,
         QStringLiteral("Устройство \"АСК\" содержит дочерние элементы. Перед выполнением данной операции необходимо "
                        "удалить все дочерние элементы из устройства. С целью предотвращения ошибок удаление "
                        "необходимо выполнить вручную.")},
        {"empty", empty, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NodeCommands::TopologyReadRefusal(row.controller), row.refusal);
    }
}
