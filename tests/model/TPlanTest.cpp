/*
 * Tests TPlan: loading a plan file into TPlanObjects tied to network nodes, saving it back,
 * drawing and hit-testing in z-order, and the files a plan owns. TPlan::Create copies a picture
 * into the plans folder under a new time-stamp name and writes a plan file. Freeing the plan
 * deletes both, so tests that load a plan they must keep clear Image and PlanFile first.
 * CreateFromFile refuses names that leave the plans folder and files it cannot read, while a
 * missing file gives an empty plan.
 */
#include "model/TPlan.h"

#include "PlanFixture.h"
#include "platform/SystemError.h"
#include "support/UnreadableFiles.h"

#include <QPainter>

namespace {

// Reads a plan file from the test data folder; a failed open is reported, and the test goes on
// with empty bytes.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/planfile/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

/// A node whose drawing always fails, as a node with a broken picture would.
class FailingNode : public TAddrNode
{
public:
    // Built from the given file with no parent and no siblings; its Draw always throws
    // SystemError, so the tests can check how the plan copes.
    explicit FailingNode(const QString &fileName) { initFromFile(fileName, nullptr, nullptr); }
    void Draw(Canvas &, const QImage &, const ImageList *, bool, const CanvasRect &) override
    {
        throw SystemError(QStringLiteral("broken picture"));
    }
    bool HasState(const QString &) const override { return false; }
    QString GetStateText() const override { return {}; }
    QString ClassName() const override { return QStringLiteral("TDetector"); }
};

} // namespace

class TPlanTest : public PlanFixture
{
protected:
    // Gives nullptr when CreateFromFile refuses the file.
    std::unique_ptr<TPlan> load(const QString &planFile) { return std::unique_ptr<TPlan>(TPlan::CreateFromFile(planFile, network.get())); }

    std::unique_ptr<TPlan> emptyPlan(const QString &planFile = QStringLiteral("plan.ini"))
    {
        // A plan with a name and no objects.
        writeFile(plans() + planFile, "[Plan]\r\nName=p\r\n");
        return load(planFile);
    }

    // Writes a source picture outside the plans folder and returns its full path, the form Create
    // and SetImage take.
    QString picture(const QString &name, const QByteArray &content = "picture")
    {
        writeFile(programFolder() + name, content);
        return programFolder() + name;
    }

    static const CanvasRect kView;
};

// The view shows the 1000 x 1000 picture at half size.
const CanvasRect TPlanTest::kView{0, 0, 500, 500};

TEST_F(TPlanTest, PlanFile_RoundTripsByteForByte)
{
    const QByteArray original = fixture("three-devices.ini");
    // The round trip needs exact bytes, so object order, the negative X and the quoted description
    // must all survive load and Save.
    writeFile(plans() + "2024.ini", original);
    auto plan = load("2024.ini");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Name, QStringLiteral("Этаж 1"));
    EXPECT_EQ(plan->Description, QStringLiteral("Корпус \"Б\", вход с улицы"));
    ASSERT_EQ(plan->Count(), 3);
    EXPECT_EQ(plan->Items(0)->Node, d1);
    EXPECT_EQ(plan->Items(1)->Node, b2);
    EXPECT_EQ(plan->Items(2)->Node, c1);
    EXPECT_EQ(plan->Items(2)->Position, QPoint(-5, 3));

    // Removing the file first ensures the compared bytes come from Save alone.
    QFile::remove(plans() + "2024.ini");
    plan->Save();
    EXPECT_EQ(readFile(plans() + "2024.ini"), original);
}

TEST_F(TPlanTest, NodeLookup_ExactFolderThenControllerBusUnitsAndDevices)
{
    struct Row
    {
        const char *name;
        const char *nodeDir;
        const char *nodeFile;
        TAddrNode *expected;
    };
    // NodeDir and NodeFile are compared as exact strings: the trailing backslash and the letter
    // case must match, and a device is found only under its own controller's folder.
    const Row rows[] = {
        {"controller", "System_2\\", "200.ini", c2},
        {"bus unit", "System_1\\", "110.ini", b1},
        {"device of the second controller", "System_2\\", "211.ini", d3},
        {"device of another controller's folder", "System_2\\", "112.ini", nullptr},
        {"folder without its backslash", "System_1", "111.ini", nullptr},
        {"folder in other letter case", "system_1\\", "111.ini", nullptr},
        {"file name in other letter case", "System_1\\", "111.INI", nullptr},
        {"no such file", "System_1\\", "999.ini", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(plans() + "p.ini", QStringLiteral("[Object_1]\r\nNodeDir=%1\r\nNodeFile=%2\r\n")
                                         .arg(QLatin1String(row.nodeDir), QLatin1String(row.nodeFile))
                                         .toLatin1());
        auto plan = load("p.ini");
        ASSERT_EQ(plan->Count(), 1);
        EXPECT_EQ(plan->Items(0)->Node, row.expected);
        // Clearing Image as well keeps the freed plan from deleting any picture file.
        plan->Image.clear();
        plan->PlanFile.clear(); // keep p.ini for the next row
    }
}

TEST_F(TPlanTest, ObjectWithoutNode_StaysButIsNeitherHitNorDrawnNorSaved)
{
    // Object_1 names a folder no node has, so it loads with a null Node; Object_2 is d1.
    writeFile(plans() + "p.ini", "[Object_1]\r\nX=100\r\nY=100\r\nNodeDir=System_9\\\r\nNodeFile=1.ini\r\n"
                                 "[Object_2]\r\nX=300\r\nY=300\r\nNodeDir=System_1\\\r\nNodeFile=111.ini\r\n");
    auto plan = load("p.ini");
    ASSERT_EQ(plan->Count(), 2);
    EXPECT_EQ(plan->Items(0)->Node, nullptr);
    // View point (50, 50) is the null object's picture point (100, 100) at half size.
    EXPECT_EQ(plan->GetObjectAt({50, 50}, 1000, 1000, kView), nullptr);

    QImage surface(500, 500, QImage::Format_ARGB32);
    surface.fill(qRgb(0, 0, 255));
    Canvas canvas(&surface);
    plan->Draw(canvas, 1000, 1000, kView, false);
    EXPECT_EQ(surface.pixel(50 - 16 + 1, 50 - 16 + 1), qRgb(0, 0, 255)); // nothing at the lost device
    EXPECT_EQ(surface.pixel(150 - 16 + 1, 150 - 16 + 1), qRgb(200, 0, 0)); // the other one's red dot

    // Save writes only objects that have a node, so reloading gives one object.
    plan->Save();
    auto again = load("p.ini");
    ASSERT_EQ(again->Count(), 1);
    EXPECT_EQ(again->Items(0)->Node, d1);
    again->PlanFile.clear();
}

TEST_F(TPlanTest, Draw_ADeviceThatFailsToDrawCostsOnlyItself)
{
    auto plan = emptyPlan();
    // The failing node's Draw throws, and d1, added after it, must still be drawn.
    FailingNode failing(nodeFile("System_1", "190.ini"));
    plan->Add(new TPlanObject(&failing, {100, 100}));
    plan->Add(new TPlanObject(d1, {300, 300}));
    QImage surface(500, 500, QImage::Format_ARGB32);
    surface.fill(qRgb(0, 0, 255));
    Canvas canvas(&surface);
    plan->Draw(canvas, 1000, 1000, kView, false);
    EXPECT_EQ(surface.pixel(150 - 16 + 1, 150 - 16 + 1), qRgb(200, 0, 0));
    // plan was declared before failing, so failing is destroyed first; emptying the plan here
    // leaves no object referring to it by then.
    plan->Clear();
}

TEST_F(TPlanTest, GetObjectAt_TopmostFirstAndReorderingChangesIt)
{
    auto plan = emptyPlan();
    // Objects added later lie on top, and GetObjectAt returns the topmost object that holds the
    // point.
    auto *lower = new TPlanObject(d1, {200, 200});
    auto *upper = new TPlanObject(d2, {210, 210});
    plan->Add(lower);
    plan->Add(upper);
    // Both rectangles hold view point (100, 100); upper's runs from (89, 89) to (122, 121).
    EXPECT_EQ(plan->GetObjectAt({100, 100}, 1000, 1000, kView), upper);
    EXPECT_EQ(plan->GetObjectAt({121, 120}, 1000, 1000, kView), upper);
    EXPECT_EQ(plan->GetObjectAt({122, 100}, 1000, 1000, kView), nullptr); // right edge lies outside
    EXPECT_EQ(plan->GetObjectAt({100, 121}, 1000, 1000, kView), nullptr); // bottom edge too

    // SendToBack makes upper the first object, so the hit at (100, 100) finds lower; BringToFront
    // undoes this without changing the count.
    plan->SendToBack(upper);
    EXPECT_EQ(plan->GetObjectAt({100, 100}, 1000, 1000, kView), lower);
    EXPECT_EQ(plan->First(), upper);
    plan->BringToFront(upper);
    EXPECT_EQ(plan->GetObjectAt({100, 100}, 1000, 1000, kView), upper);
    EXPECT_EQ(plan->Count(), 2);

    // Reordering takes an object out without freeing it: both are still usable.
    EXPECT_EQ(upper->Node, d2);
    EXPECT_EQ(lower->Node, d1);
}

TEST_F(TPlanTest, SaveAfterRemoval_LeavesNoStaleSection)
{
    auto plan = emptyPlan();
    plan->Add(new TPlanObject(d1, {1, 1}));
    plan->Add(new TPlanObject(d2, {2, 2}));
    plan->Add(new TPlanObject(d3, {3, 3}));
    // The first Save writes Object_1 to Object_3. After the middle object is removed, the second
    // Save must leave no Object_3 section in the file.
    plan->Save();
    plan->Remove(plan->Items(1));
    plan->Save();
    EXPECT_FALSE(readFile(plans() + "plan.ini").contains("Object_3"));

    // Reloading gives the remaining objects in order, d1 then d3.
    auto again = load("plan.ini");
    ASSERT_EQ(again->Count(), 2);
    EXPECT_EQ(again->Items(0)->Node, d1);
    EXPECT_EQ(again->Items(1)->Node, d3);
    again->PlanFile.clear();
}

TEST_F(TPlanTest, RemoveNodeObjects_TakesTheWholeSubtreeAndKeepsTheOrder)
{
    auto plan = emptyPlan();
    // The null entry shows that an object without a node survives these removals.
    for (TAddrNode *node : std::initializer_list<TAddrNode *>{d3, d1, c1, nullptr, b1, b2, d2})
        plan->Add(new TPlanObject(node, {0, 0}));
    // Removing b1 takes b1 and the objects of nodes under it, here d1 and d2, and keeps the rest
    // in their original order.
    plan->RemoveNodeObjects(b1);
    std::vector<TAddrNode *> left;
    for (TPlanObject *object : *plan)
        left.push_back(object->Node);
    EXPECT_EQ(left, (std::vector<TAddrNode *>{d3, c1, nullptr, b2}));

    // Removing c2 takes d3 and b2, which lie under it, and leaves c1 and the null entry.
    plan->RemoveNodeObjects(c2);
    left.clear();
    for (TPlanObject *object : *plan)
        left.push_back(object->Node);
    EXPECT_EQ(left, (std::vector<TAddrNode *>{c1, nullptr}));
}

TEST_F(TPlanTest, Create_CopiesThePictureAndWritesThePlanFile)
{
    // The copied picture keeps the source's extension .JPG with its case, and its stem differs
    // from the plan file's.
    std::unique_ptr<TPlan> plan(TPlan::Create("Этаж 2", picture("floor.JPG", "jpeg bytes"), "desc"));
    EXPECT_TRUE(plan->Image.endsWith(".JPG"));
    EXPECT_TRUE(plan->PlanFile.endsWith(".ini"));
    EXPECT_NE(plan->Image.chopped(4), plan->PlanFile.chopped(4));
    EXPECT_EQ(readFile(plans() + plan->Image), "jpeg bytes");
    EXPECT_EQ(entries(plans()), (QStringList{plan->Image, plan->PlanFile}));

    auto again = load(plan->PlanFile);
    EXPECT_EQ(again->Name, QStringLiteral("Этаж 2"));
    EXPECT_EQ(again->Image, plan->Image);
    EXPECT_EQ(again->Description, "desc");
    // again names the same two files as plan, so its names are cleared and only plan's freeing
    // deletes them.
    again->Image.clear();
    again->PlanFile.clear();

    // Freeing the plan deletes both files.
    plan.reset();
    EXPECT_TRUE(entries(plans()).isEmpty());
}

TEST_F(TPlanTest, Create_FailingCopyThrowsAndLeavesNothing)
{
    // A source that cannot be copied throws SystemError and leaves the plans folder empty.
    EXPECT_THROW(TPlan::Create("p", programFolder() + "missing.jpg", ""), SystemError);
    EXPECT_TRUE(entries(plans()).isEmpty());

    // Every stamp taken: the retries end.
    setTimeStampClock({[] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0)); }, [] {}});
    // With the clock fixed, every stamp name is the same, so one file with that name blocks every
    // retry; the second callback does nothing.
    const QString taken = MakeTimeStampName() + ".jpg";
    writeFile(plans() + taken, "someone else's");
    EXPECT_THROW(TPlan::Create("p", picture("floor.jpg"), ""), SystemError);
    // Create throws, and the blocking file stays untouched and alone in the folder.
    EXPECT_EQ(entries(plans()), QStringList{taken});
}

TEST_F(TPlanTest, SetImage_CopiesFirstThenPullsDevicesOntoTheNewEdges)
{
    std::unique_ptr<TPlan> plan(TPlan::Create("p", picture("big.png", "big"), ""));
    const QString oldImage = plan->Image;
    plan->Add(new TPlanObject(d1, {900, 50}));
    plan->Add(new TPlanObject(d2, {50, 700}));
    plan->Add(new TPlanObject(d3, {400, 300}));

    // Afterwards positions are clamped to x at most 400 and y at most 300: (900, 50) becomes (400,
    // 50) and (50, 700) becomes (50, 300). The old picture's file is gone.
    plan->SetImage(picture("small.bmp", "small"), 300, 400);
    EXPECT_TRUE(plan->Image.endsWith(".bmp"));
    EXPECT_EQ(readFile(plans() + plan->Image), "small");
    EXPECT_FALSE(QFile::exists(plans() + oldImage));
    EXPECT_EQ(plan->Items(0)->Position, QPoint(400, 50));
    EXPECT_EQ(plan->Items(1)->Position, QPoint(50, 300));
    EXPECT_EQ(plan->Items(2)->Position, QPoint(400, 300)); // on the edge already

    // A picture that failed to load has no size: nobody moves.
    plan->SetImage(picture("broken.jpg", "?"), 0, 0);
    EXPECT_EQ(plan->Items(0)->Position, QPoint(400, 50));

    // A copy that fails keeps the picture in place.
    const QString current = plan->Image;
    EXPECT_THROW(plan->SetImage(programFolder() + "missing.jpg", 10, 10), SystemError);
    // Image, its file and the positions all stay as they were after the previous call.
    EXPECT_EQ(plan->Image, current);
    EXPECT_EQ(readFile(plans() + current), "?");
    EXPECT_EQ(plan->Items(0)->Position, QPoint(400, 50));
}

// A plan file that cannot be read was loaded as an empty plan, which the next project
// save wrote over it.
TEST_F(TPlanTest, UnreadablePlanFile_IsNotLoaded)
{
    writeFile(plans() + "p.ini", "[Plan]\r\nName=Этаж\r\n");
    UnreadableFiles::makeUnreadable(plans() + "p.ini", m_dir.path());
    UnreadableFiles unprivileged;
    if (!unprivileged.active())
        GTEST_SKIP() << "this thread reads files of mode 000 (root without the right to change identity)";

    // An unreadable file gives nullptr, so no empty plan stands in for it.
    EXPECT_EQ(load("p.ini"), nullptr);
    EXPECT_NE(load("missing.ini"), nullptr); // a missing file is an empty plan
}

TEST_F(TPlanTest, NamesThatLeaveThePlansFolder_AreRefused)
{
    writeFile(programFolder() + "victim.jpg", "keep me");
    writeFile(Paths::workingFolder() + "evil.ini", "[Plan]\r\nName=evil\r\n");
    // Plan names with a parent reference, either separator, a drive prefix, or no name at all give
    // nullptr.
    for (const char *name : {"../evil.ini", "..", "sub/p.ini", "sub\\p.ini", "C:p.ini", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TPlan::CreateFromFile(QString::fromLatin1(name), network.get()), nullptr);
    }

    // Image entries that lead out of the plans folder load as an empty Image, so neither SetImage
    // nor freeing the plan deletes anything outside it.
    for (const char *image : {"../../victim.jpg", "..\\..\\victim.jpg", "/etc/passwd", "C:victim.jpg", ".."}) {
        SCOPED_TRACE(image);
        writeFile(plans() + "p.ini", QByteArray("[Plan]\r\nImage=") + image + "\r\n");
        std::unique_ptr<TPlan> plan(TPlan::CreateFromFile("p.ini", network.get()));
        ASSERT_TRUE(plan);
        EXPECT_TRUE(plan->Image.isEmpty());
        plan->SetImage(picture("new.jpg"), 10, 10);
        plan.reset();
    }
    // The files outside stay intact and the plans folder ends empty, since each freed plan deleted
    // its own plan file and copied picture.
    EXPECT_EQ(readFile(programFolder() + "victim.jpg"), "keep me");
    EXPECT_EQ(readFile(Paths::workingFolder() + "evil.ini"), "[Plan]\r\nName=evil\r\n");
    EXPECT_TRUE(entries(plans()).isEmpty());
}
