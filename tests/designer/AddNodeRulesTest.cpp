/*
 * Checks the designer's rules for adding nodes: whether a template fits the level of the list it
 * goes into, how many more of it a list can take, which templates change the tree, and how free
 * addresses are offered and handed out. Each test builds a small tree with the DesignerTest
 * helpers and then queries the static rule functions.
 */
#include "DesignerFixture.h"

#include "designer/AddNodeRules.h"
#include "designer/AddressList.h"

class AddNodeRulesTest : public DesignerTest
{
};

// An empty string means the node may be added. The hint about intermediate components is added
// only when a level would be skipped; a node of a higher level than the list gets the short text
// alone.
TEST_F(AddNodeRulesTest, Level_RefusedWithTheHintOnlyWhenALevelIsSkipped)
{
    TParentAddrNode *controller = addController(QStringLiteral("А"));
    TParentAddrNode *bus = addBusUnit(controller, 1, QStringLiteral("Б"));
    const QString detectorText =
        QStringLiteral("Компонент \"Дымовой\" невозможно добавить выбранному к компоненту");

    // A detector in a controller's list skips the bus unit level.
    EXPECT_EQ(AddNodeRules::levelRefusal(*type(2, 1), *controller->Children()),
              detectorText + QStringLiteral(". Необходимо использовать промежуточные компоненты"));
    // A controller in a bus unit's list stands above it.
    EXPECT_EQ(AddNodeRules::levelRefusal(*type(0, 1), *bus->Children()),
              QStringLiteral("Компонент \"Контроллер\" невозможно добавить выбранному к компоненту"));
    EXPECT_EQ(AddNodeRules::levelRefusal(*type(2, 1), *bus->Children()), QString());
    EXPECT_EQ(AddNodeRules::levelRefusal(*type(0, 1), m_network), QString());
}

// The count is the smallest of three limits: the type limit, the class limit and the free
// addresses of the type's range.
TEST_F(AddNodeRulesTest, Quantity_SmallestOfTypeClassAndAddressLimits)
{
    TParentAddrNode *bus = addBusUnit(addController(QStringLiteral("А")), 1, QStringLiteral("Б"));
    const TNodeTypeData &smoke = *type(2, 1);  // at most 4 of its type, addresses 1-10
    const TNodeTypeData &manual = *type(2, 2); // at most 8 of its type
    EXPECT_EQ(AddNodeRules::addableCount(smoke, *bus->Children()), 4);

    for (quint8 address : {1, 2, 3})
        addDetector(bus, address, {});
    EXPECT_EQ(AddNodeRules::addableCount(smoke, *bus->Children()), 1);
    addDetector(bus, 4, {});
    EXPECT_EQ(AddNodeRules::addableCount(smoke, *bus->Children()), 0);
    // The class allows 8 detectors, 4 are there.
    EXPECT_EQ(AddNodeRules::addableCount(manual, *bus->Children()), 4);
    // Three manual detectors bring the class to 7 of its 8, so the class leaves 1, while addresses
    // 8 to 10 would allow 3.
    for (quint8 address : {5, 6, 7})
        addDetector(bus, address, {}, 2);
    // Only addresses 8 to 10 are free; the class leaves 1.
    EXPECT_EQ(AddNodeRules::addableCount(manual, *bus->Children()), 1);
    addDetector(bus, 8, {}, 2);
    EXPECT_LT(AddNodeRules::addableCount(manual, *bus->Children()) , 1);

    EXPECT_EQ(AddNodeRules::quantityRefusal(smoke),
              QStringLiteral("Невозможно добавить новые компоненты. В родительском компоненте уже содержиться "
                             "максимально возможное количество компонентов типа\"Дымовой\""));
}

// Even with the type and class limits unreached, a range whose every address is taken allows
// nothing.
TEST_F(AddNodeRulesTest, Quantity_NoFreeAddressLeavesNone)
{
    TParentAddrNode *bus = addBusUnit(addController(QStringLiteral("А")), 1, QStringLiteral("Б"));
    for (int address = 11; address <= 20; ++address)
        addDetector(bus, quint8(address), {}, 2); // the I/O units' range is full, by detectors
    EXPECT_EQ(AddNodeRules::addableCount(*type(3, 1), *bus->Children()), 0);
}

TEST_F(AddNodeRulesTest, ChangesTree_ForParentsAndGroupingTemplates)
{
    // Controller and bus unit templates change the tree even with MaxSubs 0; the detector template
    // does not.
    EXPECT_TRUE(AddNodeRules::changesTree(*type(0, 1))); // MaxSubs 0, but a controller
    EXPECT_TRUE(AddNodeRules::changesTree(*type(1, 2))); // MaxSubs 0, but a bus unit
    EXPECT_TRUE(AddNodeRules::changesTree(*type(1, 1)));
    EXPECT_FALSE(AddNodeRules::changesTree(*type(2, 1)));
}

TEST_F(AddNodeRulesTest, Addresses_OfferedAndTakenWithWrapAround)
{
    TParentAddrNode *bus = addBusUnit(addController(QStringLiteral("А")), 1, QStringLiteral("Б"));
    addDetector(bus, 3, {});
    addDetector(bus, 4, {});
    // With true, addresses the list already holds (3 and 4) are left out; with false, the whole
    // range is offered.
    const QList<int> free = AddressList::offered(1, 10, *bus->Children(), true);
    EXPECT_EQ(free, (QList<int>{1, 2, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(AddressList::offered(1, 10, *bus->Children(), false).size(), 10);
    // Nothing in the network uses 250 to 255, so all six are offered. A range whose low end is
    // above its high end is empty.
    EXPECT_EQ(AddressList::offered(250, 255, m_network, true).size(), 6);
    EXPECT_TRUE(AddressList::offered(5, 4, m_network, false).isEmpty());

    struct Row
    {
        const char *name;
        int chosen;
        int count;
        QList<int> taken;
    };
    // takeFrom starts at the chosen position and walks on, wrapping to the start and repeating
    // entries when more are asked than the list holds. Position 6 of {1,2,5,6,7,8,9,10} is 9, so
    // four entries give 9, 10, 1, 2. A negative choice starts at the first entry.
    const Row rows[] = {
        {"9 and three more wrap round", 6, 4, {9, 10, 1, 2}},
        {"first entry", 0, 2, {1, 2}},
        {"more than the list", 7, 10, {10, 1, 2, 5, 6, 7, 8, 9, 10, 1}},
        {"no choice counts as the first", -1, 1, {1}},
        {"nothing", 3, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AddressList::takeFrom(free, row.chosen, row.count), row.taken);
    }
    EXPECT_TRUE(AddressList::takeFrom({}, 0, 3).isEmpty());
}
