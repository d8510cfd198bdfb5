/*
 * Builds StructureTreeModel from the fixture's network and class templates and reads its nodes by
 * flat position. Positions count the tree depth-first from the network at 0, with each bus unit
 * followed by its group nodes. The tests check which bus units get a branch, each node's caption,
 * class filter and container, and the mapping from positions to indexes and back. They also check
 * collapse rules and how a node's caption follows a rename of its owner.
 */
#include "DesignerFixture.h"

#include "designer/StructureTreeModel.h"
#include "platform/IniDocument.h"
#include "support/StoredAddressCases.h"

namespace {

// What a test compares for one tree node: its caption, its class filter (empty unless it is a
// group), and the container it shows. Group nodes show their bus unit's container.
struct TreeRow
{
    QString caption;
    QString filter;
    const TAddrNodeContainer *container;
};

// Reads positions 0 up to nodeCount, so the vector lists the tree in depth-first order.
std::vector<TreeRow> treeRows(const StructureTreeModel &tree)
{
    std::vector<TreeRow> rows;
    for (int position = 0; position < tree.nodeCount(); ++position) {
        const StructureNodeData *data = tree.nodeData(tree.indexAtPosition(position));
        rows.push_back({data->Caption, data->ClassFilter, data->Container});
    }
    return rows;
}

} // namespace

class StructureTreeModelTest : public DesignerTest
{
};

TEST_F(StructureTreeModelTest, BuildTree_GroupsOnlyBusUnitsWhoseTemplateAsksForIt)
{
    TParentAddrNode *controller = addController(QStringLiteral("АСК 1"));
    TParentAddrNode *grouped = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
    // No row in the expected tree holds this bus unit of template 2. Template 3's bus unit, by
    // contrast, has its own group captions.
    addBusUnit(controller, 2, QStringLiteral("Без групп"), 2);
    TParentAddrNode *ring = addBusUnit(controller, 3, QStringLiteral("Кольцо"), 3);
    TParentAddrNode *untyped = addBusUnit(controller, 4, QStringLiteral("Чужой"));
    // Writes address 200 straight into the file's address section and reloads it, which places the
    // node outside every template's range.
    Result<IniDocument> read = IniDocument::fromFile(untyped->FileName());
    ASSERT_TRUE(read) << qPrintable(read.errorText());
    IniDocument file = std::move(read).value();
    file.writeString(QStringLiteral("3000sub8"), QStringLiteral("ParameterValue"), QStringLiteral("200"));
    file.saveToFile(untyped->FileName());
    ASSERT_TRUE(untyped->LoadFromFile()); // address 200 lies in no template's range

    StructureTreeModel tree;
    tree.BuildTree(m_network, m_classes);

    const std::vector<TreeRow> rows = treeRows(tree);
    // Eight rows: of the four bus units only "Шлейф 1" and "Кольцо" appear, each followed by its
    // two group nodes.
    ASSERT_EQ(rows.size(), 8u);
    const std::vector<TreeRow> expected = {
        {QStringLiteral("Сеть"), {}, &m_network},
        {QStringLiteral("АСК 1"), {}, controller->Children()},
        {QStringLiteral("Шлейф 1"), {}, grouped->Children()},
        {QStringLiteral("Извещатели"), QStringLiteral("TDetector"), grouped->Children()},
        {QStringLiteral("Блоки Ввода-Вывода"), QStringLiteral("TIOUnit"), grouped->Children()},
        {QStringLiteral("Кольцо"), {}, ring->Children()},
        {QStringLiteral("Датчики"), QStringLiteral("TDetector"), ring->Children()},
        {QStringLiteral("Модули"), QStringLiteral("TIOUnit"), ring->Children()},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].caption, expected[i].caption);
        EXPECT_EQ(rows[i].filter, expected[i].filter);
        EXPECT_EQ(rows[i].container, expected[i].container);
    }
    // The tree's shape: groups under their bus unit, bus units under the controller.
    const QModelIndex controllerIndex = tree.indexAtPosition(1);
    // The controller has two children, the two bus units shown. Position 7 hangs under 5, and
    // child 1 of the bus unit at 2 is position 4.
    EXPECT_EQ(tree.rowCount(controllerIndex), 2);
    EXPECT_EQ(tree.parent(tree.indexAtPosition(7)), tree.indexAtPosition(5));
    EXPECT_EQ(tree.position(tree.index(1, 0, tree.indexAtPosition(2))), 4);
}

// A bus unit whose file gives no address (300 read as 44, outside every template's
// range) lost its branch, and its devices could not be reached in the tree. An address
// that reads keeps its rule: outside the template's range, no branch.
TEST_F(StructureTreeModelTest, BusUnitWithoutAddress_KeepsItsBranch)
{
    TParentAddrNode *controller = addController(QStringLiteral("АСК 1"));
    TParentAddrNode *bus = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
    // Each stored case writes its text to the bus unit's file and reloads it. An address in 1..15,
    // or none read at all, keeps five rows: network, controller, bus unit and two groups. A read
    // address outside that range leaves only two.
    for (const StoredAddressCase &row : storedAddressCases()) {
        SCOPED_TRACE(row.name);
        storeAddressText(bus->FileName(), row.text);
        ASSERT_TRUE(bus->LoadFromFile());
        StructureTreeModel tree;

        tree.BuildTree(m_network, m_classes);

        const bool inRange = row.address && *row.address >= 1 && *row.address <= 15;
        const std::vector<TreeRow> rows = treeRows(tree);
        ASSERT_EQ(rows.size(), inRange || !row.address ? 5u : 2u);
        if (rows.size() == 5) {
            // Position 3, the first group, shows the bus unit's devices.
            EXPECT_EQ(rows[3].container, bus->Children());
        }
    }
}

TEST_F(StructureTreeModelTest, Positions_CountInTreeOrderFromTheNetwork)
{
    TParentAddrNode *controller = addController(QStringLiteral("А"));
    addBusUnit(controller, 1, QStringLiteral("Б"));
    addController(QStringLiteral("В"), 2);
    StructureTreeModel tree;
    tree.BuildTree(m_network, m_classes);

    // Network, А, Б with its two groups, and В: six positions, with В last at 5.
    ASSERT_EQ(tree.nodeCount(), 6);
    for (int position = 0; position < tree.nodeCount(); ++position)
        EXPECT_EQ(tree.position(tree.indexAtPosition(position)), position);
    EXPECT_EQ(tree.data(tree.indexAtPosition(5), Qt::DisplayRole).toString(), QStringLiteral("В"));
    // Positions outside 0..5 give an invalid index, and an invalid index maps to position -1.
    EXPECT_FALSE(tree.indexAtPosition(6).isValid());
    EXPECT_FALSE(tree.indexAtPosition(-1).isValid());
    EXPECT_EQ(tree.position(QModelIndex()), -1);
}

TEST_F(StructureTreeModelTest, Collapse_RefusedForTheNetworkOnly)
{
    addController(QStringLiteral("А"));
    StructureTreeModel tree;
    tree.BuildTree(m_network, m_classes);
    // Position 0, the network, refuses to collapse; the controller at 1 can collapse.
    EXPECT_FALSE(StructureTreeModel::canCollapse(tree.indexAtPosition(0)));
    EXPECT_TRUE(StructureTreeModel::canCollapse(tree.indexAtPosition(1)));
}

TEST_F(StructureTreeModelTest, RefreshNodeCaption_RenamesTheFirstNodeOfThatOwnerOnly)
{
    TParentAddrNode *controller = addController(QStringLiteral("А"));
    TParentAddrNode *bus = addBusUnit(controller, 1, QStringLiteral("Шлейф"));
    StructureTreeModel tree;
    tree.BuildTree(m_network, m_classes);

    bus->SetName(QStringLiteral("Новый"));
    // Only the bus unit's own node at position 2 takes the new name. The group at 3 shares its
    // container but keeps its caption, and the controller is untouched.
    tree.RefreshNodeCaption(bus);

    EXPECT_EQ(tree.nodeData(tree.indexAtPosition(2))->Caption, QStringLiteral("Новый"));
    EXPECT_EQ(tree.nodeData(tree.indexAtPosition(3))->Caption, QStringLiteral("Извещатели"));
    EXPECT_EQ(tree.nodeData(tree.indexAtPosition(1))->Caption, QStringLiteral("А"));
}
