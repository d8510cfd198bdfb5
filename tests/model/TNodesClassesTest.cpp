/*
 * Tests template loading and lookup in m_classes, which the fixture has already loaded from the
 * templates folder when each test starts. LoadTemplates reads numbered sections into one list per
 * class index. A failed load, from a missing or an unreadable catalogue, returns false and keeps
 * the lists from the earlier load. FindNodeType picks a template by type number, level and address
 * range. CreateNodeFromFile builds a node from a node file only when the named class matches
 * exactly and fits the parent's level.
 */
#include "ModelFixture.h"

#include "platform/IniDocument.h"
#include "support/UnreadableFiles.h"

#include <QFile>

using TNodesClassesTest = ModelTest;

TEST_F(TNodesClassesTest, LoadTemplates_ReadsNumberedSectionsUpToTheFirstGap)
{
    ASSERT_TRUE(m_classes.LoadTemplates()); // a second read replaces the first

    // Counts for class indexes 0 to 3: one template each, except class 2, which holds two detector
    // templates.
    ASSERT_EQ(m_classes.GetClassTypes(0)->Count(), 1);
    ASSERT_EQ(m_classes.GetClassTypes(1)->Count(), 1);
    ASSERT_EQ(m_classes.GetClassTypes(2)->Count(), 2);
    ASSERT_EQ(m_classes.GetClassTypes(3)->Count(), 1);
    const TNodeTypeData *heat = m_classes.GetClassTypes(2)->Items(1);
    EXPECT_EQ(heat->SectionName, QStringLiteral("Detector_Template_2"));
    EXPECT_EQ(heat->ClassName, QStringLiteral("TDetector"));
    EXPECT_EQ(heat->TypeNumber, 2);
    EXPECT_EQ(heat->Level, 3);
    EXPECT_EQ(heat->ClassMaxObjects, 128);
    // MaxAddr 64 is the top of this template's address range, which the FindNodeType rows below
    // probe with addresses 64 and 65.
    EXPECT_EQ(heat->MaxAddr, 64);
    const TNodeTypeData *smoke = m_classes.GetClassTypes(2)->Items(0);
    EXPECT_EQ(smoke->IconIndex, 2);
    EXPECT_TRUE(smoke->AutoAddr);
    const TNodeTypeData *unit = m_classes.GetClassTypes(3)->Items(0);
    // The I/O unit template has an empty Name while both of its sub-names are set.
    EXPECT_EQ(unit->Name, QString());
    EXPECT_EQ(unit->SubName1, QStringLiteral("Входы"));
    EXPECT_EQ(unit->SubName2, QStringLiteral("Блоки Ввода-Вывода"));
    EXPECT_EQ(m_classes.GetClassTypes(1)->Items(0)->MaxSubs, 1);
    EXPECT_EQ(m_classes.GetClassTypes(1)->Items(0)->SubName1, QStringLiteral("Извещатели"));
}

TEST_F(TNodesClassesTest, LoadTemplates_WithoutCatalogue_KeepsTheTemplates)
{
    // Without the catalogue the load fails, and class 2 still holds both templates from the
    // fixture's load.
    ASSERT_TRUE(QFile::remove(templatesFolder() + QStringLiteral("templates.ini")));

    EXPECT_FALSE(m_classes.LoadTemplates());
    EXPECT_EQ(m_classes.GetClassTypes(2)->Count(), 2);
}

// An unreadable catalogue was read as an empty one: the loading succeeded and emptied
// every class, so no device could be added any more.
TEST_F(TNodesClassesTest, LoadTemplates_UnreadableCatalogue_FailsAndKeepsTheTemplates)
{
    // The UnreadableFiles object is active only when this thread can no longer read a mode-000
    // file. Otherwise the check proves nothing and the test is skipped.
    UnreadableFiles::makeUnreadable(templatesFolder() + QStringLiteral("templates.ini"), m_dir.path());
    UnreadableFiles unprivileged;
    if (!unprivileged.active())
        GTEST_SKIP() << "this thread reads files of mode 000 (root without the right to change identity)";

    EXPECT_FALSE(m_classes.LoadTemplates());
    EXPECT_EQ(m_classes.GetClassTypes(2)->Count(), 2);
}

TEST_F(TNodesClassesTest, FindNodeType_LevelTypeNumberAndAddressRange)
{
    // Pointers into the loaded lists serve as expected results, so each row checks which template
    // instance comes back, not just its fields.
    const TNodeTypeData *smoke = m_classes.GetClassTypes(2)->Items(0);
    const TNodeTypeData *heat = m_classes.GetClassTypes(2)->Items(1);
    const TNodeTypeData *unit = m_classes.GetClassTypes(3)->Items(0);
    const TNodeTypeData *bus = m_classes.GetClassTypes(1)->Items(0);
    struct Row
    {
        const char *name;
        quint8 typeNumber, level, address;
        const TNodeTypeData *expected;
    };
    // Address 110 lies in both the detector range and the I/O unit range at level 3, and the
    // detector class comes first. Address 65 is one past heat's MaxAddr of 64.
    const std::vector<Row> rows = {
        {"in both level-3 ranges the class order decides", 1, 3, 110, smoke},
        {"only in the I/O unit range", 1, 3, 150, unit},
        {"the bus unit stands apart by its level", 1, 2, 5, bus},
        {"second detector template", 2, 3, 64, heat},
        {"outside every matching range", 2, 3, 65, nullptr},
        {"no template of that number", 3, 3, 5, nullptr},
        {"no class at that level", 1, 4, 5, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_classes.FindNodeType(row.typeNumber, row.level, row.address), row.expected);
    }
}

TEST_F(TNodesClassesTest, CreateNodeFromFile_ClassNameExactAndFittingItsLevel)
{
    TController *controller = addController({});
    TBusUnit *bus = addBusUnit(controller, 1, {});
    TDetector *detector = addDetector(bus, 3);
    const QString controllerFile = controller->FileName();
    // Writes probe.ini with section [3000sub4], whose ParameterValue gives the class name
    // CreateNodeFromFile reads.
    auto classNamed = [&](const QString &className) {
        const QString path = folderOf(controller) + QStringLiteral("probe.ini");
        writeText(path, QStringLiteral("[3000sub4]\nParameterValue=") + className + u'\n');
        return path;
    };
    // Wrapping each result in unique_ptr frees any node made by mistake, so a failed expectation
    // does not leak it.
    auto make = [](const QString &file, TAddrNode *parent, TAddrNodeContainer *siblings) {
        return std::unique_ptr<TAddrNode>(TNodesClasses::CreateNodeFromFile(file, parent, siblings));
    };

    // Class names must match exactly, so lowercase tcontroller is refused, as are an empty name
    // and a file that does not exist.
    EXPECT_EQ(make(classNamed(QStringLiteral("tcontroller")), nullptr, &m_network), nullptr);
    EXPECT_EQ(make(classNamed(QString()), bus, bus->Children()), nullptr);
    EXPECT_EQ(make(folderOf(controller) + QStringLiteral("missing.ini"), bus, bus->Children()), nullptr);
    // A controller's file listed under a bus unit would make a node whose deletion takes
    // the controller's whole folder.
    EXPECT_EQ(make(controllerFile, controller, controller->Children()), nullptr);
    // A detector file under a controller and a bus unit file at network level are refused because
    // the class does not fit the parent's level.
    EXPECT_EQ(make(detector->FileName(), controller, controller->Children()), nullptr);
    EXPECT_EQ(make(bus->FileName(), nullptr, &m_network), nullptr);
    // None of the refused calls removed the controller's file.
    EXPECT_TRUE(QFile::exists(controllerFile));

    // A TIOUnit named in the probe fits under the bus unit, and the new node gets level 3 with the
    // bus as parent.
    auto *copy = TNodesClasses::CreateNodeFromFile(classNamed(QStringLiteral("TIOUnit")), bus, bus->Children());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TIOUnit"));
    EXPECT_EQ(copy->Level(), 3);
    EXPECT_EQ(copy->Parent(), bus);
    // The copy is added to the bus's children and so joins the tree, which is why it is not
    // wrapped like the refused results.
    bus->Children()->Add(copy);
}

TEST_F(TNodesClassesTest, CreateNode_UnknownClass_GivesNull)
{
    // A copy of a real template with only ClassName changed isolates the class-name lookup.
    TNodeTypeData type = *m_classes.GetClassTypes(2)->Items(0);
    type.ClassName = QStringLiteral("TRelay");

    // An unknown class makes CreateNode return nullptr instead of a node.
    EXPECT_EQ(type.CreateNode(1, nullptr, {}, &m_network), nullptr);
}
