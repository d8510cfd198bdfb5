// The plan window's core: fitting the picture, placing, moving, reordering and
// selecting devices, a picture that does not load, and selections that other
// windows take away.
#include "PlanProject.h"

#include "designer/PlanEditor.h"
#include "designer/PlanViewRect.h"
#include "model/TParentAddrNode.h"
#include "model/TPlansList.h"

#include "support/QtPrinters.h"

#include <QFile>

namespace {

// Fixture with one controller, one bus unit under it and three detectors under the bus unit. It
// also holds a 600 x 300 plan and an editor over the model's plan list whose box has the picture's
// size, so the view rect is {0, 0, 600, 300} and view points equal picture points.
class PlanEditorTest : public PlanProject
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the helpers below add to the project and plan list it
        // provides.
        PlanProject::SetUp();
        m_controller = controller(QStringLiteral("АСК 1"));
        m_busUnit = busUnit(m_controller, 1, QStringLiteral("БША 1"));
        for (int i = 1; i <= 3; ++i)
            m_detectors.push_back(detector(m_busUnit, quint8(i), QStringLiteral("ИП %1").arg(i)));
        // Picture and box of one size: view points are picture points.
        m_plan = addPlan(QStringLiteral("Этаж 1"), 600, 300);
        // The editor is built after the plan is in the list and is sized at once; tests that need
        // another box call ComputeViewRect again before show().
        m_editor = std::make_unique<PlanEditor>(m_model->PlansList());
        m_editor->ComputeViewRect(QSize(600, 300));
    }

    void TearDown() override
    {
        // The editor goes before the base teardown, which is the reverse of the order SetUp built
        // things in.
        m_editor.reset();
        PlanProject::TearDown();
    }

    // Tests place their devices first and call this afterwards; a later ComputeViewRect would have
    // to come before it, as the scaled-view test does.
    void show() { editor().ShowPlan(m_plan); }
    PlanEditor &editor() const { return *m_editor; }
    // Reads positions in plan order, which is stacking order: the first object is the bottom one
    // and each later place() or drop lands on top.
    std::vector<QPoint> positions() const
    {
        std::vector<QPoint> points;
        for (const TPlanObject *object : *m_plan)
            points.push_back(object->Position);
        return points;
    }
    // Same order as positions(); an object placed with a null node gives nullptr here.
    std::vector<const TAddrNode *> nodes() const
    {
        std::vector<const TAddrNode *> placed;
        for (const TPlanObject *object : *m_plan)
            placed.push_back(object->Node);
        return placed;
    }

    TParentAddrNode *m_controller = nullptr;
    TParentAddrNode *m_busUnit = nullptr;
    std::vector<TAddrNode *> m_detectors;
    TPlan *m_plan = nullptr;
    std::unique_ptr<PlanEditor> m_editor;
};

} // namespace

// Expected rects are left, top, right, bottom. For example, 1000 x 500 scaled into 600 x 600 by
// 0.6 gives 600 x 300, with top (600 - 300) / 2 = 150 and bottom 450. In the odd row, 500 x 1000
// in 601 x 600 gives width 300, and left (601 - 300) / 2 = 150.5 truncates to 150. An empty
// picture or box gives an empty rect.
TEST(PlanViewRect, PictureKeepsItsProportionsCentredInTheBox)
{
    const struct
    {
        const char *name;
        QSize box, picture;
        CanvasRect view;
    } rows[] = {
        {"wide picture fills the width", {600, 600}, {1000, 500}, {0, 150, 600, 450}},
        {"tall picture fills the height", {600, 600}, {500, 1000}, {150, 0, 450, 600}},
        {"same proportions fill the box", {400, 200}, {200, 100}, {0, 0, 400, 200}},
        {"odd remainder truncates", {601, 600}, {500, 1000}, {150, 0, 450, 600}},
        {"no picture", {600, 600}, {0, 0}, {}},
        {"no box", {0, 0}, {1000, 500}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // SCOPED_TRACE puts the row's name into any failure message.
        EXPECT_EQ(ComputeViewRect(row.box, row.picture), row.view);
    }
}

// The controller is already at (10, 10), so the three drops are appended after it and lie on top.
// They keep the order they are passed in, each 20 pixels down and right of the one before. The
// callback runs once per placed node.
TEST_F(PlanEditorTest, DropOfThreeNodes_PlacesThemStepByStepOnTopInSelectionOrder)
{
    place(m_plan, m_controller, QPoint(10, 10));
    show();
    int steps = 0;
    EXPECT_TRUE(editor().PlaceNodes({m_detectors[2], m_detectors[0], m_detectors[1]}, QPoint(100, 100), [&] { ++steps; }));
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(positions(), (std::vector<QPoint>{{10, 10}, {100, 100}, {120, 120}, {140, 140}}));
    EXPECT_EQ(nodes(), (std::vector<const TAddrNode *>{m_controller, m_detectors[2], m_detectors[0], m_detectors[1]}));
}

// The second and third nodes would land at (610, 305) and (630, 325); each is clamped to the last
// column and row, (599, 299), of the 600 x 300 picture.
TEST_F(PlanEditorTest, DropNearTheEdge_KeepsEveryNodeOnThePicture)
{
    show();
    editor().PlaceNodes({m_detectors[0], m_detectors[1], m_detectors[2]}, QPoint(590, 285), {});
    EXPECT_EQ(positions(), (std::vector<QPoint>{{590, 285}, {599, 299}, {599, 299}}));
}

// At scale 0.5, the drop point (50, 100) maps to ((50 - 0) * 2, (100 - 75) * 2) = (100, 50). The
// second node is stepped 20 view pixels to (70, 120), which maps to (140, 90), so the step is 40
// picture pixels.
TEST_F(PlanEditorTest, DropOnAScaledView_MapsTheDropPointToThePicture)
{
    // 600 x 300 in a 300 x 300 box: the view is 300 x 150 at top 75, half the size.
    editor().ComputeViewRect(QSize(300, 300));
    show();
    EXPECT_EQ(editor().ViewRect(), (CanvasRect{0, 75, 300, 225}));
    editor().PlaceNodes({m_detectors[0], m_detectors[1]}, QPoint(50, 100), {});
    EXPECT_EQ(positions(), (std::vector<QPoint>{{100, 50}, {140, 90}}));
}

// DragElement takes the current point first and the last point second, and moves by their
// difference. Each axis is checked on its own. From (5, 290), a move of (-10, +5) would give X -5,
// so X stays and Y becomes 295. Then (+1, +5) gives (6, 300), where Y equals the height and stays
// 295. The rows run on the same object, so positions carry over.
TEST_F(PlanEditorTest, DragWithTheMouse_MovesOnlyCoordinatesThatStayOnThePicture)
{
    place(m_plan, m_detectors[0], QPoint(5, 290));
    show();
    editor().SelectElement(m_plan->First());
    const struct
    {
        const char *name;
        QPoint last, current, after;
    } steps[] = {
        {"left beyond 0 keeps X, Y moves", {100, 100}, {90, 105}, {5, 295}},
        {"down to the height keeps Y", {100, 100}, {101, 105}, {6, 295}},
        {"to the last column and row", {0, 0}, {593, 4}, {599, 299}},
        {"one more to the right stays", {0, 0}, {1, 0}, {599, 299}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        editor().DragElement(step.current, step.last);
        EXPECT_EQ(m_plan->First()->Position, step.after);
    }
}

// From (599, 0), right and up would leave the picture, so they return false and do not move. Left
// and down succeed, ending at (598, 1).
TEST_F(PlanEditorTest, CtrlArrows_MoveOnePixelButNotOffThePicture)
{
    place(m_plan, m_detectors[0], QPoint(599, 0));
    show();
    editor().SelectElement(m_plan->First());
    EXPECT_FALSE(editor().NudgeElement(1, 0)) << "Ctrl+Right at the last column";
    EXPECT_FALSE(editor().NudgeElement(0, -1)) << "Ctrl+Up at the top";
    EXPECT_TRUE(editor().NudgeElement(-1, 0));
    EXPECT_TRUE(editor().NudgeElement(0, 1));
    EXPECT_EQ(m_plan->First()->Position, QPoint(598, 1));
}

// The two icons both cover (201, 101), and the later-placed detector, which is on top, is the hit.
// SendToBack moves it to the head of the plan, so m_plan->First() is that same detector when it is
// brought to the front again.
TEST_F(PlanEditorTest, OverlappingDevices_ClickFindsTheUpperOneUntilItIsSentToBack)
{
    place(m_plan, m_detectors[0], QPoint(200, 100));
    place(m_plan, m_detectors[1], QPoint(202, 102));
    show();
    TPlanObject *upper = editor().ObjectAt(QPoint(201, 101));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->Node, m_detectors[1]);

    editor().SelectElement(upper);
    EXPECT_TRUE(editor().SendToBack());
    EXPECT_EQ(editor().ObjectAt(QPoint(201, 101))->Node, m_detectors[0]);
    editor().SelectElement(m_plan->First());
    EXPECT_TRUE(editor().BringToFront());
    EXPECT_EQ(editor().ObjectAt(QPoint(201, 101))->Node, m_detectors[1]);
    EXPECT_EQ(editor().ObjectAt(QPoint(400, 250)), nullptr) << "an empty spot";
}

// Item 1 has no node. With nothing selected, Next starts at the first item and Previous starts at
// the last. Both skip item 1 and wrap at the ends.
TEST_F(PlanEditorTest, NextAndPrevious_StartAtTheEndsWrapAroundAndPassDevicesWithoutNode)
{
    place(m_plan, m_detectors[0], QPoint(10, 10));
    place(m_plan, nullptr, QPoint(20, 20));
    place(m_plan, m_detectors[1], QPoint(30, 30));
    show();
    TPlanObject *first = m_plan->Items(0);
    TPlanObject *last = m_plan->Items(2);

    editor().SelectNextElement();
    EXPECT_EQ(editor().SelectedElement(), first);
    editor().SelectNextElement();
    EXPECT_EQ(editor().SelectedElement(), last);
    editor().SelectNextElement();
    EXPECT_EQ(editor().SelectedElement(), first) << "wraps to the first";

    editor().SelectElement(nullptr);
    editor().SelectPrevElement();
    EXPECT_EQ(editor().SelectedElement(), last);
    editor().SelectPrevElement();
    EXPECT_EQ(editor().SelectedElement(), first);
}

// Deleting removes the selected object from the plan and clears the selection; with nothing
// selected it returns false. ClearPlan empties the plan and also drops the selection.
TEST_F(PlanEditorTest, DeleteAndClear_FreeDevicesAndDropTheSelection)
{
    place(m_plan, m_detectors[0], QPoint(10, 10));
    place(m_plan, m_detectors[1], QPoint(30, 30));
    show();
    editor().SelectElement(m_plan->Last());
    EXPECT_TRUE(editor().DeleteElement());
    EXPECT_EQ(nodes(), std::vector<const TAddrNode *>{m_detectors[0]});
    EXPECT_EQ(editor().SelectedElement(), nullptr);
    EXPECT_FALSE(editor().DeleteElement()) << "nothing selected";

    editor().SelectElement(m_plan->First());
    EXPECT_TRUE(editor().ClearPlan());
    EXPECT_TRUE(m_plan->IsEmpty());
    EXPECT_EQ(editor().SelectedElement(), nullptr);
    EXPECT_FALSE(editor().hasElements());
}

// A second editor on the same plan list and plan deletes the object that both editors have
// selected. The first editor must drop its selection, and its selection-based actions must return
// false.
TEST_F(PlanEditorTest, DeviceOrPlanRemovedElsewhere_IsNoLongerHeld)
{
    place(m_plan, m_detectors[0], QPoint(10, 10));
    show();
    PlanEditor other(m_model->PlansList());
    other.ComputeViewRect(QSize(600, 300));
    other.ShowPlan(m_plan);
    editor().SelectElement(m_plan->First());
    other.SelectElement(m_plan->First());

    EXPECT_TRUE(other.DeleteElement());
    EXPECT_EQ(editor().SelectedElement(), nullptr);
    EXPECT_FALSE(editor().BringToFront());
    EXPECT_FALSE(editor().DragElement(QPoint(5, 5), QPoint(0, 0)));

    place(m_plan, m_detectors[1], QPoint(10, 10));
    editor().SelectElement(m_plan->First());
    // The selected object holds a detector under m_busUnit; removing the bus unit's objects must
    // clear that selection as well.
    m_plan->RemoveNodeObjects(m_busUnit);
    EXPECT_EQ(editor().SelectedElement(), nullptr) << "the structure window deleted the bus unit";

    // Once the plan leaves the list, the editor shows no plan; m_plan is nulled so nothing later
    // in the test uses it.
    m_model->PlansList().Remove(m_plan);
    m_plan = nullptr;
    EXPECT_EQ(editor().CurrentPlan(), nullptr);
    EXPECT_FALSE(editor().ClearPlan());
    EXPECT_FALSE(editor().PlaceNodes({m_detectors[2]}, QPoint(10, 10), {}));
}

TEST_F(PlanEditorTest, PictureThatDoesNotLoad_ShowsWhyAndNeitherDrawsNorMovesDevices)
{
    place(m_plan, m_detectors[0], QPoint(100, 100));
    // The plan's picture is found in the working folder's Plans/ under the plan's Image name; it
    // is removed before show() so loading fails.
    ASSERT_TRUE(QFile::remove(Paths::workingFolder() + QStringLiteral("Plans/") + m_plan->Image));
    show();
    EXPECT_FALSE(editor().hasPicture());
    EXPECT_TRUE(editor().pictureError().contains(m_plan->Image)) << editor().pictureError().toStdString();
    EXPECT_EQ(editor().ViewRect(), CanvasRect{});
    EXPECT_EQ(editor().ObjectAt(QPoint(100, 100)), nullptr);
    EXPECT_FALSE(editor().PlaceNodes({m_detectors[1]}, QPoint(100, 100), {}));

    // Selecting still happens, so drag and nudge returning false shows that moves are refused for
    // lack of a picture, not for lack of a selection.
    editor().SelectNextElement();
    EXPECT_FALSE(editor().DragElement(QPoint(50, 50), QPoint(0, 0)));
    EXPECT_FALSE(editor().NudgeElement(1, 0));
    EXPECT_EQ(positions(), std::vector<QPoint>{QPoint(100, 100)});

    QImage buffer(600, 300, QImage::Format_RGB32);
    // With no picture, the whole buffer is painted in the button-face colour.
    editor().Paint(buffer, true);
    EXPECT_EQ(buffer.pixelColor(2, 2), WinColor::toQColor(WinColor::clBtnFace));
}

// A 600 x 300 picture in a 600 x 400 box keeps full width and is centred with top (400 - 300) / 2
// = 50. Pixel (25, 75) maps to picture point (25, 25), which is off the grid lines at multiples of
// 50, so it shows the floor colour.
TEST_F(PlanEditorTest, Paint_PictureInItsViewDevicesOverItAndFocusFramesOnlyWhenActive)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    editor().ComputeViewRect(QSize(600, 400));
    show();
    ASSERT_EQ(editor().ViewRect(), (CanvasRect{0, 50, 600, 350}));
    editor().SelectElement(m_plan->First());

    QImage inactive(600, 400, QImage::Format_RGB32);
    editor().Paint(inactive, false);
    EXPECT_EQ(inactive.pixelColor(300, 20), WinColor::toQColor(WinColor::clBtnFace)) << "above the picture";
    EXPECT_EQ(inactive.pixelColor(25, 75), QColor(250, 248, 240)) << "the picture's floor";
    // The icon rect is taken from the picture size and the current view rect, the same inputs
    // Paint uses.
    const CanvasRect icon = m_plan->First()->GetIconRect(600, 300, editor().ViewRect());
    ASSERT_GT(icon.right - icon.left, 0);
    int drawn = 0;
    for (int y = icon.top; y < icon.bottom; ++y)
        for (int x = icon.left; x < icon.right; ++x)
            drawn += inactive.pixelColor(x, y) != QColor(250, 248, 240) ? 1 : 0;
    EXPECT_GT(drawn, 50) << "the device is drawn over the floor";

    QImage active(600, 400, QImage::Format_RGB32);
    editor().Paint(active, true);
    // Scans a row 4 pixels above the icon, 4 pixels past each side, for any pixel that differs
    // between the active and inactive paints.
    bool framed = false;
    for (int x = icon.left - 4; x < icon.right + 4; ++x)
        framed = framed || active.pixel(x, icon.top - 4) != inactive.pixel(x, icon.top - 4);
    EXPECT_TRUE(framed);
    EXPECT_EQ(active.copy(icon.left, icon.top, icon.right - icon.left, icon.bottom - icon.top),
              inactive.copy(icon.left, icon.top, icon.right - icon.left, icon.bottom - icon.top))
        << "the frames lie around the device";
}
