// The designer's windows on a desktop with a window manager: where each dialog and
// secondary window opens, frame and title bar included, and which window is active
// once a dialog opened from a structure window has closed.
#include "ModalDialogs.h"
#include "RecordingChildRunner.h"
#include "StructureWindowFixture.h"

#include "designer/windows/TfrmAddNode.h"
#include "designer/windows/TfrmChangeAddress.h"
#include "designer/windows/TfrmGroup.h"
#include "designer/windows/TfrmGroupRename.h"
#include "designer/windows/TfrmNewPassword.h"
#include "designer/windows/TfrmProgress.h"
#include "platform/ui/WidgetDialogService.h"

#include "support/DesktopChecks.h"
#include "support/DesktopSession.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {

/// Where a dialog stood while it was open.
struct Seen
{
    bool framed = false;
    bool focused = false; ///< the keyboard went to it
    bool wholly = false;
    bool centred = false; ///< on the screen; looked at only where asked
    QRect frame;
};

/// "x,y wxh"
std::string shown(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

std::ostream &operator<<(std::ostream &out, const Seen &seen)
{
    return out << "frame " << shown(seen.frame) << (seen.framed ? "" : " (never framed)");
}

enum class Expect { Anywhere, CentredOnScreen };

/// Waits until the window is framed, has the keys, stands wholly on the screen (and
/// centred on it, where expected), and notes where it stands.
Seen look(QWidget &window, Expect expect = Expect::CentredOnScreen)
{
    Seen seen;
    seen.framed = DesktopChecks::waitForFramed(window);
    seen.focused = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); },
                                   kGenerousWaitMs);
    const QPoint centre = DesktopChecks::availableArea(window).center();
    seen.centred = expect == Expect::CentredOnScreen && QTest::qWaitFor(
        [&] { return DesktopChecks::offCentre(window, centre).manhattanLength() <= 2; }, kGenerousWaitMs);
    seen.wholly = QTest::qWaitFor([&] { return DesktopChecks::isWhollyOnScreen(window); }, kGenerousWaitMs);
    seen.frame = DesktopChecks::frameOf(window);
    return seen;
}

/// The program's own boxes for the test's life, instead of the recording service.
class RealBoxes
{
public:
    RealBoxes() : m_previous(DialogService::install(std::make_unique<WidgetDialogService>())) {}
    ~RealBoxes() { DialogService::install(std::move(m_previous)); }

private:
    std::unique_ptr<DialogService> m_previous;
};

} // namespace

class DesignerDesktopTest : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        REQUIRE_DESKTOP_SESSION();
        StructureWindowTest::SetUp();
        // The main window is the strip across the top of the screen, as in the program.
        m_main->show();
        ASSERT_TRUE(DesktopChecks::waitForFramed(*m_main));
    }

    /// A structure window listing a bus unit's two detectors, active, the first selected.
    TfrmStructure *windowWithDetectors()
    {
        TParentAddrNode *controller = addController(1);
        m_busUnit = addBusUnit(controller, 1);
        m_detectors = {addDetector(m_busUnit, 1), addDetector(m_busUnit, 2)};
        TfrmStructure *window = openWindow();
        EXPECT_TRUE(DesktopChecks::waitForFramed(*window));
        focus(window, m_busUnit->Children());
        select(window, {m_detectors.front()});
        activate(*window);
        return window;
    }

    static void activate(QWidget &window)
    {
        window.activateWindow();
        EXPECT_TRUE(DesktopChecks::waitForActive(window));
    }

    TParentAddrNode *m_busUnit = nullptr;
    std::vector<TAddrNode *> m_detectors;
};

// The structure commands' dialogs used to open centred over the main window, the
// strip at the top of the screen, with their title bars above the screen's edge;
// and when they closed the strip was active, so the structure window's keys did nothing.
TEST_F(DesignerDesktopTest, StructureDialogs_OpenCentredOnTheScreenAndGiveTheWindowBack)
{
    TfrmStructure *window = windowWithDetectors();
    struct Command
    {
        const char *name;
        std::function<void()> give;
    };
    const Command commands[] = {
        {"Ctrl+G: Назначить зону",
         [&] { QTest::keyClick(window->listView(), Qt::Key_G, Qt::ControlModifier); }},
        {"Ctrl+D: Изменить адрес",
         [&] { QTest::keyClick(window->listView(), Qt::Key_D, Qt::ControlModifier); }},
        {"F2 on two nodes: Групповое переименование",
         [&] {
             select(window, m_detectors);
             QTest::keyClick(window->listView(), Qt::Key_F2);
         }},
        {"a component dropped: Добавить компонент",
         [&] { window->AddNodes(type(2, QStringLiteral("ИПД")), m_busUnit->Children(), nullptr); }},
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        select(window, {m_detectors.front()});
        activate(*window);
        std::optional<Seen> seen;
        whenShown<QDialog>([&seen](QDialog *dialog) {
            seen = look(*dialog);
            dialog->reject();
        });
        command.give();
        ASSERT_TRUE(seen.has_value()) << "no dialog opened";
        EXPECT_TRUE(seen->framed && seen->wholly) << *seen;
        EXPECT_TRUE(seen->centred) << *seen;
        EXPECT_TRUE(seen->focused) << "the keys do not go to the dialog";
        EXPECT_TRUE(DesktopChecks::waitForActive(*window))
            << "active: " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName())
                                                             : "none");
    }
}

// Carried out, a command shows the inner progress window too, which comes and
// goes: the user is back in the structure window all the same.
TEST_F(DesignerDesktopTest, CommandsCarriedOut_StructureWindowIsActiveAgain)
{
    const RealBoxes boxes;
    TfrmStructure *window = windowWithDetectors();
    TAddrNode *first = m_detectors.front();
    struct Command
    {
        const char *name;
        std::function<void()> give;
        std::function<bool()> done;
    };
    const Command commands[] = {
        {"a component added",
         [&] {
             whenShown<TfrmAddNode>([](TfrmAddNode *dialog) { dialog->accept(); });
             window->AddNodes(type(2, QStringLiteral("ИПД")), m_busUnit->Children(), nullptr);
         },
         [&] { return m_busUnit->Children()->Count() == 3; }},
        {"a zone given",
         [&] {
             whenShown<TfrmGroup>([](TfrmGroup *dialog) { dialog->accept(); });
             QTest::keyClick(window->listView(), Qt::Key_G, Qt::ControlModifier);
         },
         [&] { return first->GetZonesText() != QStringLiteral("нет, нет"); }},
        {"a node removed",
         [&] {
             whenShown<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
             QTest::keyClick(window->listView(), Qt::Key_Delete, Qt::ShiftModifier);
         },
         [&] { return m_busUnit->Children()->Count() == 2; }},
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        select(window, {first});
        activate(*window);
        command.give();
        EXPECT_TRUE(QTest::qWaitFor(command.done, kGenerousWaitMs)) << "not carried out";
        EXPECT_TRUE(DesktopChecks::waitForActive(*window));
    }
}

// A question box of the structure window belongs to it as well.
TEST_F(DesignerDesktopTest, QuestionBoxAnswered_StructureWindowIsActiveAgain)
{
    const RealBoxes boxes;
    TfrmStructure *window = windowWithDetectors();
    std::optional<Seen> seen;
    whenShown<QMessageBox>([&seen](QMessageBox *box) {
        seen = look(*box, Expect::Anywhere);
        box->button(QMessageBox::No)->click();
    });
    QTest::keyClick(window->listView(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_TRUE(seen.has_value()) << "no question";
    EXPECT_TRUE(seen->framed && seen->wholly) << *seen;
    EXPECT_EQ(m_busUnit->Children()->Count(), 2) << "answered No";
    EXPECT_TRUE(DesktopChecks::waitForActive(*window));
}

// The progress log of a device run opened at the bottom left of the screen; its
// form centres it. Closed, it gives the structure window back.
TEST_F(DesignerDesktopTest, ProgressLog_OpensCentredAndClosingGivesTheWindowBack)
{
    const RecordingChildRunner children;
    TfrmStructure *window = windowWithDetectors();
    window->ReadSelected();
    TfrmProgress &progress = *m_main->frmProgress();
    ASSERT_TRUE(progress.isVisible());
    const Seen seen = look(progress);
    EXPECT_TRUE(seen.framed && seen.wholly) << seen;
    EXPECT_TRUE(seen.centred) << seen;

    ASSERT_TRUE(progress.closeButton()->isEnabled());
    progress.closeButton()->click();
    EXPECT_TRUE(DesktopChecks::waitForActive(*window));
}

// The main window's own dialogs open centred on the screen, not at its top edge,
// and give back the window whose keys opened them: the main window's, or a
// structure window's, from which the main menu's keys act too.
TEST_F(DesignerDesktopTest, PasswordDialog_OpensCentredAndGivesTheWindowBack)
{
    TfrmStructure *structure = windowWithDetectors();
    for (QWidget *from : {static_cast<QWidget *>(m_main.get()), static_cast<QWidget *>(structure)}) {
        SCOPED_TRACE(from->windowTitle().toStdString());
        activate(*from);
        std::optional<Seen> seen;
        whenShown<TfrmNewPassword>([&seen](TfrmNewPassword *dialog) {
            seen = look(*dialog);
            dialog->reject();
        });
        QTest::keyClick(from, Qt::Key_F4);
        ASSERT_TRUE(seen.has_value()) << "no dialog opened";
        EXPECT_TRUE(seen->framed && seen->wholly) << *seen;
        EXPECT_TRUE(seen->centred) << *seen;
        EXPECT_TRUE(DesktopChecks::waitForActive(*from));
    }
}

// The project's save dialog opened at the top of the screen, over the strip.
TEST_F(DesignerDesktopTest, SaveDialog_OpensCentredOnTheScreen)
{
    const RealBoxes boxes;
    addController(1);
    activate(*m_main);
    std::optional<Seen> seen;
    whenShown<QFileDialog>([&seen](QFileDialog *dialog) {
        seen = look(*dialog);
        dialog->reject();
    });
    QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(seen.has_value()) << "no save dialog";
    EXPECT_TRUE(seen->framed && seen->wholly) << *seen;
    EXPECT_TRUE(seen->centred) << *seen;
}

// The main window is a strip across the top of the screen with its title bar on
// the screen; the components box stands at the place its form gives, (2, 79),
// or lower where the strip reaches further down on this desktop.
TEST_F(DesignerDesktopTest, MainStripAndComponentsBox_WhereTheirFormsPutThem)
{
    const QRect area = DesktopChecks::availableArea(*m_main);
    const auto strip = [&] { return DesktopChecks::frameOf(*m_main); };
    // The window manager announces the frame before it has fitted the window to it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return strip().topLeft() == area.topLeft() && strip().width() == area.width()
                   && DesktopChecks::isWhollyOnScreen(*m_main);
        },
        kGenerousWaitMs))
        << "frame " << shown(strip()) << " on the screen area " << shown(area);

    m_main->ShowComponentsBox();
    QWidget *box = m_main->frmComponentsBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(DesktopChecks::waitForFramed(*box));
    const auto place = [&] { return QPoint(2, std::max(79, strip().bottom() + 1)); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopChecks::frameOf(*box).topLeft() == place(); }, kGenerousWaitMs))
        << "frame " << shown(DesktopChecks::frameOf(*box)) << ", the strip's " << shown(strip());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !DesktopChecks::frameOf(*box).intersects(strip()); }, kGenerousWaitMs))
        << "the box is below the strip: frame " << shown(DesktopChecks::frameOf(*box)) << ", the strip's "
        << shown(strip());
}
