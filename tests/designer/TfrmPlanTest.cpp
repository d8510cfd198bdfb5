// The plan window driven as the user drives it: plans made, changed and removed,
// devices clicked, dragged, stepped through, nudged, reordered, deleted and
// dropped from a structure list, the balloon, the configurator and the journals.
#include "ModalDialogs.h"
#include "PlanWindowFixture.h"

#include "designer/DragMime.h"
#include "designer/windows/BalloonHint.h"
#include "model/TPlan.h"
#include "model/TPlansList.h"
#include "platform/IniDocument.h"
#include "platform/WinColor.h"
#include "platform/ui/PortMenus.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using C = PlanCommand;

// The info caption expected once no plan is left; it is compared character for character, so any
// change to its markup in the window breaks these checks.
const QString kNoPlans = QStringLiteral("<b><font color='#808080'>Нет графических планов</font></b>");

// Gathers the plans list row texts in row order, so a comparison checks both the plan names and
// their order; with no rows it returns an empty list.
QStringList listTexts(const TfrmPlan *window)
{
    QStringList texts;
    for (int row = 0; row < window->plansList()->count(); ++row)
        texts << window->plansList()->item(row)->text();
    return texts;
}

} // namespace

// One plan with no devices: the plan commands are on and the device commands are off. Remove asks
// first, and a No keeps the plan. A Yes leaves no plan, the no-plans caption and picture, and New
// as the only checked command still on.
TEST_F(PlanWindowTest, Opening_ShowsTheFirstPlanAndRemovingTheOnlyPlanLeavesNoPlans)
{
    TfrmPlan *window = openWindow();
    EXPECT_EQ(listTexts(window), QStringList{QStringLiteral("Этаж 1")});
    EXPECT_EQ(window->CurrentPlan(), m_plan);
    EXPECT_EQ(window->infoCaption(), QStringLiteral("<b><font color='blue' size='+2'>Этаж 1</font></b>"));
    EXPECT_EQ(window->infoPicture(), PlanInfo::Picture::Plan);
    for (C command : {C::Clear, C::Remove, C::Properties})
        EXPECT_TRUE(window->action(command)->isEnabled());
    for (C command : {C::Next, C::Prev, C::OpenEditor, C::DeleteElement})
        EXPECT_FALSE(window->action(command)->isEnabled()) << "the plan has no devices";

    // The answer is queued before the trigger because Remove asks before it removes anything; with
    // No the count stays at 1.
    dialogs().answers = {DialogService::Answer::No};
    window->action(C::Remove)->trigger();
    EXPECT_EQ(m_model->PlansList().Count(), 1) << "answered No";

    dialogs().answers = {DialogService::Answer::Yes};
    window->action(C::Remove)->trigger();
    // One question was shown for each trigger, so back() is the one answered Yes; its caption and
    // text are checked here.
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown.back().caption, QStringLiteral("План"));
    EXPECT_EQ(dialogs().shown.back().text, QStringLiteral("Удалить?"));
    EXPECT_TRUE(m_model->PlansList().IsEmpty());
    EXPECT_EQ(window->plansList()->count(), 0);
    EXPECT_EQ(window->CurrentPlan(), nullptr);
    EXPECT_EQ(window->infoCaption(), kNoPlans);
    EXPECT_EQ(window->infoPicture(), PlanInfo::Picture::NoPlans);
    // Next and Prev go off with Clear, Remove and Properties, since with no plan there is nothing
    // to step through.
    for (C command : {C::Clear, C::Remove, C::Properties, C::Next, C::Prev})
        EXPECT_FALSE(window->action(command)->isEnabled());
    EXPECT_TRUE(window->action(C::New)->isEnabled());
}

// Two detectors at the same point: the one placed second is hit first, so the drawing order
// decides the click. SendToBack reverses that order, and a click beside both clears the selection.
TEST_F(PlanWindowTest, ClickOnOverlappingDevices_SelectsTheUpperOneUntilItIsSentToBack)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    place(m_plan, m_detectors[1], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    // Next is already on because the plan holds devices, even though nothing is selected yet.
    EXPECT_TRUE(window->action(C::Next)->isEnabled());

    click(window, at(window, QPoint(300, 150)));
    ASSERT_NE(window->SelectedElement(), nullptr);
    EXPECT_EQ(window->SelectedElement()->Node, m_detectors[1]);
    EXPECT_TRUE(window->infoCaption().contains(QStringLiteral("ИП 2")));
    EXPECT_EQ(window->infoPicture(), PlanInfo::Picture::Node);
    for (C command : {C::OpenEditor, C::Log, C::BringToFront, C::SendToBack, C::DeleteElement})
        EXPECT_TRUE(window->action(command)->isEnabled());

    // SendToBack puts detector 1 under detector 0, so the same click now hits detector 0.
    window->action(C::SendToBack)->trigger();
    click(window, at(window, QPoint(300, 150)));
    ASSERT_NE(window->SelectedElement(), nullptr);
    EXPECT_EQ(window->SelectedElement()->Node, m_detectors[0]);

    // A click beside every device selects none, and the device commands go off.
    click(window, at(window, QPoint(500, 50)));
    EXPECT_EQ(window->SelectedElement(), nullptr);
    for (C command : {C::OpenEditor, C::Log, C::BringToFront, C::SendToBack, C::DeleteElement})
        EXPECT_FALSE(window->action(command)->isEnabled());
}

// With nothing selected, the first Ctrl+Tab picks the first device in plan order. Later presses go
// forward, and the fourth wraps to device 0. Ctrl+Shift+Backtab from device 0 goes back to the
// last device.
TEST_F(PlanWindowTest, CtrlTab_StepsThroughTheDevicesFromTheFirstAndWraps)
{
    for (int i = 0; i < 3; ++i)
        place(m_plan, m_detectors[std::size_t(i)], QPoint(100 + 100 * i, 150));
    TfrmPlan *window = openWindow();
    // A missing selection is recorded as nullptr, so it shows up in the vector comparison instead
    // of dereferencing null.
    std::vector<const TAddrNode *> stepped;
    for (int i = 0; i < 4; ++i) {
        key(window, Qt::Key_Tab, Qt::ControlModifier);
        stepped.push_back(window->SelectedElement() ? window->SelectedElement()->Node : nullptr);
    }
    // Four steps over three devices: 0, 1, 2, then back to 0.
    EXPECT_EQ(stepped, (std::vector<const TAddrNode *>{m_detectors[0], m_detectors[1], m_detectors[2], m_detectors[0]}));
    key(window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(window->SelectedElement(), nullptr);
    EXPECT_EQ(window->SelectedElement()->Node, m_detectors[2]);
}

// Two windows show the same plan. Dragging in one changes the shared plan position and redraws the
// other window's back buffer.
TEST_F(PlanWindowTest, DraggingWithTheLeftButton_MovesTheDeviceInEveryWindowButNotOffThePicture)
{
    place(m_plan, m_detectors[0], QPoint(10, 150));
    TfrmPlan *other = openWindow();
    TfrmPlan *window = openWindow();
    // copy() takes a deep copy, so the later comparison sees a change even if the buffer is
    // redrawn in place.
    const QImage before = other->backBuffer().copy();

    // Taken by its icon a little right of its point.
    const QPoint start = at(window, QPoint(10, 150)) + QPoint(12, 0);
    // A move without a button, then a click to select, then a left-button move at the same point,
    // so the drag begins where the device was taken. Only the later (40, 20) step moves the
    // device, and both its coordinates grow.
    mouseMove(window, start);
    click(window, start);
    ASSERT_NE(window->SelectedElement(), nullptr);
    mouseMove(window, start, Qt::LeftButton);
    mouseMove(window, start + QPoint(40, 20), Qt::LeftButton);
    const QPoint moved = m_plan->First()->Position;
    EXPECT_GT(moved.x(), 10);
    EXPECT_GT(moved.y(), 150);
    EXPECT_NE(other->backBuffer(), before) << "the other plan window shows the device where it went";

    // A step to the picture's left edge would take X below 0: X stays, Y still moves.
    const CanvasRect &view = window->editor().ViewRect();
    mouseMove(window, QPoint(view.left, start.y() + 50), Qt::LeftButton);
    EXPECT_EQ(m_plan->First()->Position.x(), moved.x());
    EXPECT_GT(m_plan->First()->Position.y(), moved.y());
}

TEST_F(PlanWindowTest, CtrlArrows_NudgeTheDeviceOnePixelNotOffThePicture)
{
    // 599 and 0 are the largest X and the smallest Y that the drop test treats as on the picture,
    // so Ctrl+Right and Ctrl+Up are both refused here.
    place(m_plan, m_detectors[0], QPoint(599, 0));
    TfrmPlan *window = openWindow();
    // Ctrl+Tab selects the only device, because a nudge acts on the selection.
    key(window, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_NE(window->SelectedElement(), nullptr);

    key(window, Qt::Key_Right, Qt::ControlModifier);
    key(window, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(positions(), std::vector<QPoint>{QPoint(599, 0)}) << "at the right and top edges";
    key(window, Qt::Key_Left, Qt::ControlModifier);
    key(window, Qt::Key_Down, Qt::ControlModifier);
    key(window, Qt::Key_Down, Qt::ControlModifier);
    // From (599, 0), one Left and two Downs give X 599 - 1 = 598 and Y 0 + 2 = 2.
    EXPECT_EQ(positions(), std::vector<QPoint>{QPoint(598, 2)});
    key(window, Qt::Key_Left);
    EXPECT_EQ(positions(), std::vector<QPoint>{QPoint(598, 2)}) << "without Ctrl the device stays";
}

// Ctrl+Enter used to start the configurator without the chosen port and to keep
// the node's old values after it.
TEST_F(PlanWindowTest, EnterAndCtrlEnter_OpenTheEditorOnTheChosenPortAndReloadTheNode)
{
    // The editor launcher stub rewrites the node's ini file while it runs. The node's name after
    // each launch therefore shows whether the window read the file back.
    place(m_plan, m_detectors[0], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    // The port is used as given and the rate is chosen from the menu's text. The launch call must
    // carry the name unchanged and the rate as the number 19200.
    window->portMenus()->usePortAsGiven(QStringLiteral("/dev/pts/7"));
    ASSERT_TRUE(window->portMenus()->selectBaudRate(QStringLiteral("19200")));
    int edits = 0;
    // While the editor runs, ParameterValue in section 3001 of the node's file is set to a text
    // numbered by the edit count. Each launch therefore leaves a different name to look for.
    m_editorLauncher->whileRunning = [&edits](TAddrNode *node) {
        Result<IniDocument> read = IniDocument::fromFile(node->FileName());
        // An ASSERT here only returns from the lambda; the failure is still recorded against the
        // test.
        ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
        IniDocument file = std::move(read).value();
        file.writeString(QStringLiteral("3001"), QStringLiteral("ParameterValue"),
                         QStringLiteral("Склад %1").arg(++edits));
        file.saveToFile(node->FileName());
    };
    click(window, at(window, QPoint(300, 150)));

    key(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(m_editorLauncher->calls.size(), 1u);
    EXPECT_EQ(m_editorLauncher->calls[0].node, m_detectors[0]);
    EXPECT_EQ(m_editorLauncher->calls[0].portName, QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(m_editorLauncher->calls[0].baudRate, 19200);
    EXPECT_EQ(m_detectors[0]->Name(), QStringLiteral("Склад 1"));
    EXPECT_TRUE(window->infoCaption().contains(QStringLiteral("Склад 1")));

    // Plain Enter launches again on the same port. No dialog appears because the reload succeeded.
    key(window, Qt::Key_Return);
    ASSERT_EQ(m_editorLauncher->calls.size(), 2u);
    EXPECT_EQ(m_editorLauncher->calls[1].portName, QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(m_detectors[0]->Name(), QStringLiteral("Склад 2"));
    EXPECT_TRUE(dialogs().shown.empty());

    // A node file that cannot be read back: the user is told, the node keeps its values.
    m_editorLauncher->whileRunning = [](TAddrNode *node) { QFile::remove(node->FileName()); };
    // With the node file removed, the read-back fails. The message is shown, and the name stays as
    // the second edit left it.
    key(window, Qt::Key_Return);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, QStringLiteral("Не возможно обновить данные элемента"));
    EXPECT_EQ(m_detectors[0]->Name(), QStringLiteral("Склад 2"));
}

// A double click on an empty spot opens nothing. On a device, the editor opens only after the
// mouse events are done, so the test polls for the call.
TEST_F(PlanWindowTest, DoubleClick_OpensTheEditorOnADeviceButNotOnAnEmptySpot)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    doubleClick(window, at(window, QPoint(500, 50)));
    // A fixed wait proves an absence: past the window's 150 ms delay before the
    // editor opens, no editor has opened.
    QTest::qWait(400);
    EXPECT_TRUE(m_editorLauncher->calls.empty());

    doubleClick(window, at(window, QPoint(300, 150)));
    EXPECT_TRUE(m_editorLauncher->calls.empty()) << "the editor opens once the mouse events are done";
    ASSERT_TRUE(waitFor([this] { return !m_editorLauncher->calls.empty(); }));
    EXPECT_EQ(m_editorLauncher->calls[0].node, m_detectors[0]);
    // No rate was chosen in this test, so the launch carries 115200, the rate the journals test
    // also expects.
    EXPECT_EQ(m_editorLauncher->calls[0].baudRate, 115200);
}

// Shift+Del was both "remove plan" and "delete element"; it deletes the element.
TEST_F(PlanWindowTest, ShiftDelDeletesTheDeviceCtrlShiftDelClearsThePlan)
{
    // Two devices, so that after the selected one is deleted the one left at (100, 100) shows that
    // only the selection went.
    place(m_plan, m_detectors[0], QPoint(100, 100));
    place(m_plan, m_detectors[1], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    click(window, at(window, QPoint(300, 150)));
    dialogs().answers = {DialogService::Answer::Yes};
    key(window, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, QStringLiteral("Удалить?"));
    EXPECT_EQ(m_model->PlansList().Count(), 1) << "the plan stays";
    EXPECT_EQ(positions(), std::vector<QPoint>{QPoint(100, 100)});
    EXPECT_EQ(window->SelectedElement(), nullptr);
    EXPECT_FALSE(window->action(C::DeleteElement)->isEnabled());

    // Remove has no shortcut, so Shift+Del can reach only DeleteElement. DeleteElement also
    // answers Ctrl+Del.
    EXPECT_TRUE(window->action(C::Remove)->shortcut().isEmpty());
    EXPECT_TRUE(window->action(C::DeleteElement)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Delete)));

    dialogs().answers = {DialogService::Answer::Yes};
    // Ctrl+Shift+Del asks a second question and clears the plan's devices, but the plan stays.
    // With no devices left, Next goes off.
    key(window, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs().shown.size(), 2u);
    EXPECT_EQ(dialogs().shown[1].text, QStringLiteral("Очистить?"));
    EXPECT_TRUE(m_plan->IsEmpty());
    EXPECT_EQ(m_model->PlansList().Count(), 1);
    EXPECT_FALSE(window->action(C::Next)->isEnabled());
}

// Both windows select the same device. Deleting it in one window clears the other's selection,
// turns off its DeleteElement, and returns its caption to the plan's own.
TEST_F(PlanWindowTest, DeviceDeletedInOneWindow_IsNoLongerSelectedInTheOther)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    TfrmPlan *other = openWindow();
    click(other, at(other, QPoint(300, 150)));
    TfrmPlan *window = openWindow();
    click(window, at(window, QPoint(300, 150)));
    ASSERT_NE(other->SelectedElement(), nullptr);

    dialogs().answers = {DialogService::Answer::Yes};
    window->action(C::DeleteElement)->trigger();
    EXPECT_TRUE(m_plan->IsEmpty());
    EXPECT_EQ(other->SelectedElement(), nullptr);
    EXPECT_FALSE(other->action(C::DeleteElement)->isEnabled());
    // The same caption markup a plan shows when it opens with nothing selected.
    EXPECT_EQ(other->infoCaption(), QStringLiteral("<b><font color='blue' size='+2'>Этаж 1</font></b>"));
}

// Dropped nodes are appended after the controller in the order dragged, each one right of and
// below the one before. Dropped near the corner, they are held on the picture, and the last one
// sits exactly at (599, 299).
TEST_F(PlanWindowTest, DropOfThreeListNodes_PlacesThemStepByStepOnTopAndKeepsThemOnThePicture)
{
    place(m_plan, m_controller, QPoint(10, 10));
    TfrmPlan *window = openWindow();
    const QPoint point = at(window, QPoint(100, 100));
    // The order 2, 0, 1 shows the plan keeps the drop order, not the detectors' numbering.
    dropNodes(window, {m_detectors[2], m_detectors[0], m_detectors[1]}, point);
    ASSERT_EQ(m_plan->Count(), 4);
    std::vector<const TAddrNode *> nodes;
    for (const TPlanObject *object : *m_plan)
        nodes.push_back(object->Node);
    EXPECT_EQ(nodes, (std::vector<const TAddrNode *>{m_controller, m_detectors[2], m_detectors[0], m_detectors[1]}));
    const std::vector<QPoint> placed = positions();
    // i = 1 and 2 compare the pairs (1, 2) and (2, 3), which are the three dropped devices; the
    // controller at index 0 is skipped.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_GT(placed[i + 1].x(), placed[i].x());
        EXPECT_GT(placed[i + 1].y(), placed[i].y());
    }

    // Dropped near the bottom-right corner, those that would fall off stay on its edge.
    m_plan->Clear();
    const CanvasRect &view = window->editor().ViewRect();
    dropNodes(window, {m_detectors[0], m_detectors[1], m_detectors[2]}, QPoint(view.right - 2, view.bottom - 2));
    ASSERT_EQ(m_plan->Count(), 3);
    for (const QPoint &position : positions()) {
        EXPECT_LE(position.x(), 599);
        EXPECT_LE(position.y(), 299);
    }
    // Each device is placed further right and lower, so the last one dropped is the one pressed
    // onto the corner.
    EXPECT_EQ(positions()[2], QPoint(599, 299));
}

// Over the picture, only structure node data is accepted; a palette template and plain text are
// refused. Points beside the picture, and its bottom-right corner point, are refused too.
TEST_F(PlanWindowTest, DragOver_TakesStructureNodesOnThePictureOnly)
{
    TfrmPlan *window = openWindow();
    const CanvasRect &view = window->editor().ViewRect();
    const std::unique_ptr<QMimeData> nodes(DragMime::forNodes());
    const std::unique_ptr<QMimeData> palette(DragMime::forTemplate(*type(2, QStringLiteral("ИПК"))));
    QMimeData text;
    text.setText(QStringLiteral("ИП 1"));
    const QPoint inside = at(window, QPoint(300, 150));
    EXPECT_TRUE(acceptsDrag(window, nodes.get(), inside));
    EXPECT_FALSE(acceptsDrag(window, palette.get(), inside)) << "a template is no device";
    EXPECT_FALSE(acceptsDrag(window, &text, inside));
    // The picture fills the box's width or its height; beside it is no picture.
    if (view.left > 0) {
        EXPECT_FALSE(acceptsDrag(window, nodes.get(), QPoint(view.left - 1, inside.y())));
    } else {
        // The ASSERT covers the case with no left margin: a top margin must then exist, or there
        // would be no point beside the picture to try.
        ASSERT_GT(view.top, 0);
        EXPECT_FALSE(acceptsDrag(window, nodes.get(), QPoint(inside.x(), view.top - 1)));
    }
    // The point (right, bottom) itself is expected to count as off the picture.
    EXPECT_FALSE(acceptsDrag(window, nodes.get(), QPoint(view.right, view.bottom)));
}

// A plan whose picture did not load was drawn by dividing by its zero size, and its
// devices were then set to (0,0).
TEST_F(PlanWindowTest, PictureThatDoesNotLoad_ShowsWhyAndKeepsEveryDeviceWhereItWas)
{
    // The device is placed before the picture file is deleted, so the window opens on a plan whose
    // picture cannot load.
    place(m_plan, m_detectors[0], QPoint(300, 150));
    ASSERT_TRUE(QFile::remove(Paths::workingFolder() + QStringLiteral("Plans/") + m_plan->Image));
    TfrmPlan *window = openWindow();
    EXPECT_EQ(window->CurrentPlan(), m_plan);
    EXPECT_FALSE(window->editor().hasPicture());
    const QImage &buffer = window->backBuffer();
    ASSERT_FALSE(buffer.isNull());
    // Every second pixel in each direction is compared with the button-face colour. Any other
    // colour counts as drawn text, and both loops stop at the first hit.
    bool textDrawn = false;
    for (int y = 0; y < buffer.height() && !textDrawn; y += 2)
        for (int x = 0; x < buffer.width() && !textDrawn; x += 2)
            textDrawn = buffer.pixelColor(x, y) != WinColor::toQColor(WinColor::clBtnFace);
    EXPECT_TRUE(textDrawn) << "the reason is written where the picture would be";

    // Each action that could move a device is tried in turn: step, nudge, click, drag, a drop of
    // another node, and a resize. Afterwards the plan holds only detector 0, still at (300, 150).
    key(window, Qt::Key_Tab, Qt::ControlModifier);
    key(window, Qt::Key_Right, Qt::ControlModifier);
    click(window, QPoint(buffer.width() / 2, buffer.height() / 2));
    mouseMove(window, QPoint(10, 10), Qt::LeftButton);
    dropNodes(window, {m_detectors[1]}, QPoint(buffer.width() / 2, buffer.height() / 2));
    window->resize(window->width() + 50, window->height() + 30);
    settle();
    EXPECT_EQ(positions(), std::vector<QPoint>{QPoint(300, 150)});
}

// Hovering over the device shows its balloon with the device name as header and its details as
// text. Moving to an empty spot hides it.
TEST_F(PlanWindowTest, MouseOverADevice_ShowsItsBalloonAndOffItHidesIt)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    mouseMove(window, at(window, QPoint(300, 150)));
    ASSERT_TRUE(window->balloon()->isVisible());
    EXPECT_EQ(window->balloon()->header(), QStringLiteral("ИП 1"));
    EXPECT_EQ(window->balloon()->text(), QStringLiteral("Vivor: 1\nРазмещение: АСК 1  -  БША 1"));
    // The balloon tip is the device point mapped through the paint box to screen coordinates.
    EXPECT_EQ(window->balloon()->tip(), window->paintBox()->mapToGlobal(at(window, QPoint(300, 150))));

    mouseMove(window, at(window, QPoint(500, 50)));
    EXPECT_FALSE(window->balloon()->isVisible());
}

// New asks for a picture first. A cancelled choice shows no dialog and adds no plan. A chosen
// picture opens the properties dialog; once it is accepted, the plan is added after the first one,
// selected, and shown at the picture's 400 by 200 size.
TEST_F(PlanWindowTest, NewPlan_AsksForThePictureFirstThenAddsThePlanAndShowsIt)
{
    TfrmPlan *window = openWindow();
    // std::nullopt as the queued file choice means the user picked no file.
    dialogs().openFiles = {std::nullopt};
    window->action(C::New)->trigger();
    EXPECT_EQ(m_model->PlansList().Count(), 1) << "no picture chosen: no dialog, no plan";

    dialogs().openFiles = {pictureFile(400, 200, QStringLiteral("second.bmp"))};
    // The handler is set up before the trigger, so it can check, fill in and accept the dialog
    // while the dialog is open.
    whenShown<TfrmPlanProperties>([](TfrmPlanProperties *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Новый план"));
        EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Новый план"));
        dialog->nameEdit()->setText(QStringLiteral("Этаж 2"));
        dialog->accept();
    });
    window->action(C::New)->trigger();
    ASSERT_EQ(m_model->PlansList().Count(), 2);
    EXPECT_EQ(listTexts(window), (QStringList{QStringLiteral("Этаж 1"), QStringLiteral("Этаж 2")}));
    ASSERT_NE(window->CurrentPlan(), nullptr);
    EXPECT_EQ(window->CurrentPlan()->Name, QStringLiteral("Этаж 2"));
    EXPECT_EQ(window->editor().picture().size(), QSize(400, 200));
}

// A change to the description alone updates the plan and the caption but keeps the other window's
// selection. A new name rebuilds the plans list in every window, which drops that selection but
// keeps the current plan.
TEST_F(PlanWindowTest, Properties_DescriptionOnlyRepaintsANewNameRebuildsEveryPlanWindow)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    TfrmPlan *other = openWindow();
    click(other, at(other, QPoint(300, 150)));
    TfrmPlan *window = openWindow();
    // Each call sets up one handler for the next properties dialog, filling in the given name and
    // description and accepting.
    const auto answer = [](const QString &name, const QString &description) {
        whenShown<TfrmPlanProperties>([name, description](TfrmPlanProperties *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Свойства"));
            dialog->nameEdit()->setText(name);
            dialog->descriptionEdit()->setPlainText(description);
            dialog->accept();
        });
    };

    answer(QStringLiteral("Этаж 1"), QStringLiteral("Север"));
    window->action(C::Properties)->trigger();
    EXPECT_EQ(m_plan->Description, QStringLiteral("Север"));
    EXPECT_NE(other->SelectedElement(), nullptr) << "a repaint keeps the other window's selection";
    // The description follows the name after a line break inside the same bold caption.
    EXPECT_EQ(window->infoCaption(), QStringLiteral("<b><font color='blue' size='+2'>Этаж 1</font><br>Север</b>"));

    answer(QStringLiteral("Подвал"), QStringLiteral("Север"));
    window->action(C::Properties)->trigger();
    EXPECT_EQ(listTexts(other), QStringList{QStringLiteral("Подвал")});
    EXPECT_EQ(other->SelectedElement(), nullptr) << "the rebuilt list shows the plan afresh";
    EXPECT_EQ(other->CurrentPlan(), m_plan);
}

// Ctrl+J with detector 1 selected opens the journals for m_controller, not for the detector
// itself. The call carries the chosen port, auto reading, and the 115200 rate.
TEST_F(PlanWindowTest, Journals_OpenForTheDevicesControllerOnTheChosenPort)
{
    place(m_plan, m_detectors[1], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    window->portMenus()->usePortAsGiven(QStringLiteral("/dev/pts/3"));
    click(window, at(window, QPoint(300, 150)));
    key(window, Qt::Key_J, Qt::ControlModifier);
    ASSERT_EQ(m_journalLauncher->calls.size(), 1u);
    EXPECT_EQ(m_journalLauncher->calls[0].controller, m_controller);
    EXPECT_EQ(m_journalLauncher->calls[0].portName, QStringLiteral("/dev/pts/3"));
    EXPECT_TRUE(m_journalLauncher->calls[0].autoRead);
    EXPECT_EQ(m_journalLauncher->calls[0].baudRate, 115200);
}

TEST_F(PlanWindowTest, Popups_EnableTheirItemsByPlanSelectionAndDevices)
{
    place(m_plan, m_detectors[0], QPoint(300, 150));
    TfrmPlan *window = openWindow();
    const auto enabled = [window](std::initializer_list<C> commands) {
        QList<bool> states;
        for (C command : commands)
            states << window->popupAction(command)->isEnabled();
        return states;
    };
    // Each check calls the popup method first, so the states are read as they are when that menu
    // opens.
    window->pumPlanObjectPopup();
    EXPECT_EQ(enabled({C::OpenEditor, C::Log, C::BringToFront, C::SendToBack, C::DeleteElement, C::Next, C::Prev}),
              (QList<bool>{false, false, false, false, false, true, true}));
    click(window, at(window, QPoint(300, 150)));
    window->pumPlanObjectPopup();
    EXPECT_EQ(enabled({C::OpenEditor, C::Log, C::BringToFront, C::SendToBack, C::DeleteElement, C::Next, C::Prev}),
              (QList<bool>{true, true, true, true, true, true, true}));
    window->pumPlanPopup();
    EXPECT_EQ(enabled({C::New, C::Clear, C::Remove, C::Properties}), (QList<bool>{true, true, true, true}));

    dialogs().answers = {DialogService::Answer::Yes};
    window->action(C::Remove)->trigger();
    window->pumPlanPopup();
    // After the only plan is removed, New is the only plan menu item left on.
    EXPECT_EQ(enabled({C::New, C::Clear, C::Remove, C::Properties}), (QList<bool>{true, false, false, false}));
    window->pumPlanObjectPopup();
    EXPECT_EQ(enabled({C::OpenEditor, C::Log, C::BringToFront, C::SendToBack, C::DeleteElement, C::Next, C::Prev}),
              (QList<bool>(7, false)));
}

// A node drag held over the second plan's name is accepted but switches plans only after a delay.
// A drop on the list places nothing on that plan.
TEST_F(PlanWindowTest, NodesHeldOverAPlanName_OpenThatPlanAfterASecond)
{
    TPlan *second = addPlan(QStringLiteral("Этаж 2"), 400, 400);
    TfrmPlan *window = openWindow();
    ASSERT_EQ(window->CurrentPlan(), m_plan);
    QWidget *viewport = window->plansList()->viewport();
    const QPoint over = window->plansList()->visualItemRect(window->plansList()->item(1)).center();
    // The real cursor is moved over the same row that the synthetic events name as their position.
    QCursor::setPos(viewport->mapToGlobal(over));

    const std::unique_ptr<QMimeData> nodes(DragMime::forNodes());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(over, actions, nodes.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(over, actions, nodes.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(window->CurrentPlan(), m_plan) << "not before the second is over";
    // The switch is polled for, not awaited with a fixed sleep, so the test ends as soon as the
    // plan changes.
    EXPECT_TRUE(waitFor([window, second] { return window->CurrentPlan() == second; }));

    // Dropped on the list, nodes are placed nowhere.
    QDropEvent drop(over, actions, nodes.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(second->IsEmpty());
}

TEST_F(PlanWindowTest, RightClickAndCtrlMenuKey_OpenTheDeviceMenuAtTheDevice)
{
    // Near the left, so that the menu fits on the screen where it is asked to open.
    place(m_plan, m_detectors[0], QPoint(50, 150));
    TfrmPlan *window = openWindow();
    const QPoint device = at(window, QPoint(50, 150));
    click(window, device, Qt::RightButton);
    QMenu *menu = window->planObjectPopup();
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    EXPECT_NE(window->SelectedElement(), nullptr) << "the right click selects first";
    // The menu's position is the device point mapped through the paint box to screen coordinates.
    EXPECT_EQ(menu->pos(), window->paintBox()->mapToGlobal(device));
    EXPECT_TRUE(window->popupAction(C::DeleteElement)->isEnabled());
    menu->hide();

    // Without a selection the menu opens at the picture's top-left corner.
    click(window, at(window, QPoint(500, 50)));
    activate(window);
    key(window, Qt::Key_Menu, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    const CanvasRect &view = window->editor().ViewRect();
    EXPECT_EQ(menu->pos(), window->paintBox()->mapToGlobal(QPoint(view.left, view.top)));
    EXPECT_FALSE(window->popupAction(C::DeleteElement)->isEnabled());
    menu->hide();
}
