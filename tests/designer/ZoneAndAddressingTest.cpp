/*
 * Exercises zone assignment and automatic addressing on a small network the fixture builds: one
 * controller with two bus units, where bus unit 1 holds two detectors with zones and an output
 * without, and bus unit 2 stays empty. ZoneAssignment picks which selected node supplies the zone
 * and caps the zone at each node's own limit. AddressingPlan turns the list being shown and the
 * selection into a confirmation question and the child lists to address.
 */
#include "DesignerFixture.h"

#include "designer/AddressingPlan.h"
#include "designer/ZoneAssignment.h"

class ZoneAndAddressingTest : public DesignerTest
{
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        controller = addController(QStringLiteral("АСК"));
        bus1 = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
        bus2 = addBusUnit(controller, 2, QStringLiteral("Шлейф 2"));
        smoke = addDetector(bus1, 1, QStringLiteral("Дым"));       // zones 2 and 5, highest 16
        manual = addDetector(bus1, 2, QStringLiteral("Ручной"), 2); // zone 1, highest 8
        output = addIOUnit(bus1, 12, QStringLiteral("Выход"));    // no zones
    }

    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus1 = nullptr;
    TParentAddrNode *bus2 = nullptr;
    TAddrNode *smoke = nullptr;
    TAddrNode *manual = nullptr;
    TAddrNode *output = nullptr;
};

TEST_F(ZoneAndAddressingTest, Zone_SourceIsTheFirstSelectedNodeWithZones)
{
    // The source is the first node in selection order that has zones, not in tree order: output is
    // passed over and manual wins although smoke sits before it on the bus unit.
    EXPECT_EQ(ZoneAssignment::sourceNode({output, manual, smoke}), manual);
    EXPECT_EQ(ZoneAssignment::sourceNode({output}), nullptr);
    // refusal gives an empty string as soon as one selected node can take a zone, and a separate
    // message each for an empty selection and for a selection with no such node.
    EXPECT_EQ(ZoneAssignment::refusal({}), QStringLiteral("Нет выделенных элементов"));
    EXPECT_EQ(ZoneAssignment::refusal({output}),
              QStringLiteral("Ни одиному из выделенных элементов нельзя назначить зону"));
    EXPECT_EQ(ZoneAssignment::refusal({output, smoke}), QString());
}

TEST_F(ZoneAndAddressingTest, Zone_NoNodeGetsMoreThanItsOwnHighest)
{
    EXPECT_EQ(smoke->ZoneLimit(), 16);
    EXPECT_EQ(manual->ZoneLimit(), 8);
    // zoneFor caps the asked zone at the node's ZoneLimit: 12 stays 12 for smoke (limit 16) but
    // becomes 8 for manual (limit 8), and 0 passes through unchanged.
    EXPECT_EQ(ZoneAssignment::zoneFor(*smoke, 12), 12);
    EXPECT_EQ(ZoneAssignment::zoneFor(*manual, 12), 8);
    EXPECT_EQ(ZoneAssignment::zoneFor(*manual, 0), 0);
}

TEST_F(ZoneAndAddressingTest, Addressing_PlanByTheListsLevel)
{
    struct Row
    {
        const char *name;
        TAddrNodeContainer *current;
        std::vector<TAddrNode *> selected;
        QString question;
        std::vector<TAddrNodeContainer *> lists;
    };
    // On the controller's list the selected bus units are addressed, or every bus unit when
    // nothing is selected; on a bus unit's list only that bus unit is addressed, whatever is
    // selected.
    const Row rows[] = {
        {"controller list, selected bus units", controller->Children(), {bus2},
         QStringLiteral("Выполнить автоматическую адресацию в выделеных шлейфах?"), {bus2->Children()}},
        {"controller list, nothing selected", controller->Children(), {},
         QStringLiteral("Выполнить автоматическую адресацию во всех шлейфах прибора \"АСК\"?"),
         {bus1->Children(), bus2->Children()}},
        {"bus unit list, whatever is selected", bus1->Children(), {smoke},
         QStringLiteral("Выполнить автоматическую адресацию в шлейфе \"Шлейф 1\"?"), {bus1->Children()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto plan = AddressingPlan::make(row.current, row.selected);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->question, row.question);
        EXPECT_EQ(plan->lists, row.lists);
    }
    // No plan is made for the fixture's network list, which lies above the controller, nor for no
    // list at all.
    EXPECT_FALSE(AddressingPlan::make(&m_network, {controller}));
    EXPECT_FALSE(AddressingPlan::make(nullptr, {}));
}
