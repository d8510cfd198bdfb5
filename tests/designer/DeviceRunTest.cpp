// Device reads and writes of nodes: which configurator runs start in which order,
// what the log says about each end, and when the run stops.

#include "RecordingChildRunner.h"
#include "StructureWindowFixture.h"

#include "designer/DeviceRun.h"
#include "designer/DeviceRunWindows.h"
#include "support/RecordingProgress.h"
#include "support/StoredAddressCases.h"

#include <QFile>

namespace {

/// The progress and the windows of a run, recorded: the lines under the log
/// (the stages begun), the log, the bar's steps and the refreshes.
class RecordingRunWindows : public DeviceRunWindows
{
public:
    // The first three overrides record what the run asks of the windows: each log line, and the
    // port answer set by the test.
    void log(const QString &text) override { lines << text; }
    void front() override {}
    bool checkPort() override { return portAvailable; }
    void refreshStructureWindows() override { ++refreshes; }

    // These are the captions of each progress stage in the order they began. Index 0 is the port
    // connection, and each node's stage follows it.
    QStringList currents() const
    {
        QStringList captions;
        for (const RecordingProgress::Stage &stage : progress.stages)
            captions << stage.caption;
        return captions;
    }

    RecordingProgress progress;
    bool portAvailable = true;
    QStringList lines;
    int refreshes = 0;
};

class DeviceRunTest : public StructureWindowTest
{
protected:
    // The tree is controller 1, bus unit 1 with detectors 1, 2 and 3, then an empty bus unit 2.
    // That gives systemNodes six nodes in tree order.
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        m_controller = addController(1);
        m_first = addBusUnit(m_controller, 1);
        for (quint8 address : {1, 2, 3})
            addDetector(m_first, address);
        m_second = addBusUnit(m_controller, 2);
    }

    /// The -open value of each recorded line.
    QStringList openedFiles() const
    {
        QStringList files;
        // This takes the argument after "-open". If a line had none, indexOf gives -1 and the
        // first argument would be taken.
        for (const ChildCommandLine &line : m_runner.lines)
            files << line.arguments[line.arguments.indexOf(QStringLiteral("-open")) + 1];
        return files;
    }

    static QString fileArgument(const TAddrNode *node) { return ChildCommandLine::nodeFile(*node); }

    RecordingChildRunner m_runner;
    RecordingRunWindows m_windows;
    TParentAddrNode *m_controller = nullptr;
    TParentAddrNode *m_first = nullptr;
    TParentAddrNode *m_second = nullptr;
};

// Every node ends with the runner's default outcome, so the read succeeds.
TEST_F(DeviceRunTest, SystemRead_RunsEveryNodeInTreeOrderAndEndsWithSuccess)
{
    const std::vector<TAddrNode *> nodes = DeviceRun::systemNodes(m_controller);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_TRUE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyUSB0"), 9600).ReadNodes(nodes));

    QStringList expected;
    for (TAddrNode *node : {static_cast<TAddrNode *>(m_controller), static_cast<TAddrNode *>(m_first),
                            m_first->Children()->Items(0), m_first->Children()->Items(1),
                            m_first->Children()->Items(2), static_cast<TAddrNode *>(m_second)})
        expected << fileArgument(node);
    EXPECT_EQ(openedFiles(), expected);
    for (const ChildCommandLine &line : m_runner.lines) {
        EXPECT_EQ(line.arguments.front(), QStringLiteral("-read"));
        EXPECT_EQ(line.arguments.mid(line.arguments.size() - 4),
                  (QStringList{"-port", "ttyUSB0", "-baudrate", "9600"}));
    }
    EXPECT_EQ(m_windows.lines, (QStringList{" - Начало чтения", " - Чтение успешно завершено"}));
    EXPECT_EQ(m_windows.currents().front(), QStringLiteral("Подключение к порту ttyUSB0"));
    // Stage 2 is the second node, counted as "2 из 6". The bar takes one step per node, and a read
    // refreshes the structure windows once at its end.
    EXPECT_EQ(m_windows.currents()[2], QStringLiteral("Чтение: БША 1 (2 из 6)"));
    EXPECT_EQ(m_windows.currents().back(), QStringLiteral("Чтение завершено"));
    EXPECT_EQ(m_windows.progress.steps, 6);
    EXPECT_EQ(m_windows.refreshes, 1);
}

TEST_F(DeviceRunTest, FailedNodes_AreLoggedAndTheRunGoesOnToEndWithErrors)
{
    const std::vector<TAddrNode *> nodes = DeviceRun::systemNodes(m_controller);
    // The ends map to the four failures in order. Exit 5 gives the undecodable-answers line for
    // bus unit 1, a crash gives the crashed line for detector 1, and exit 4 gives the
    // transfer-error line for detector 2. The nodes after these keep running.
    m_runner.ends = {ChildExit::exited(0), ChildExit::exited(5), ChildExit::crashed(), ChildExit::exited(4)};
    EXPECT_FALSE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyUSB0"), 115200).WriteNodes(nodes));
    EXPECT_EQ(m_runner.lines.size(), 6u);
    EXPECT_EQ(m_windows.lines, (QStringList{" - Начало записи",
                                         " - Ответы прибора не удается расшифровать. Узел: БША 1 (1)",
                                         " - Процесс записи завершился аварийно. Узел: ИПК 1 (1)",
                                         " - Ошибка передачи данных. Узел: ИПК 2 (2)",
                                         " - Запись завершена с ошибками"}));
    EXPECT_EQ(m_windows.refreshes, 0) << "a write changes no node file";
}

TEST_F(DeviceRunTest, CancelInTheConfigurator_EndsTheRunAfterThatNodeWithoutClosingLine)
{
    const std::vector<TAddrNode *> nodes = DeviceRun::systemNodes(m_controller);
    // Exit 1 on the second node is a cancel in the configurator. The run stops there without a
    // closing success or error line, still returns true, and still refreshes once.
    m_runner.ends = {ChildExit::exited(0), ChildExit::exited(1)};
    EXPECT_TRUE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyUSB0"), 115200).ReadNodes(nodes));
    EXPECT_EQ(m_runner.lines.size(), 2u);
    EXPECT_EQ(m_windows.lines, (QStringList{" - Начало чтения", " - Операция чтения отменена пользователем"}));
    EXPECT_EQ(m_windows.currents().back(), QStringLiteral("Чтение завершено"));
    EXPECT_EQ(m_windows.refreshes, 1);
}

TEST_F(DeviceRunTest, PortNotAvailable_StartsNothing)
{
    // When checkPort reports false, only the port line is logged, no child starts, and the result
    // is false.
    m_windows.portAvailable = false;
    EXPECT_FALSE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyS7"), 115200)
                     .WriteNodes(DeviceRun::systemNodes(m_controller)));
    EXPECT_TRUE(m_runner.lines.empty());
    EXPECT_EQ(m_windows.lines, (QStringList{" - Порт ttyS7 недоступен. Операция записи отменена"}));
}

TEST_F(DeviceRunTest, ChildThatCannotStart_EndsTheRunAtOnce)
{
    // A child that cannot start stops the run at once, with no closing line and no refresh.
    m_runner.ends = {ChildExit::exited(0), ChildExit::notStarted()};
    EXPECT_FALSE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyUSB0"), 115200)
                     .ReadNodes(DeviceRun::systemNodes(m_controller)));
    EXPECT_EQ(m_runner.lines.size(), 2u);
    EXPECT_EQ(m_windows.lines, (QStringList{" - Начало чтения", " - Не возможно создать процесс чтения"}));
    EXPECT_EQ(m_windows.refreshes, 0);
}

TEST_F(DeviceRunTest, ReadOfANodeWhoseFileIsGone_LogsThatItCannotBeUpdated)
{
    TAddrNode *detector = m_first->Children()->Items(0);
    // The node file is removed while the child runs, so reloading it after the read fails. That is
    // logged, yet the run still counts as successful.
    m_runner.onRun = [detector](const ChildCommandLine &) { QFile::remove(detector->FileName()); };
    EXPECT_TRUE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyUSB0"), 115200).ReadNodes({detector}));
    EXPECT_EQ(m_windows.lines, (QStringList{" - Начало чтения",
                                         " - Не возможно обновить данные элемента. Узел: ИПК 1 (1)",
                                         " - Чтение успешно завершено"}));
}

// A node file edited by hand to address 300, or without an address, loaded as 44 or 1,
// and the node's run addressed that other device on the line. A run for such a node,
// or for a node addressed through it, starts no configurator and fails; the others run.
TEST_F(DeviceRunTest, NodeWithoutAddress_IsRefusedBeforeAConfiguratorStarts)
{
    TAddrNode *detector = m_first->Children()->Items(1);
    const std::vector<TAddrNode *> nodes = DeviceRun::systemNodes(m_controller);
    // Each of the three nodes in turn carries each stored address text, for both a read and a
    // write. The runner's lines and a fresh RecordingRunWindows are reset on every pass.
    for (TAddrNode *stored : {static_cast<TAddrNode *>(m_controller), static_cast<TAddrNode *>(m_first), detector}) {
        for (const StoredAddressCase &row : storedAddressCases()) {
            for (const bool read : {true, false}) {
                SCOPED_TRACE(stored->ClassName().toStdString() + ", " + row.name + (read ? ", read" : ", write"));
                storeAddressText(stored->FileName(), row.text);
                ASSERT_TRUE(stored->LoadFromFile());
                m_runner.lines.clear();
                RecordingRunWindows windows;

                DeviceRun run(windows.progress, windows, QStringLiteral("ttyUSB0"), 115200);
                const bool ok = read ? run.ReadNodes(nodes) : run.WriteNodes(nodes);

                QStringList started;
                QStringList log{read ? " - Начало чтения" : " - Начало записи"};
                // A node is started unless the case has no address and the stored node is the node
                // itself or one of its ancestors. For example, when the stored node is the first
                // bus unit, the controller and bus unit 2 start. The bus unit gets its own "(?)"
                // line, and each of its detectors gets a line naming the bus unit.
                for (TAddrNode *node : nodes) {
                    bool through = false;
                    for (const TAddrNode *each = node; each; each = each->Parent())
                        through = through || each == stored;
                    if (!through || row.address)
                        started << fileArgument(node);
                    else if (node == stored)
                        log << " - Адрес в файле узла не читается, обмен не выполнен. Узел: " + node->Name() + " (?)";
                    else
                        log << " - Адрес в файле узла " + stored->Name() + " (?) не читается, обмен не выполнен. Узел: "
                                   + ChildCommandLine::displayName(*node);
                }
                // The run succeeds only when the case yields an address.
                log << (row.address ? (read ? " - Чтение успешно завершено" : " - Запись успешно завершена")
                                    : (read ? " - Чтение завершено с ошибками" : " - Запись завершена с ошибками"));
                EXPECT_EQ(openedFiles(), started);
                EXPECT_EQ(windows.lines, log);
                EXPECT_EQ(ok, row.address.has_value());
                // Refused nodes still take their step on the bar.
                EXPECT_EQ(windows.progress.steps, 6);
            }
        }
        // Storing "1" and reloading before the next node keeps the case text on only one node at a
        // time.
        storeAddressText(stored->FileName(), QStringLiteral("1"));
        ASSERT_TRUE(stored->LoadFromFile());
    }
}

TEST_F(DeviceRunTest, NodeWithoutAddress_IsNamedInTheLogAndSoAreTheNodesAddressedThroughIt)
{
    // The text 300 is stored in the first bus unit's file. Its three detectors are refused along
    // with it, while the controller and bus unit 2 are written.
    storeAddressText(m_first->FileName(), QStringLiteral("300"));
    ASSERT_TRUE(m_first->LoadFromFile());

    EXPECT_FALSE(DeviceRun(m_windows.progress, m_windows, QStringLiteral("ttyUSB0"), 115200)
                     .WriteNodes(DeviceRun::systemNodes(m_controller)));

    EXPECT_EQ(openedFiles(), (QStringList{fileArgument(m_controller), fileArgument(m_second)}));
    EXPECT_EQ(m_windows.lines,
              (QStringList{" - Начало записи",
                           " - Адрес в файле узла не читается, обмен не выполнен. Узел: БША 1 (?)",
                           " - Адрес в файле узла БША 1 (?) не читается, обмен не выполнен. Узел: ИПК 1 (1)",
                           " - Адрес в файле узла БША 1 (?) не читается, обмен не выполнен. Узел: ИПК 2 (2)",
                           " - Адрес в файле узла БША 1 (?) не читается, обмен не выполнен. Узел: ИПК 3 (3)",
                           " - Запись завершена с ошибками"}));
    // The refused bus unit still has its own stage, counted as the second of six.
    EXPECT_EQ(m_windows.currents()[2], QStringLiteral("Запись: БША 1 (2 из 6)"));
}

} // namespace
