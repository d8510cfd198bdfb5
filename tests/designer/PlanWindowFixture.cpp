/*
 * Drives real plan windows in tests. SetUp builds the properties dialog that every plan window
 * shares, has the main window create plan windows as TfrmPlan with that dialog, and swaps in
 * recording launchers for the node editor and the controller journal. It then builds the same
 * device tree and 600 x 300 plan as the editor test. The helpers open and activate windows, send
 * synthetic mouse, key and drag events to a window's paint box, and read m_plan's positions.
 */
#include "PlanWindowFixture.h"

#include "designer/DragMime.h"
#include "designer/TDragManager.h"
#include "model/TPlan.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

void PlanWindowTest::SetUp()
{
    PlanProject::SetUp();
    m_properties = std::make_unique<TfrmPlanProperties>(m_main.get());
    planora::TfrmMain::ChildWindows windows;
    // This factory runs when the main window opens a plan window itself; it uses m_properties, so
    // the dialog must exist for as long as such windows can be created.
    windows.planWindow = [this](planora::TfrmMain &main, int image, unsigned number) {
        return static_cast<TListedForm *>(new TfrmPlan(main, image, number, *m_properties));
    };
    m_main->setChildWindows(windows);

    auto editorLauncher = std::make_unique<RecordingEditorLauncher>();
    m_editorLauncher = editorLauncher.get();
    // install returns the launcher it replaces, which is kept for TearDown to restore; the raw
    // pointers let tests read what was recorded.
    m_previousEditorLauncher = NodeEditorLauncher::install(std::move(editorLauncher));
    auto journalLauncher = std::make_unique<RecordingJournalLauncher>();
    m_journalLauncher = journalLauncher.get();
    m_previousJournalLauncher = ControllerJournalLauncher::install(std::move(journalLauncher));

    m_controller = controller(QStringLiteral("АСК 1"));
    m_busUnit = busUnit(m_controller, 1, QStringLiteral("БША 1"));
    for (int i = 1; i <= 3; ++i)
        m_detectors.push_back(detector(m_busUnit, quint8(i), QStringLiteral("ИП %1").arg(i)));
    m_plan = addPlan(QStringLiteral("Этаж 1"), 600, 300);
}

void PlanWindowTest::TearDown()
{
    // The previous launchers go back before the base teardown.
    NodeEditorLauncher::install(std::move(m_previousEditorLauncher));
    ControllerJournalLauncher::install(std::move(m_previousJournalLauncher));
    // The plan windows go with the main window; the dialog they share goes first.
    m_properties.reset();
    PlanProject::TearDown();
}

TfrmPlan *PlanWindowTest::openWindow()
{
    // Windows are numbered from 1 by the fixture's counter; each one is shown and made active
    // before it is returned.
    auto *window = new TfrmPlan(*m_main, 26, ++m_planWindows, *m_properties);
    window->show();
    activate(window);
    return window;
}

void PlanWindowTest::activate(TfrmPlan *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
}

void PlanWindowTest::click(TfrmPlan *window, QPoint boxPoint, Qt::MouseButton button)
{
    // A press and a release at the same box point; the global position is mapped from the paint
    // box, and the release reports no buttons held.
    QMouseEvent press(QEvent::MouseButtonPress, boxPoint, window->paintBox()->mapToGlobal(boxPoint), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(window->paintBox(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, boxPoint, window->paintBox()->mapToGlobal(boxPoint), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->paintBox(), &release);
}

void PlanWindowTest::doubleClick(TfrmPlan *window, QPoint boxPoint)
{
    // Follows a full click with a double-click event and a second release, the order in which a
    // real double click arrives.
    click(window, boxPoint);
    QMouseEvent twice(QEvent::MouseButtonDblClick, boxPoint, window->paintBox()->mapToGlobal(boxPoint), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->paintBox(), &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, boxPoint, window->paintBox()->mapToGlobal(boxPoint),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->paintBox(), &release);
}

void PlanWindowTest::mouseMove(TfrmPlan *window, QPoint boxPoint, Qt::MouseButtons buttons)
{
    // A move with no button changing and the given buttons held, so drags can be simulated by
    // passing Qt::LeftButton.
    QMouseEvent move(QEvent::MouseMove, boxPoint, window->paintBox()->mapToGlobal(boxPoint), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(window->paintBox(), &move);
}

void PlanWindowTest::key(TfrmPlan *window, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window, Qt::Key(key), modifiers);
    settle();
}

void PlanWindowTest::dropNodes(TfrmPlan *window, const std::vector<TAddrNode *> &nodes, QPoint boxPoint)
{
    // The drag manager's buffer is cleared and refilled with exactly these nodes before the MIME
    // data is made, so a previous drop leaves nothing behind. The data is freed when the drop
    // returns.
    DragManager->Buffer->Clear();
    for (TAddrNode *node : nodes)
        DragManager->Buffer->Add(node);
    const std::unique_ptr<QMimeData> data(DragMime::forNodes());
    dropAt(window->paintBox(), boxPoint, data.get());
}

bool PlanWindowTest::acceptsDrag(TfrmPlan *window, const QMimeData *data, QPoint boxPoint)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(boxPoint, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->paintBox(), &enter);
    QDragMoveEvent move(boxPoint, actions, data, Qt::LeftButton, Qt::NoModifier);
    // The move starts out ignored, so it counts as accepted only if the paint box's handler
    // accepts it. The leave event then ends the drag without dropping.
    move.ignore();
    QApplication::sendEvent(window->paintBox(), &move);
    QDragLeaveEvent leave;
    QApplication::sendEvent(window->paintBox(), &leave);
    return move.isAccepted();
}

std::vector<QPoint> PlanWindowTest::positions() const
{
    std::vector<QPoint> points;
    for (const TPlanObject *object : *m_plan)
        points.push_back(object->Position);
    return points;
}
