// The device commands on one node that the structure and plan windows share: the
// configurator on a node and the node read again after it, the journals a node
// opens, and the refusals of the journal command and of the topology read.

#include "DesignerFixture.h"
#include "RecordingChildRunner.h"

#include "designer/ChildCommandLine.h"
#include "designer/NodeCommands.h"
#include "platform/IniDocument.h"
#include "support/StoredAddressCases.h"

#include <QFile>

#include <algorithm>

// Each test gets a controller with one bus unit numbered 1, and a NodeCommands built over the
// fixture's m_windows, whose calls list records every window refresh in order.
class NodeCommandsTest : public DesignerTest
{
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        controller = addController(QStringLiteral("АСК"));
        bus1 = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
        // Adding nodes records calls too; clearing the list leaves each test only its own calls.
        m_windows.calls.clear();
    }

    // Built before SetUp runs; SetUp fills in the node pointers below afterwards.
    NodeCommands commands{m_windows};
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus1 = nullptr;
};

TEST_F(NodeCommandsTest, ReloadNode_RefreshesOnlyWhenTheFileReads)
{
    // A bus unit is read again and has a tree caption, so its caption is set before the structure
    // windows refill.
    EXPECT_TRUE(commands.ReloadNode(bus1, NodeCommands::Refresh::StructureWindows));
    EXPECT_EQ(m_windows.calls, (QStringList{"caption Шлейф 1", "structure refill"}));
    m_windows.calls.clear();
    TAddrNode *d = addDetector(bus1, 1, {});
    // With its file gone, the detector cannot be read again, so ReloadNode returns false and
    // refreshes nothing.
    QFile::remove(d->FileName());
    EXPECT_FALSE(commands.ReloadNode(d, NodeCommands::Refresh::StructureWindows));
    EXPECT_TRUE(m_windows.calls.isEmpty());
}

TEST_F(NodeCommandsTest, ReloadFromAPlan_RefreshesThePlansToo)
{
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));
    m_windows.calls.clear();
    // The plan-window variant adds a refill of the plans after the structure windows.
    EXPECT_TRUE(commands.ReloadNode(detector, NodeCommands::Refresh::StructureAndPlanWindows));
    EXPECT_EQ(m_windows.calls, (QStringList{"structure refill", "plans refill"})) << "a detector has no tree caption";
}

TEST_F(NodeCommandsTest, EditNode_RunsTheConfiguratorThenTheWindowIsActiveAndTheNodeIsReadAgain)
{
    RecordingChildRunner runner;
    // The command line that EditNode should start for the bus unit, built the same way so the two
    // can be compared.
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

    // The callback given last runs after the child returns and before the node is read again.
    const CommandOutcome outcome =
        commands.EditNode(bus1, QStringLiteral("ttyUSB0"), 57600, NodeCommands::Refresh::StructureAndPlanWindows,
                          [this] { m_windows.calls << QStringLiteral("window active"); });

    ASSERT_EQ(runner.lines.size(), 1u);
    EXPECT_EQ(runner.lines.front().program, editor.program);
    EXPECT_EQ(runner.lines.front().arguments, editor.arguments);
    EXPECT_EQ(bus1->Name(), QStringLiteral("Шлейф север"));
    // The order is: the child, the callback, then the reload's caption and refills carrying the
    // new name.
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
    // The child deletes the detector's file, so the read that follows it fails.
    runner.onRun = [detector](const ChildCommandLine &) { QFile::remove(detector->FileName()); };

    const CommandOutcome outcome =
        commands.EditNode(detector, {}, 115200, NodeCommands::Refresh::StructureWindows, {});

    EXPECT_EQ(runner.lines.size(), 1u);
    // The failed read goes to error, not to information, and no window is refreshed.
    EXPECT_EQ(outcome.error, QStringLiteral("Не возможно обновить данные элемента"));
    EXPECT_TRUE(outcome.information.isEmpty());
    EXPECT_TRUE(m_windows.calls.isEmpty());
}

TEST_F(NodeCommandsTest, ControllerJournalOfAPlacedDevice_OpensItsControllersJournals)
{
    RecordingChildRunner runner;
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));

    // From a detector, the journal opened is its controller's, with the port and speed passed
    // through.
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
    // With no nodes chosen, or with no controller, nothing starts and the refusal goes to
    // information rather than error.
    const CommandOutcome nothingSelected = commands.OpenJournal(controller, {}, {}, 115200);
    EXPECT_EQ(nothingSelected.information, QStringLiteral("Устройство не выбрано"));
    const CommandOutcome noController = commands.OpenJournal(nullptr, {controller}, {}, 115200);
    EXPECT_EQ(noController.information, QStringLiteral("Устройство не выбрано"));
    EXPECT_TRUE(noController.error.isEmpty());
}

TEST_F(NodeCommandsTest, TopologyRead_OnlyUnderAnEmptyController)
{
    // A second controller with no children.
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
        // An empty string means no refusal; only the controller without children gets one.
        EXPECT_EQ(NodeCommands::TopologyReadRefusal(row.controller), row.refusal);
    }
}

// The editor, the journals and the topology read address a node by its own address and
// those of its bus unit and controller: with one of them not read from its file, the
// child started at the number its 8-bit field holds and reached another device.
TEST_F(NodeCommandsTest, ExchangesOfANodeWithoutAddress_AreRefusedBeforeAChildStarts)
{
    // Each of the four nodes in turn gets every stored address text. Each command must then be
    // refused, starting no child, exactly when that node is among the ones it addresses and its
    // text gives no address.
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));
    TParentAddrNode *empty = addController(QStringLiteral("Пустой"), 2);
    m_windows.calls.clear();
    const auto refreshing = NodeCommands::Refresh::StructureWindows;
    // The addressed lists follow the chain upward: the editor on a detector reaches the detector,
    // its bus unit and its controller, while the controller journal from a plan reaches only the
    // controller. The topology read starts no child, so only its refusal is checked.
    const struct
    {
        const char *name;
        std::function<CommandOutcome()> command;
        std::vector<TAddrNode *> addressed; ///< the nodes whose addresses the child is given
        bool starts = true;                 ///< a child program, else a read over the window's port
    } commandRows[] = {
        {"editor on the controller", [&] { return commands.EditNode(controller, {}, 115200, refreshing, {}); },
         {controller}},
        {"editor on the bus unit", [&] { return commands.EditNode(bus1, {}, 115200, refreshing, {}); },
         {bus1, controller}},
        {"editor on the detector", [&] { return commands.EditNode(detector, {}, 115200, refreshing, {}); },
         {detector, bus1, controller}},
        {"controller journal", [&] { return commands.OpenJournal(controller, {controller}, {}, 115200); },
         {controller}},
        {"bus unit journal", [&] { return commands.OpenJournal(controller, {bus1}, {}, 115200); }, {bus1, controller}},
        {"controller journal from a plan", [&] { return commands.OpenControllerJournal(detector, {}, 115200); },
         {controller}},
        {"topology read", [&] { return CommandOutcome{NodeCommands::TopologyReadRefusal(empty), {}}; }, {empty},
         false},
    };
    for (TAddrNode *stored : {static_cast<TAddrNode *>(controller), static_cast<TAddrNode *>(bus1), detector,
                              static_cast<TAddrNode *>(empty)}) {
        for (const StoredAddressCase &row : storedAddressCases()) {
            // Writes the case's text into the node's file and reads the node again, so that only
            // this node holds the case.
            storeAddressText(stored->FileName(), row.text);
            ASSERT_TRUE(stored->LoadFromFile());
            for (const auto &command : commandRows) {
                SCOPED_TRACE(stored->Name().toStdString() + ", " + row.name + ", " + command.name);
                RecordingChildRunner runner;
                // Example: with bus1 unreadable, the editor on bus1, the editor on the detector
                // and the bus unit journal are refused. The editor on the controller and both
                // controller journals still start a child.
                const bool addressed = std::find(command.addressed.begin(), command.addressed.end(), stored)
                                       != command.addressed.end();
                const bool refused = addressed && !row.address;

                const CommandOutcome outcome = command.command();

                // A command starts exactly one child, unless it starts none at all or is refused.
                EXPECT_EQ(runner.lines.size(), command.starts && !refused ? 1u : 0u);
                if (refused) {
                    // The refusal names the unaddressed node, in quotes, at its start.
                    EXPECT_TRUE(outcome.information.startsWith(QStringLiteral("Адрес в файле узла \"") + stored->Name()
                                                               + u'"'))
                        << outcome.information.toStdString();
                } else {
                    EXPECT_TRUE(outcome.information.isEmpty()) << outcome.information.toStdString();
                }
                EXPECT_TRUE(outcome.error.isEmpty());
            }
        }
        // Puts back the text 1 before the next node is tried; the later passes count on every
        // other node reading an address.
        storeAddressText(stored->FileName(), QStringLiteral("1"));
        ASSERT_TRUE(stored->LoadFromFile());
    }
}

TEST_F(NodeCommandsTest, RefusalForANodeWithoutAddress_NamesItAndHowItGetsOne)
{
    TAddrNode *detector = addDetector(bus1, 1, QStringLiteral("Д1"));
    // A stored 300 leaves bus1 without an address, as the refusals below show.
    storeAddressText(bus1->FileName(), QStringLiteral("300"));
    ASSERT_TRUE(bus1->LoadFromFile());
    // Reads the file's raw bytes, or gives an empty array if the file cannot be opened.
    const auto bytes = [](const TAddrNode *node) {
        QFile file(node->FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes(bus1);

    // A command on bus1 itself names it alone.
    EXPECT_EQ(commands.OpenJournal(controller, {bus1}, {}, 115200).information,
              QStringLiteral("Адрес в файле узла \"Шлейф 1\" не читается. Обмен с устройством невозможен, пока узлу "
                             "\"Шлейф 1\" не задан адрес командой \"Изменить адрес...\"."));
    // A command on the detector names both the unaddressed bus unit and the detector connected to
    // it.
    EXPECT_EQ(commands.EditNode(detector, {}, 115200, NodeCommands::Refresh::StructureWindows, {}).information,
              QStringLiteral("Адрес в файле узла \"Шлейф 1\", к которому подключён узел \"Д1\", не читается. Обмен с "
                             "устройством невозможен, пока узлу \"Шлейф 1\" не задан адрес командой \"Изменить "
                             "адрес...\"."));
    EXPECT_TRUE(m_windows.calls.isEmpty()) << "nothing was read again";
    EXPECT_EQ(bytes(bus1), before) << "the file keeps what it held";
}
