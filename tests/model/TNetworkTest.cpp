/*
 * Tests how TNetwork saves and loads each controller's structure.ini, and how the free functions
 * CopyNodeTree and MoveNodeTree move subtrees of controllers, bus units, detectors and IO units
 * together with their node files in per-controller folders. SaveStructure writes the listing of
 * one controller's subtree. LoadStructure rebuilds a tree from a folder and records in a
 * PartialLoadReport each file it left out or read without an address. The load tests work on
 * copies made by cloneFolder, so a loaded tree can delete its own files on Clear without touching
 * the fixture's tree in m_network. The copy and move tests check both the links (Parent,
 * SiblingList) and the files in each controller folder, including that a failed move leaves both
 * as they were.
 */
#include "ModelFixture.h"
#include "PartialLoadReportPrinter.h"

#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "platform/Paths.h"
#include "support/StoredAddressCases.h"

#include <QDir>
#include <QFile>

namespace {

// Lists the names of a container's nodes in order, so one level of the tree can be compared with
// an expected list.
QStringList names(const TAddrNodeContainer &container)
{
    QStringList result;
    for (const TAddrNode *node : container)
        result << node->Name();
    return result;
}

TAddrNodeContainer &childrenOf(TAddrNode *node)
{
    // The cast assumes the node has children, so callers pass only controllers and bus units; for
    // any other node the result is undefined.
    return *static_cast<TParentAddrNode *>(node)->Children();
}

} // namespace

class TNetworkTest : public ModelTest
{
protected:
    /// A controller with bus unit A (detectors A1, A2) and bus unit B without children.
    TController *buildController(const QString &name = QStringLiteral("К"))
    {
        TController *controller = addController(name);
        TBusUnit *a = addBusUnit(controller, 1, QStringLiteral("A"));
        addBusUnit(controller, 2, QStringLiteral("B"));
        addDetector(a, 1, QStringLiteral("A1"));
        addDetector(a, 2, QStringLiteral("A2"));
        return controller;
    }

    QString structurePath(const TAddrNode *controller) const
    {
        // Each controller keeps its structure.ini in its own folder, beside its node files.
        return folderOf(controller) + QStringLiteral("structure.ini");
    }

    /// A copy of the controller's folder, so that a second tree can load from it and
    /// delete it again without touching the first.
    QString cloneFolder(const TAddrNode *controller, int number)
    {
        const QString name = QStringLiteral("System_clone") + QString::number(number);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(QDir().mkpath(workingFolder() + name));
        for (const QString &file : filesIn(folderOf(controller)))
            EXPECT_TRUE(QFile::copy(folderOf(controller) + file, workingFolder() + name + u'/' + file));
        // The name is relative to the working folder and ends in a backslash, which is the form
        // LoadStructure takes and GetNodeDir returns.
        return name + u'\\';
    }
};

TEST_F(TNetworkTest, SaveStructure_ListsTheSubtreeAndDropsStaleKeys)
{
    TController *controller = buildController();
    EXPECT_EQ(m_network.Name(), QStringLiteral("Сеть"));

    // The argument is the controller's index in m_network, here the only one.
    m_network.SaveStructure(0);
    // A byte comparison, so key order and line endings must match the golden file exactly.
    EXPECT_EQ(readBytes(structurePath(controller)),
              readBytes(QStringLiteral(TEST_DATA_DIR "/model/golden/structure.ini")));

    TAddrNode *a = controller->Children()->Items(0);
    // Removes detector A1 and then bus unit B.
    childrenOf(a).Remove(childrenOf(a).Items(0));
    controller->Children()->Remove(controller->Children()->Items(1));
    m_network.SaveStructure(0);
    // The listing is rewritten, not merged: B's key is gone and the surviving detector is listed
    // under key 1.
    EXPECT_EQ(readText(structurePath(controller)),
              QStringLiteral("[Controller]\r\nController=2026121310002.ini\r\nBus_1=2026121310003.ini\r\n\r\n"
                             "[Bus_1]\r\n1=2026121310006.ini\r\n\r\n"));
}

// The controller index was 8-bit: the 257th controller saved over the first one's file.
TEST_F(TNetworkTest, SaveStructure_ControllerIndexAboveByteRange)
{
    // With 257 controllers, index 256 is beyond the 0 to 255 that fits in one byte.
    for (int i = 0; i < 257; ++i)
        addController(QString::number(i));

    m_network.SaveStructure(256);

    EXPECT_TRUE(QFile::exists(structurePath(m_network.Items(256))));
    // Controller 0's structure.ini was never written, so the save reached only controller 256.
    EXPECT_FALSE(QFile::exists(structurePath(m_network.Items(0))));
}

TEST_F(TNetworkTest, LoadStructure_RebuildsTheTree)
{
    TController *controller = buildController();
    // An IO unit at address 150 under B gives the loader a third kind of node, at level 3.
    addIOUnit(static_cast<TParentAddrNode *>(controller->Children()->Items(1)), 150, QStringLiteral("B1"));
    m_network.SaveStructure(0);
    TNetwork loaded;
    int pumped = 0;
    // The hook counts how often loading hands control back to the event loop; three calls are
    // expected for this tree.
    loaded.setProcessEvents([&] { ++pumped; });

    const QString clone = cloneFolder(controller, 1);
    ASSERT_TRUE(loaded.LoadStructure(clone));

    ASSERT_EQ(loaded.Count(), 1);
    TAddrNode *copy = loaded.Items(0);
    EXPECT_EQ(copy->Name(), QStringLiteral("К"));
    EXPECT_EQ(copy->SiblingList(), &loaded);
    EXPECT_EQ(names(childrenOf(copy)), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(names(childrenOf(childrenOf(copy).Items(0))), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    TAddrNode *unit = childrenOf(childrenOf(copy).Items(1)).Items(0);
    EXPECT_EQ(unit->ClassName(), QStringLiteral("TIOUnit"));
    EXPECT_EQ(unit->Level(), 3);
    EXPECT_EQ(unit->Address(), 150);
    EXPECT_EQ(GetRootNode(unit), copy);
    // The loaded controller's folder is the clone, not the original.
    EXPECT_EQ(copy->GetNodeDir(), clone);
    EXPECT_EQ(pumped, 3);
    // Clear removes the loaded tree's folder, which is why the load uses a clone.
    loaded.Clear();
    EXPECT_FALSE(QDir(workingFolder() + QStringLiteral("System_clone1")).exists());
}

// Loading stopped at the first node it could not make: the rest of a good structure
// was dropped, and nobody learnt which file had failed.
TEST_F(TNetworkTest, LoadStructure_LeavesOutWhatCannotBeMade_LoadsTheRest_AndNamesIt)
{
    TController *controller = buildController();
    m_network.SaveStructure(0);
    const QString structure = structurePath(controller);
    const QString original = readText(structure);
    const QString controllerFile = Paths::fileNamePart(controller->FileName());
    using namespace UnreadReason;
    using Entry = PartialLoadReport::Entry;
    struct Row
    {
        const char *name;
        QString from, to;
        QStringList tree; ///< what loads: bus units, their devices after ":"
        std::vector<std::pair<QString, QString>> unread; ///< file in the folder, reason
    };
    const QString a = QStringLiteral("A:A1,A2"), b = QStringLiteral("B:");
    const QString aFile = QStringLiteral("2026121310003.ini"), a1File = QStringLiteral("2026121310005.ini"),
                  a2File = QStringLiteral("2026121310006.ini");
    // Each row rewrites one line of the saved structure.ini. A listed file that cannot serve
    // leaves its node out, each node listed under that node is reported with kParentMissing, and
    // the other nodes still load.
    const std::vector<Row> rows = {
        {"second bus unit file missing", QStringLiteral("Bus_2=2026121310004.ini"), QStringLiteral("Bus_2=gone.ini"),
         {a}, {{"gone.ini", kMissing}}},
        {"first bus unit file missing: its devices have no place, the second loads",
         QStringLiteral("Bus_1=") + aFile, QStringLiteral("Bus_1=gone.ini"),
         {b}, {{"gone.ini", kMissing}, {a1File, kParentMissing}, {a2File, kParentMissing}}},
        {"name leading out of the folder", QStringLiteral("Bus_1=") + aFile, QStringLiteral("Bus_1=..\\..\\") + aFile,
         {b}, {{"..\\..\\" + aFile, kBadFileName}, {a1File, kParentMissing}, {a2File, kParentMissing}}},
        {"controller file listed as a bus unit", QStringLiteral("Bus_1=") + aFile, QStringLiteral("Bus_1=") + controllerFile,
         {b}, {{controllerFile, kListedTwice}, {a1File, kParentMissing}, {a2File, kParentMissing}}},
        {"detector file listed as a bus unit", QStringLiteral("Bus_1=") + aFile, QStringLiteral("Bus_1=") + a1File,
         {b}, {{a1File, kWrongPlace}, {a1File, kParentMissing}, {a2File, kParentMissing}}},
        // Two nodes over one file: removing one deleted the other's file.
        {"bus unit file listed twice", QStringLiteral("Bus_2=2026121310004.ini"), QStringLiteral("Bus_2=") + aFile,
         {a}, {{aFile, kListedTwice}}},
        {"detector file listed twice", QStringLiteral("2=") + a2File, QStringLiteral("2=") + a1File,
         {QStringLiteral("A:A1"), b}, {{a1File, kListedTwice}}},
        {"controller file missing: nothing has a place", QStringLiteral("Controller=") + controllerFile,
         QStringLiteral("Controller=gone.ini"), {},
         {{"gone.ini", kMissing}, {aFile, kParentMissing}, {a1File, kParentMissing}, {a2File, kParentMissing},
          {"2026121310004.ini", kParentMissing}}},
    };
    int number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString text = original;
        ASSERT_TRUE(text.contains(row.from));
        // The edited text is written with bare line feeds, so the loader must also read files that
        // SaveStructure did not write.
        writeText(structure, text.replace(row.from, row.to).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        TNetwork loaded;
        PartialLoadReport unread;
        // The clone is taken after the edit, so it carries this row's structure.ini.
        const QString folder = cloneFolder(controller, ++number);

        // Any node left out makes the load return false, even though the rest of the tree is
        // built.
        EXPECT_FALSE(loaded.LoadStructure(folder, &unread));

        QStringList tree;
        if (loaded.Count() > 0) {
            EXPECT_EQ(loaded.Count(), 1);
            for (TAddrNode *bus : childrenOf(loaded.Items(0)))
                tree << bus->Name() + u':' + names(childrenOf(bus)).join(u',');
        }
        EXPECT_EQ(tree, row.tree);
        std::vector<Entry> expected;
        for (const auto &[file, reason] : row.unread)
            expected.push_back({folder + file, reason, PartialLoadReport::SaveEffect::NodeLeftOut});
        EXPECT_EQ(unread.entries(), expected);
    }
    writeText(structure, original);
    // The loads worked on clones, so the original folder still holds its six files: structure.ini
    // plus the five node files.
    EXPECT_EQ(filesIn(folderOf(controller)).size(), 6);
}

// A node file whose address does not read loaded quietly as address 44 or 1. The node
// loads as before, and the report names it with its file and what the file holds.
TEST_F(TNetworkTest, LoadStructure_NodeWithoutAddress_LoadsAndIsNamed)
{
    TController *controller = buildController();
    m_network.SaveStructure(0);
    TAddrNode *busA = controller->Children()->Items(0);
    TAddrNode *detector = childrenOf(busA).Items(0);
    int number = 0;
    // Controller, bus unit and detector take turns having each stored-address case written into
    // their file.
    for (TAddrNode *node : {static_cast<TAddrNode *>(controller), busA, detector}) {
        for (const StoredAddressCase &row : storedAddressCases()) {
            SCOPED_TRACE(node->Name().toStdString() + ", " + row.name);
            storeAddressText(node->FileName(), row.text);
            const QString clone = cloneFolder(controller, ++number);
            TNetwork loaded;
            PartialLoadReport unread;

            // An unreadable address does not fail the load; the node loads and only the report
            // names it.
            EXPECT_TRUE(loaded.LoadStructure(clone, &unread));

            ASSERT_EQ(loaded.Count(), 1);
            EXPECT_EQ(names(childrenOf(loaded.Items(0))), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
            EXPECT_EQ(names(childrenOf(childrenOf(loaded.Items(0)).Items(0))),
                      QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
            std::vector<PartialLoadReport::Entry> expected;
            // The report text is the node's name followed either by the stored text in guillemets
            // or by a note that the file holds no address.
            if (!row.address)
                expected.push_back({clone + Paths::fileNamePart(node->FileName()), UnreadReason::kAddressUnread,
                                    PartialLoadReport::SaveEffect::AddressKept,
                                    node->Name() + (row.text ? QStringLiteral(", в файле «") + *row.text + u'»'
                                                             : QStringLiteral(", в файле адреса нет"))});
            EXPECT_EQ(unread.entries(), expected);
        }
        // A readable address is put back before the next node, so only one node's address is
        // unreadable at a time.
        storeAddressText(node->FileName(), QStringLiteral("1"));
    }

    // A value edited by hand may be of any length; the report shows its start.
    storeAddressText(detector->FileName(), QString(40, u'9'));
    PartialLoadReport unread;
    TNetwork loaded;
    EXPECT_TRUE(loaded.LoadStructure(cloneFolder(controller, ++number), &unread));
    ASSERT_EQ(unread.entries().size(), 1u);
    EXPECT_EQ(unread.entries().front().node, QStringLiteral("A1, в файле «") + QString(15, u'9') + QStringLiteral("…»"));
}

TEST_F(TNetworkTest, LoadStructure_FolderThatCannotBeLoaded_IsNamed)
{
    TNetwork loaded;
    PartialLoadReport unread;
    // "..\\" is refused by its name, and System_none has no structure.ini; both are reported as a
    // controller left out, and neither adds one.
    EXPECT_FALSE(loaded.LoadStructure(QStringLiteral("..\\"), &unread));
    EXPECT_FALSE(loaded.LoadStructure(QStringLiteral("System_none\\"), &unread));
    EXPECT_EQ(loaded.Count(), 0);
    using SaveEffect = PartialLoadReport::SaveEffect;
    EXPECT_EQ(unread.entries(),
              (std::vector<PartialLoadReport::Entry>{
                  {QStringLiteral("..\\"), UnreadReason::kBadFolderName, SaveEffect::ControllerLeftOut},
                  {QStringLiteral("System_none\\structure.ini"), UnreadReason::kMissing, SaveEffect::ControllerLeftOut}}));
}

// A project.ini that named one folder for two controllers loaded two controllers over
// the same files.
TEST_F(TNetworkTest, LoadStructure_FolderLoadedAlready_IsNotLoadedAgain)
{
    TController *controller = buildController();
    m_network.SaveStructure(0);
    const QString clone = cloneFolder(controller, 1);
    TNetwork loaded;
    ASSERT_TRUE(loaded.LoadStructure(clone));
    PartialLoadReport unread;

    // The second load of the same folder returns false but adds neither a controller nor a report
    // entry.
    EXPECT_FALSE(loaded.LoadStructure(clone, &unread));

    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_TRUE(unread.isEmpty()) << "its files did load, once";
    // The folder's six files are untouched by the refused second load.
    EXPECT_EQ(filesIn(workingFolder() + QStringLiteral("System_clone1")).size(), 6);
}

TEST_F(TNetworkTest, CopyNodeTree_CopiesNodesAndFiles)
{
    TController *controller = buildController();
    TBusUnit *a = static_cast<TBusUnit *>(controller->Children()->Items(0));
    TBusUnit *b = static_cast<TBusUnit *>(controller->Children()->Items(1));
    const QStringList before = filesIn(folderOf(controller));

    // B has no children and nullptr gives no node to go before, so the copy of A2 becomes B's only
    // child, with one new file beside the others.
    ASSERT_TRUE(CopyNodeTree(a->Children()->Items(1), b->Children(), nullptr));
    EXPECT_EQ(filesIn(folderOf(controller)).size(), before.size() + 1);
    TAddrNode *detectorCopy = b->Children()->Items(0);
    EXPECT_EQ(detectorCopy->Name(), QStringLiteral("A2"));
    EXPECT_EQ(detectorCopy->Parent(), b);
    EXPECT_EQ(detectorCopy->SiblingList(), b->Children());

    // The third argument is the node to insert before, so the copy lands at index 0, ahead of the
    // original, and gets its own folder with as many files.
    ASSERT_TRUE(CopyNodeTree(controller, &m_network, controller));
    ASSERT_EQ(m_network.Count(), 2);
    TAddrNode *copy = m_network.Items(0);
    EXPECT_NE(copy, controller);
    EXPECT_NE(copy->GetNodeDir(), controller->GetNodeDir());
    EXPECT_EQ(filesIn(folderOf(copy)).size(), filesIn(folderOf(controller)).size());
    EXPECT_EQ(names(childrenOf(copy)), names(*controller->Children()));
    EXPECT_EQ(names(childrenOf(childrenOf(copy).Items(1))), QStringList({QStringLiteral("A2")}));
    // The ancestor path of the copied A2 joins the names of its ancestors in the copy with "  -
    // ".
    EXPECT_EQ(childrenOf(childrenOf(copy).Items(0)).Items(1)->GetAncestorsPath(), QStringLiteral("К  -  A"));
}

TEST_F(TNetworkTest, CopyNodeTree_NodeWithoutFile_FailsAndLeavesNothing)
{
    TController *controller = buildController();
    TBusUnit *a = static_cast<TBusUnit *>(controller->Children()->Items(0));
    TBusUnit *b = static_cast<TBusUnit *>(controller->Children()->Items(1));
    // A1's node file is deleted so that copying A1 fails.
    QFile::remove(a->Children()->Items(0)->FileName());
    const QStringList before = filesIn(folderOf(controller));

    EXPECT_FALSE(CopyNodeTree(a->Children()->Items(0), b->Children(), nullptr));
    EXPECT_EQ(b->Children()->Count(), 0);
    // The failed copy adds no node to B and leaves no stray file in the folder.
    EXPECT_EQ(filesIn(folderOf(controller)), before);

    // A failed child leaves its siblings copied and makes the whole copy fail.
    EXPECT_FALSE(CopyNodeTree(a, controller->Children(), nullptr));
    // Copying A adds it as a third child: A1 fails, A2 is copied under it, and the whole call
    // still returns false.
    ASSERT_EQ(controller->Children()->Count(), 3);
    EXPECT_EQ(names(childrenOf(controller->Children()->Items(2))), QStringList({QStringLiteral("A2")}));
}

TEST_F(TNetworkTest, MoveNodeTree_MovesFilesOnlyBetweenControllers)
{
    TController *first = buildController(QStringLiteral("К1"));
    TController *second = buildController(QStringLiteral("К2"));
    TBusUnit *a = static_cast<TBusUnit *>(first->Children()->Items(0));
    TAddrNode *b = first->Children()->Items(1);
    const int firstFiles = filesIn(folderOf(first)).size();
    const int secondFiles = filesIn(folderOf(second)).size();

    // Within one controller only the order changes, B now before A, and no file moves.
    ASSERT_TRUE(MoveNodeTree(b, first->Children(), a)); // within the controller
    EXPECT_EQ(names(*first->Children()), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(filesIn(folderOf(first)).size(), firstFiles);

    // To another controller, A and its two detectors, three files in all, move to the second
    // folder.
    ASSERT_TRUE(MoveNodeTree(a, second->Children(), nullptr));
    EXPECT_EQ(names(*first->Children()), QStringList({QStringLiteral("B")}));
    EXPECT_EQ(names(*second->Children()), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(a->Parent(), second);
    EXPECT_EQ(a->SiblingList(), second->Children());
    EXPECT_EQ(filesIn(folderOf(first)).size(), firstFiles - 3);
    EXPECT_EQ(filesIn(folderOf(second)).size(), secondFiles + 3);
    for (TAddrNode *node : {static_cast<TAddrNode *>(a), a->Children()->Items(0), a->Children()->Items(1)}) {
        EXPECT_EQ(folderOf(node), folderOf(second));
        EXPECT_TRUE(QFile::exists(node->FileName()));
    }
    EXPECT_EQ(a->Children()->Items(0)->Parent(), a);
}

TEST_F(TNetworkTest, MoveNodeTree_NodeAsItsOwnBefore_ChangesOnlyParentAndFolder)
{
    TController *first = buildController(QStringLiteral("К1"));
    TController *second = buildController(QStringLiteral("К2"));
    TBusUnit *a = static_cast<TBusUnit *>(first->Children()->Items(0));
    TAddrNode *detector = a->Children()->Items(0);
    TAddrNode *target = second->Children()->Items(1);

    // With the detector as its own "before" node, it keeps its place in A's list while its parent
    // and folder become those of the target under the second controller.
    ASSERT_TRUE(MoveNodeTree(detector, childrenOf(target).GetNodeList(), detector));

    EXPECT_EQ(a->Children()->Items(0), detector);
    EXPECT_EQ(childrenOf(target).Count(), 0);
    EXPECT_EQ(detector->Parent(), target);
    EXPECT_EQ(folderOf(detector), folderOf(second));
}

// A move relinked the node before moving its file and ignored a failed move: the node
// then sat under one controller with its file in another controller's folder.
TEST_F(TNetworkTest, MoveNodeTree_NameTakenInTarget_TakesANewName)
{
    TController *first = buildController(QStringLiteral("К1"));
    TController *second = buildController(QStringLiteral("К2"));
    TAddrNode *detector = childrenOf(first->Children()->Items(0)).Items(0);
    const QString clash = folderOf(second) + Paths::fileNamePart(detector->FileName());
    // A file with the detector's file name already exists in the second controller's folder.
    writeText(clash, QStringLiteral("[Other]\n"));

    // The move picks a new name, leaves the clashing file alone, and the saved structure lists the
    // new name.
    ASSERT_TRUE(MoveNodeTree(detector, &childrenOf(second->Children()->Items(1)), nullptr));

    EXPECT_EQ(folderOf(detector), folderOf(second));
    EXPECT_NE(detector->FileName(), clash);
    EXPECT_TRUE(QFile::exists(detector->FileName()));
    EXPECT_EQ(readText(clash), QStringLiteral("[Other]\r\n"));
    m_network.SaveStructure(1);
    EXPECT_TRUE(readText(structurePath(second)).contains(Paths::fileNamePart(detector->FileName())));
}

TEST_F(TNetworkTest, MoveNodeTree_NoFreeNameInTarget_LeavesTreeAndFilesAsTheyWere)
{
    TController *first = buildController(QStringLiteral("К1"));
    TController *second = buildController(QStringLiteral("К2"));
    TBusUnit *a = static_cast<TBusUnit *>(first->Children()->Items(0));
    TAddrNode *detector = a->Children()->Items(1);
    // The detector's current name is taken in the target folder, and the stuck clock can yield
    // only one stamp name, which is taken next, so no free name remains.
    writeText(folderOf(second) + Paths::fileNamePart(detector->FileName()), QStringLiteral("[Other]\n"));
    const QDateTime stuck(QDate(2026, 12, 13), QTime(11, 0));
    setTimeStampClock({[stuck] { return stuck; }, [] {}});
    writeText(folderOf(second) + MakeTimeStampName() + QStringLiteral(".ini"), QStringLiteral("[Other]\n"));
    const QStringList firstFiles = filesIn(folderOf(first));

    // The whole move is refused, so A stays under the first controller and the first folder keeps
    // all its files.
    EXPECT_FALSE(MoveNodeTree(a, second->Children(), nullptr));

    EXPECT_EQ(a->Parent(), first);
    EXPECT_EQ(filesIn(folderOf(first)), firstFiles);
    EXPECT_EQ(folderOf(detector), folderOf(first));
}

TEST_F(TNetworkTest, MoveNodeTree_FileMoveFails_LeavesTreeAndFilesAsTheyWere)
{
    TController *first = buildController(QStringLiteral("К1"));
    TController *second = buildController(QStringLiteral("К2"));
    TBusUnit *a = static_cast<TBusUnit *>(first->Children()->Items(0));
    // Deleting A2's file makes the move of A's subtree fail partway.
    QFile::remove(a->Children()->Items(1)->FileName()); // the second detector's file is gone
    const QStringList firstFiles = filesIn(folderOf(first));
    const QStringList secondFiles = filesIn(folderOf(second));

    // After the failure, the files already moved are back: both folders match their lists from
    // before, and A keeps its place at index 0.
    EXPECT_FALSE(MoveNodeTree(a, second->Children(), nullptr));

    EXPECT_EQ(a->Parent(), first);
    EXPECT_EQ(a->SiblingList(), first->Children());
    EXPECT_EQ(first->Children()->Items(0), a);
    EXPECT_EQ(second->Children()->Count(), 2);
    EXPECT_EQ(filesIn(folderOf(first)), firstFiles);
    EXPECT_EQ(filesIn(folderOf(second)), secondFiles);
    EXPECT_EQ(folderOf(a), folderOf(first));
    EXPECT_TRUE(QFile::exists(a->FileName()));
    EXPECT_TRUE(QFile::exists(a->Children()->Items(0)->FileName()));
}

TEST_F(TNetworkTest, MoveAndCopy_RefuseTargetsThatDoNotFit)
{
    TController *controller = buildController();
    TBusUnit *a = static_cast<TBusUnit *>(controller->Children()->Items(0));
    TAddrNode *detector = a->Children()->Items(0);

    // Each call is refused: a detector cannot become a controller, a node cannot move into its own
    // subtree, and a detector cannot sit at bus-unit level.
    EXPECT_FALSE(MoveNodeTree(detector, &m_network, nullptr));        // a detector as a controller
    EXPECT_FALSE(MoveNodeTree(a, a->Children(), nullptr));            // into its own subtree
    EXPECT_FALSE(CopyNodeTree(detector, controller->Children(), nullptr)); // a detector as a bus unit
    EXPECT_EQ(detector->Parent(), a);
    EXPECT_EQ(controller->Children()->Count(), 2);
    EXPECT_EQ(m_network.Count(), 1);
    // GetRootNode returns the controller both for itself and for a detector under it.
    EXPECT_EQ(GetRootNode(controller), controller);
    EXPECT_EQ(GetRootNode(detector), controller);
}
