/*
 * Exercises StructureEditor on a network that the DesignerTest fixture builds on disk. Each test
 * sets up a controller with two bus units and makes one editor call: adding, removing, renaming,
 * zoning, addressing or pasting. It then checks the node tree, the node files, the progress stages
 * and the window calls that the fixture's recorders kept. The editor is built on those same
 * recorders, so the tests read exactly what each call left in them. Paste tests fill the shared
 * copy/paste or drag buffer with fill() before calling PasteNodes.
 */
#include "DesignerFixture.h"

#include "designer/AddressingPlan.h"
#include "designer/StructureEditor.h"
#include "model/FileHelpers.h"
#include "model/TPlan.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The information text PasteNodes returns when a paste would push a list past its count limits. It
// is compared verbatim, so it must match the editor's text exactly.
const QString kLimitsExceeded =
    QStringLiteral("Вставка элементов недопустима, поскольку будут превышены количественные параметры");

// Lists a container's addresses in list order, so one comparison checks both the order and the
// addresses. An empty container gives an empty list.
QList<int> addressesOf(const TAddrNodeContainer &list)
{
    QList<int> addresses;
    for (const TAddrNode *node : list)
        addresses.append(node->Address());
    return addresses;
}

} // namespace

class StructureEditorTest : public DesignerTest
{
protected:
    // Every test starts with one controller holding bus units 1 and 2. The window calls made while
    // building them are dropped, so each expected call list starts at the editor's own first call.
    void SetUp() override
    {
        DesignerTest::SetUp();
        controller = addController(QStringLiteral("АСК"));
        bus1 = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
        bus2 = addBusUnit(controller, 2, QStringLiteral("Шлейф 2"));
        m_windows.calls.clear();
    }

    // Clears the buffer before setting its mode and source, so nodes from an earlier fill never
    // carry over. The nodes are then added in the order given.
    void fill(TNodesBuffer &buffer, quint8 mode, TAddrNodeContainer *source, const std::vector<TAddrNode *> &nodes)
    {
        buffer.Clear();
        buffer.Mode = mode;
        buffer.SourceContainer = source;
        for (TAddrNode *node : nodes)
            buffer.Add(node);
    }

    // Built from the fixture's templates, window recorder and progress recorder, which are the
    // same objects the tests inspect afterwards.
    StructureEditor editor{m_classes, m_windows, &m_progress};
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus1 = nullptr;
    TParentAddrNode *bus2 = nullptr;
};

// --- adding ---------------------------------------------------------------

TEST_F(StructureEditorTest, AddNodes_TakeTheAddressesInOrderAndNameByThem)
{
    TAddrNode *three = addDetector(bus1, 3, QStringLiteral("Три"));
    addDetector(bus1, 4, QStringLiteral("Четыре"));

    // Inserting before "three" places the four new nodes ahead of it. They keep the given address
    // order 9, 10, 1, 2 rather than a sorted one, and each is named as the prefix plus its own
    // address.
    const auto added = editor.AddNodes(*type(2, 2), bus1->Children(), three, QStringLiteral("Ручной"), {9, 10, 1, 2});

    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(namesOf(*bus1->Children()),
              (QStringList{QStringLiteral("Ручной 9"), QStringLiteral("Ручной 10"), QStringLiteral("Ручной 1"),
                           QStringLiteral("Ручной 2"), QStringLiteral("Три"), QStringLiteral("Четыре")}));
    EXPECT_EQ(addressesOf(*bus1->Children()), (QList<int>{9, 10, 1, 2, 3, 4}));
    EXPECT_EQ(fileName(added[1]), QStringLiteral("Ручной 10"));
    // The node's file holds its address in this section; added[1] got address 10.
    EXPECT_EQ(fileValue(added[1], QStringLiteral("3000sub8")), QStringLiteral("10"));
    // One stage whose text ends with the number of nodes added, one progress step per node, and a
    // single end.
    EXPECT_EQ(stages(), QStringList{"Добавление элементов... 4"});
    EXPECT_EQ(m_progress.steps, 4);
    EXPECT_EQ(m_progress.ends, 1);
    // The window is disabled during the work and enabled afterwards. Adding to a device list asks
    // only for a refill of the structure.
    EXPECT_EQ(m_windows.calls, (QStringList{"disable", "enable", "structure refill"}));
    EXPECT_TRUE(m_windows.enabled);
}

TEST_F(StructureEditorTest, AddNodes_ATakenAddressGivesADuplicate)
{
    addDetector(bus1, 3, {});
    // Address 3 is already taken on bus 1, yet AddNodes still adds the node. FindDuplicateAddress
    // then reports the new last node.
    editor.AddNodes(*type(2, 1), bus1->Children(), nullptr, QStringLiteral("Дымовой"), {3});
    EXPECT_EQ(bus1->Children()->FindDuplicateAddress(), bus1->Children()->Last());
}

TEST_F(StructureEditorTest, AddNodes_ControllersRebuildTheTreesAlsoWithoutGroups)
{
    // The controller template has no subgroups (MaxSubs 0), but adding a controller still ends in
    // a full rebuild. The network then holds the fixture's controller and the new one: 2.
    ASSERT_EQ(type(0, 1)->MaxSubs, 0);
    editor.AddNodes(*type(0, 1), &m_network, nullptr, QStringLiteral("Контроллер"), {2});
    EXPECT_EQ(m_windows.calls.last(), QStringLiteral("structure rebuild"));
    EXPECT_EQ(m_network.Count(), 2);
}

TEST_F(StructureEditorTest, AddNodes_NameIsCutWhenMadeNotWhenReadBack)
{
    const QString longName = QStringLiteral("Извещатель лестничной клетки №");
    ASSERT_EQ(longName.size(), 30);
    // Address 10 would give a 33-character name ending in " 10". The name as made is cut to 32
    // characters, longName plus " 1". The file holds that same text, and reading it back changes
    // nothing.
    const auto added = editor.AddNodes(*type(2, 2), bus1->Children(), nullptr, longName, {10});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->Name(), longName + QStringLiteral(" 1"));
    EXPECT_EQ(fileName(added[0]), added[0]->Name());
    ASSERT_TRUE(added[0]->LoadFromFile());
    EXPECT_EQ(added[0]->Name(), longName + QStringLiteral(" 1"));
}

TEST_F(StructureEditorTest, AddNodes_FailureHalfWayLeavesNoProgressOpen)
{
    // The controller's folder has gone: no node file can be written there.
    ASSERT_TRUE(DeleteDirectoryTree(QFileInfo(controller->FileName()).absolutePath()));
    // Writing the first node file fails and AddNodes throws. The progress must still end exactly
    // once and the window must be enabled again.
    EXPECT_ANY_THROW(editor.AddNodes(*type(2, 1), bus1->Children(), nullptr, QStringLiteral("Д"), {1, 2}));
    EXPECT_EQ(m_progress.ends, 1);
    EXPECT_TRUE(m_windows.enabled);
}

// --- removing, renaming, zones, addresses ---------------------------------------

TEST_F(StructureEditorTest, RemoveNodes_TakesSubtreeFilesPlansAndBufferedReferences)
{
    TAddrNode *d1 = addDetector(bus1, 1, QStringLiteral("Д1"));
    TAddrNode *d2 = addDetector(bus2, 1, QStringLiteral("Д2"));
    TPlan *plan = addPlan({bus1, d1, d2});
    fill(*CopyPasteBuffer, TNodesBuffer::ModeCopy, bus1->Children(), {d1});
    const QString busFile = bus1->FileName();
    const QString detectorFile = d1->FileName();
    bool leftTheListFirst = false;
    // Runs when the structure window is refreshed. At that moment bus 1 must already be out of the
    // controller's list while its file still exists, which requires the list change to come before
    // the files are deleted.
    m_windows.onStructureRefresh = [&] {
        leftTheListFirst = !controller->Children()->contains(bus1) && QFile::exists(busFile);
    };

    editor.RemoveNodes(controller->Children(), {bus1});

    EXPECT_TRUE(leftTheListFirst);
    EXPECT_EQ(namesOf(*controller->Children()), QStringList{QStringLiteral("Шлейф 2")});
    EXPECT_FALSE(QFile::exists(busFile));
    EXPECT_FALSE(QFile::exists(detectorFile));
    // The plan loses both entries under the removed bus unit (bus1 and d1) and keeps only d2.
    ASSERT_EQ(plan->Count(), 1);
    EXPECT_EQ(plan->First()->Node, d2);
    // d1 sat in the copy buffer; removing its bus unit empties the buffer, so no pointer to a
    // deleted node stays there.
    EXPECT_TRUE(CopyPasteBuffer->IsEmpty());
    // Removing a bus unit rebuilds the structure and then the plans, both before enable. Adding is
    // different: it enables first and then refills.
    EXPECT_EQ(m_windows.calls, (QStringList{"disable", "structure rebuild", "plans rebuild", "enable"}));
    EXPECT_EQ(stages(), QStringList{"Удаление элементов... 1"});
    EXPECT_EQ(m_progress.steps, 1);
    EXPECT_EQ(m_progress.ends, 1);
}

TEST_F(StructureEditorTest, RemoveNodes_DevicesRefillOnly)
{
    TAddrNode *d1 = addDetector(bus1, 1, {});
    addDetector(bus1, 2, {});
    // d1 is passed twice, yet the list loses only one node. Removing devices asks only for a
    // refill.
    editor.RemoveNodes(bus1->Children(), {d1, d1});
    EXPECT_EQ(bus1->Children()->Count(), 1);
    EXPECT_TRUE(m_windows.calls.contains(QStringLiteral("structure refill")));
}

TEST_F(StructureEditorTest, RenameNodes_ByTemplateWithCounterInSelectionOrder)
{
    TAddrNode *a = addDetector(bus1, 1, QStringLiteral("a"));
    TAddrNode *b = addDetector(bus1, 2, QStringLiteral("b"), 2);
    TAddrNode *c = addIOUnit(bus1, 11, QStringLiteral("c"));

    // Template "\t-\c" with counter start 5 and step 10. Nodes get 5, 15 and 25 in the order
    // given, and \t becomes each node's type name. Angle brackets in a type name pass through to
    // the caption as they are.
    editor.RenameNodes({a, b, c}, QStringLiteral("\\t-\\c"), 5, 10);

    EXPECT_EQ(fileName(a), QStringLiteral("Дымовой-5"));
    EXPECT_EQ(fileName(b), QStringLiteral("Ручной-15"));
    EXPECT_EQ(fileName(c), QStringLiteral("Блок <ввода>-25"));
    // Each renamed node sends its own caption update before enable, followed by one refill at the
    // end.
    EXPECT_EQ(m_windows.calls,
              (QStringList{"disable", "caption Дымовой-5", "caption Ручной-15", "caption Блок <ввода>-25", "enable",
                           "structure refill"}));
    EXPECT_EQ(stages(), QStringList{"Переименование элементов... 3"});

    // Renaming a bus unit, which the tree shows, ends in a structure rebuild instead of a refill.
    editor.RenameNodes({bus2}, QStringLiteral("\\i!"), 0, 1);
    EXPECT_EQ(m_windows.calls.last(), QStringLiteral("structure rebuild"));
}

TEST_F(StructureEditorTest, SetZones_EachNodeAtMostItsOwnHighestZone)
{
    TAddrNode *smoke = addDetector(bus1, 1, {});       // zones 2 and 5, highest 16
    TAddrNode *manual = addDetector(bus1, 2, {}, 2);    // zone 1, highest 8
    TAddrNode *output = addIOUnit(bus1, 11, {});        // no zones

    // Zone 12 is asked for all three nodes. Smoke's highest is 16, so both its zones become 12.
    // Manual's highest is 8, so it gets 8. Output has no zones and is left without one, yet the
    // stage text still counts 3.
    editor.SetZones({output, smoke, manual}, 12);
    EXPECT_EQ(smoke->GetZonesText(), QStringLiteral("12, 12"));
    EXPECT_EQ(fileValue(smoke, QStringLiteral("3003sub3")), QStringLiteral("12"));
    EXPECT_EQ(fileValue(manual, QStringLiteral("3003sub1")), QStringLiteral("8"));
    EXPECT_FALSE(output->HasZone());
    EXPECT_EQ(stages(), QStringList{"Назначение зоны... 3"});

    // Zone 0 clears the zones: every zone of each node reads "нет".
    editor.SetZones({smoke, manual}, 0);
    EXPECT_EQ(smoke->GetZonesText(), QStringLiteral("нет, нет"));
    EXPECT_EQ(manual->GetZonesText(), QStringLiteral("нет"));
}

TEST_F(StructureEditorTest, ChangeAddressAndAutoAddressing_WriteTheFiles)
{
    TAddrNode *a = addDetector(bus1, 7, {});
    TAddrNode *b = addDetector(bus1, 9, {});
    TAddrNode *c = addDetector(bus2, 4, {});

    // The new address is written to the file's address section, and the device list is refilled.
    editor.ChangeAddress(a, 5);
    EXPECT_EQ(fileValue(a, QStringLiteral("3000sub8")), QStringLiteral("5"));
    EXPECT_EQ(m_windows.calls.last(), QStringLiteral("structure refill"));

    const auto plan = AddressingPlan::make(controller->Children(), {});
    ASSERT_TRUE(plan);
    // After addressing, each bus unit's devices are numbered from 1 in list order. Bus 1's 5 and 9
    // become 1 and 2, and bus 2's 4 becomes 1.
    editor.AutoAddressing(*plan);
    EXPECT_EQ(addressesOf(*bus1->Children()), (QList<int>{1, 2}));
    EXPECT_EQ(fileValue(b, QStringLiteral("3000sub8")), QStringLiteral("2"));
    EXPECT_EQ(c->Address(), 1);
    // The stage count and steps are 2 here, although three devices were readdressed.
    EXPECT_EQ(stages(), QStringList{"Адресация элементов... 2"});
    EXPECT_EQ(m_progress.steps, 2);
    // Addressing ends by refilling the structure and then the plans.
    EXPECT_EQ(m_windows.calls.mid(m_windows.calls.size() - 2), (QStringList{"structure refill", "plans refill"}));
}

// --- paste ----------------------------------------------------------------

TEST_F(StructureEditorTest, PasteCopy_RepeatsUntilTheTemplatesLimit)
{
    TAddrNode *d1 = addDetector(bus1, 1, QStringLiteral("Д1"));
    TAddrNode *d2 = addDetector(bus1, 2, QStringLiteral("Д2"));
    // Copy mode keeps the buffer full after each paste, so the same two nodes can be pasted round
    // after round, adding 2 to bus 2 each time.
    fill(*CopyPasteBuffer, TNodesBuffer::ModeCopy, bus1->Children(), {d1, d2});

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const auto outcome = editor.PasteNodes(nullptr, bus2->Children(), nullptr, *CopyPasteBuffer);
        EXPECT_EQ(outcome.information, QString());
        EXPECT_EQ(outcome.error, QString());
        EXPECT_EQ(bus2->Children()->Count(), 2 * round);
        EXPECT_EQ(CopyPasteBuffer->Count(), 2);
    }
    // Each round's copies keep the source addresses 1 and 2, so bus 2 ends up with repeated
    // addresses.
    EXPECT_EQ(addressesOf(*bus2->Children()), (QList<int>{1, 2, 1, 2}));
    EXPECT_EQ(fileName(bus2->Children()->Last()), QStringLiteral("Д2"));
    // The copy gets a file of its own, with the source's name written in it.
    EXPECT_NE(bus2->Children()->Last()->FileName(), d2->FileName());
    EXPECT_EQ(stages(), (QStringList{"Копирование элементов... 2", "Копирование элементов... 2"}));

    // The detector template allows 4 under one bus unit.
    const auto refused = editor.PasteNodes(nullptr, bus2->Children(), nullptr, *CopyPasteBuffer);
    // A third round would make 6 where 4 are allowed. The paste is refused with the limits text,
    // nothing is added, and the buffer keeps its two nodes in copy mode.
    EXPECT_EQ(refused.information, kLimitsExceeded);
    EXPECT_EQ(bus2->Children()->Count(), 4);
    EXPECT_EQ(CopyPasteBuffer->Count(), 2);
    EXPECT_EQ(CopyPasteBuffer->Mode, TNodesBuffer::ModeCopy);
}

TEST_F(StructureEditorTest, PasteCut_MovesBusUnitsWithTheirFilesToAnotherController)
{
    addDetector(bus1, 1, QStringLiteral("Д1"));
    addDetector(bus1, 2, QStringLiteral("Д2"));
    TParentAddrNode *other = addController(QStringLiteral("Другой"), 2);
    const QString oldFolder = QFileInfo(controller->FileName()).absolutePath();
    // Cut of both bus units out of the first controller's list.
    fill(*CopyPasteBuffer, TNodesBuffer::ModeCut, controller->Children(), {bus1, bus2});

    const auto outcome = editor.PasteNodes(nullptr, other->Children(), nullptr, *CopyPasteBuffer);

    EXPECT_EQ(outcome.information, QString());
    EXPECT_EQ(namesOf(*other->Children()), (QStringList{QStringLiteral("Шлейф 1"), QStringLiteral("Шлейф 2")}));
    EXPECT_TRUE(controller->Children()->IsEmpty());
    EXPECT_EQ(bus1->Parent(), other);
    // Four node files now lie beside the other controller's, none stayed behind.
    EXPECT_EQ(filesBeside(other).size(), 5);
    // Only one file stays in the first controller's folder.
    EXPECT_EQ(QDir(oldFolder).entryList(QDir::Files).size(), 1);
    // A cut paste empties the buffer and sets its mode back to empty.
    EXPECT_TRUE(CopyPasteBuffer->IsEmpty());
    EXPECT_EQ(CopyPasteBuffer->Mode, TNodesBuffer::ModeEmpty);
    EXPECT_EQ(m_windows.calls.last(), QStringLiteral("structure rebuild"));
    EXPECT_EQ(stages(), QStringList{"Перемещение элементов... 2"});
}

TEST_F(StructureEditorTest, PasteCut_WithinItsOwnListReordersWithoutLimits)
{
    std::vector<TAddrNode *> outputs;
    for (quint8 address = 11; address <= 14; ++address)
        outputs.push_back(addIOUnit(bus1, address, QString::number(address)));
    // Cuts the first two of four units and pastes them into the same list with no insert node,
    // which moves them to the end: 11, 12, 13, 14 becomes 13, 14, 11, 12. The count does not
    // change.
    fill(*CopyPasteBuffer, TNodesBuffer::ModeCut, bus1->Children(), {outputs[0], outputs[1]});

    const auto outcome = editor.PasteNodes(nullptr, bus1->Children(), nullptr, *CopyPasteBuffer);

    EXPECT_EQ(outcome.information, QString());
    EXPECT_EQ(namesOf(*bus1->Children()), (QStringList{"13", "14", "11", "12"}));
}

TEST_F(StructureEditorTest, PasteCut_IntoATargetNodeInFrontOfAnInsertNode)
{
    TAddrNode *d1 = addDetector(bus1, 1, QStringLiteral("Д1"));
    TAddrNode *first = addDetector(bus2, 5, QStringLiteral("Первый"));
    addDetector(bus2, 6, QStringLiteral("Второй"));
    // The drag manager's buffer is pasted the same way as the copy/paste buffer.
    fill(*DragManager->Buffer, TNodesBuffer::ModeCut, bus1->Children(), {d1});

    // A drop beside bus 2's items inserts at the mark.
    editor.PasteNodes(nullptr, bus2->Children(), first, *DragManager->Buffer);
    EXPECT_EQ(namesOf(*bus2->Children()), (QStringList{"Д1", "Первый", "Второй"}));
    EXPECT_EQ(d1->Parent(), bus2);

    // A drop onto bus 1's item in the controller's list goes into bus 1.
    fill(*DragManager->Buffer, TNodesBuffer::ModeCut, bus2->Children(), {d1});
    // The target is bus1 while the list shown is the controller's. The node goes into the target's
    // own list.
    editor.PasteNodes(bus1, controller->Children(), nullptr, *DragManager->Buffer);
    EXPECT_EQ(namesOf(*bus1->Children()), QStringList{"Д1"});
}

TEST_F(StructureEditorTest, Paste_RefusedAcrossLevelsAndLeavesTheBuffer)
{
    TAddrNode *d1 = addDetector(bus1, 1, QStringLiteral("Д1"));
    TAddrNode *d2 = addDetector(bus2, 1, QStringLiteral("Д2"));
    fill(*CopyPasteBuffer, TNodesBuffer::ModeCut, bus1->Children(), {d1});

    // One refused paste: a trace name, the node dropped onto (or null), the list shown, and the
    // expected information text.
    struct Row
    {
        const char *name;
        TAddrNode *target;
        TAddrNodeContainer *current;
        QString text;
    };
    const Row rows[] = {
        {"onto a detector", d2, bus2->Children(),
         QStringLiteral("Невозможно совершить вставку в компонент \"Д2\" из-за несоответствия уровней иерархии")},
        {"into a controller's list", nullptr, controller->Children(),
         QStringLiteral("Невозможно совершить вставку из-за несоответствия уровней иерархии")},
        {"onto a controller", controller, &m_network,
         QStringLiteral("Невозможно совершить вставку из-за несоответствия уровней иерархии")},
    };
    // No refusal may change the buffer's count or cut mode, or move d1, and none of them opens a
    // progress stage.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(editor.PasteNodes(row.target, row.current, nullptr, *CopyPasteBuffer).information, row.text);
        EXPECT_EQ(CopyPasteBuffer->Count(), 1);
        EXPECT_EQ(CopyPasteBuffer->Mode, TNodesBuffer::ModeCut);
        EXPECT_EQ(d1->Parent(), bus1);
    }
    EXPECT_TRUE(m_progress.stages.empty());

    CopyPasteBuffer->Clear();
    // A cleared buffer gives a paste that reports no change.
    EXPECT_FALSE(editor.PasteNodes(nullptr, bus2->Children(), nullptr, *CopyPasteBuffer).changed);
}

TEST_F(StructureEditorTest, PasteCopy_AFailedCopyIsReported)
{
    TAddrNode *d1 = addDetector(bus1, 1, QStringLiteral("Д1"));
    TAddrNode *d2 = addDetector(bus1, 2, QStringLiteral("Д2"));
    fill(*CopyPasteBuffer, TNodesBuffer::ModeCopy, bus1->Children(), {d1, d2});
    // Removing d1's file makes its copy fail. The paste still copies d2 and names the failed node
    // in the error.
    QFile::remove(d1->FileName());

    const auto outcome = editor.PasteNodes(nullptr, bus2->Children(), nullptr, *CopyPasteBuffer);

    EXPECT_EQ(outcome.error, QStringLiteral("Не удалось скопировать компоненты: \"Д1\""));
    EXPECT_EQ(namesOf(*bus2->Children()), QStringList{"Д2"});
}

TEST_F(StructureEditorTest, CheckPasteLimits_CountsTheBufferAgainstTypeAndClass)
{
    for (quint8 address = 1; address <= 6; ++address)
        addDetector(bus2, address, {}, 2);
    TAddrNode *a = addDetector(bus1, 1, {}, 2);
    TAddrNode *b = addDetector(bus1, 2, {}, 2);
    // Six manual detectors on bus 2 plus the two in the buffer make 8, and the check passes. An IO
    // unit does not change that count. A ninth detector of another detector template in the buffer
    // makes the check fail.
    TNodesBuffer buffer;
    fill(buffer, TNodesBuffer::ModeCopy, bus1->Children(), {a, b});
    EXPECT_TRUE(editor.CheckPasteLimits(buffer, *bus2->Children())); // 8 detectors: the class's limit
    addIOUnit(bus2, 11, {});
    EXPECT_TRUE(editor.CheckPasteLimits(buffer, *bus2->Children()));
    TAddrNode *c = addDetector(bus1, 3, {});
    buffer.Add(c);
    EXPECT_FALSE(editor.CheckPasteLimits(buffer, *bus2->Children())); // 9 detectors
}
