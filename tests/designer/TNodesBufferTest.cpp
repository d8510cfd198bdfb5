/*
 * Checks that TNodesBuffer only records nodes for copy, cut or drag and never moves, deletes or
 * detaches them. It also checks how its entries are forgotten when a subtree goes away. The
 * fixture builds one controller with two bus units, puts detectors Д1 and Д2 on the first and Д3
 * on the second, and hands these nodes to each test. forgetSubtree drops entries at or below a
 * node and returns the buffer to ModeEmpty once nothing is left. NodeReferences::forget applies
 * the same rule to the clipboard buffer, the drag buffer and plans.
 */
#include "DesignerFixture.h"

#include "designer/NodeReferences.h"
#include "model/TPlan.h"
#include "platform/Paths.h"


class TNodesBufferTest : public DesignerTest
{
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        bus1 = addBusUnit(addController(QStringLiteral("А")), 1, QStringLiteral("Шлейф 1"));
        // Hangs the second bus unit on the network's first node, the controller made just above,
        // so both buses share one parent.
        bus2 = addBusUnit(static_cast<TParentAddrNode *>(m_network.First()), 2, QStringLiteral("Шлейф 2"));
        d1 = addDetector(bus1, 1, QStringLiteral("Д1"));
        d2 = addDetector(bus1, 2, QStringLiteral("Д2"));
        d3 = addDetector(bus2, 1, QStringLiteral("Д3"));
    }

    TParentAddrNode *bus1 = nullptr;
    TParentAddrNode *bus2 = nullptr;
    TAddrNode *d1 = nullptr;
    TAddrNode *d2 = nullptr;
    TAddrNode *d3 = nullptr;
};

TEST_F(TNodesBufferTest, ClearAndDestruction_LeaveTheNodesAlone)
{
    {
        TNodesBuffer buffer;
        buffer.Mode = TNodesBuffer::ModeCut;
        // The source is bus1's list, yet Д3 from bus2 is added below, so the buffer accepts nodes
        // from other lists too.
        buffer.SourceContainer = bus1->Children();
        buffer.Add(d1);
        buffer.Add(d3);
        // Adding keeps the node where it is.
        EXPECT_EQ(d1->SiblingList(), bus1->Children());
        EXPECT_EQ(d1->Parent(), bus1);
        EXPECT_EQ(buffer.CountOfClass(QStringLiteral("TDetector")), 2);
        EXPECT_TRUE(buffer.Remove(d3));
        EXPECT_TRUE(buffer.Clear());
        EXPECT_EQ(buffer.Mode, TNodesBuffer::ModeEmpty);
        EXPECT_TRUE(buffer.IsEmpty());
        // Д2 is still in the buffer when it is destroyed; the checks after the block show that
        // destruction deletes neither nodes nor their files.
        buffer.Add(d2);
    }
    // Even in ModeCut, Д1 and Д2 stay on bus1 in their order, so cutting into the buffer detaches
    // nothing.
    EXPECT_EQ(namesOf(*bus1->Children()), (QStringList{QStringLiteral("Д1"), QStringLiteral("Д2")}));
    EXPECT_TRUE(Paths::fileExists(d2->FileName()));
    EXPECT_TRUE(Paths::fileExists(d3->FileName()));
}

TEST_F(TNodesBufferTest, ForgetSubtree_DropsTheNodeAndWhatLiesBelowIt)
{
    TNodesBuffer buffer;
    buffer.Mode = TNodesBuffer::ModeCopy;
    buffer.SourceContainer = bus1->Children();
    buffer.Add(d1);
    buffer.Add(d2);

    // Forgetting one of two entries keeps the mode because an entry remains.
    buffer.forgetSubtree(d2);
    EXPECT_EQ(buffer.Count(), 1);
    EXPECT_EQ(buffer.Mode, TNodesBuffer::ModeCopy);

    // bus2 is no ancestor of Д1, so the remaining entry survives.
    buffer.forgetSubtree(bus2); // unrelated
    EXPECT_EQ(buffer.Count(), 1);

    // Forgetting the last entry resets the mode to ModeEmpty.
    buffer.forgetSubtree(d1);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.Mode, TNodesBuffer::ModeEmpty);
}

TEST_F(TNodesBufferTest, ForgetSubtree_EmptiesTheBufferWhenItsSourceGoes)
{
    TNodesBuffer buffer;
    buffer.Mode = TNodesBuffer::ModeCut;
    buffer.SourceContainer = bus1->Children();
    buffer.Add(d1);

    // Forgetting an ancestor of the source list clears the entries and also drops the
    // SourceContainer pointer.
    buffer.forgetSubtree(m_network.First()); // the controller above the source list
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.SourceContainer, nullptr);
    EXPECT_EQ(buffer.Mode, TNodesBuffer::ModeEmpty);
}

TEST_F(TNodesBufferTest, NodeReferences_ForgetReachesClipboardDragBufferAndPlans)
{
    // The plan holds bus1, Д1 and Д3; forgetting bus1 removes bus1 itself and Д1 below it, which
    // leaves only Д3.
    TPlan *plan = addPlan({bus1, d1, d3});
    CopyPasteBuffer->Mode = TNodesBuffer::ModeCopy;
    CopyPasteBuffer->SourceContainer = bus1->Children();
    CopyPasteBuffer->Add(d1);
    DragManager->Buffer->Mode = TNodesBuffer::ModeCut;
    DragManager->Buffer->SourceContainer = bus2->Children();
    DragManager->Buffer->Add(d3);

    // Д1 in the clipboard lies under bus1 and goes, while Д3 in the drag buffer lies under bus2
    // and stays.
    NodeReferences::forget(bus1);

    ASSERT_EQ(plan->Count(), 1);
    EXPECT_EQ(plan->First()->Node, d3);
    EXPECT_TRUE(CopyPasteBuffer->IsEmpty());
    EXPECT_EQ(DragManager->Buffer->Count(), 1);

    // forgetAll empties the drag buffer regardless of what it holds and clears its source list.
    NodeReferences::forgetAll();
    EXPECT_TRUE(DragManager->Buffer->IsEmpty());
    EXPECT_EQ(DragManager->Buffer->SourceContainer, nullptr);
}
