// A batch read that the designer runs, on a desktop: the configurator written out as
// QV.exe shows the node's progress in its progress window alone, a tool window with
// no task-bar button, and its Cancel ends the designer's run.

#include "designer/DesignerFolder.h"
#include "designer/ProgressLogTexts.h"
#include "designer/StructureWindowFixture.h"
#include "designer/WrittenCompanions.h"

#include "designer/windows/TfrmProgress.h"
#include "platform/DateTimeText.h"
#include "platform/ui/PortMenus.h"
#include "support/DesktopSession.h"
#include "support/DevsimProcess.h"
#include "support/ForeignWindows.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

/// What the user saw of the configurator while the designer waited for it.
struct SeenWindows
{
    bool progressShown = false;
    QStringList states;
    QStringList types;
    QStringList otherTitles; ///< every other window of the configurator's process
};

class BatchRunDesktop : public StructureWindowTest
{
protected:
    void SetUp() override
    {
        StructureWindowTest::SetUp();
        // The designer's log times: a configurator window of another test in this
        // program set the process's time format to its own.
        DateTimeText::setLongTimeFormat(QStringLiteral("h:nn:ss"));
        ASSERT_NO_FATAL_FAILURE(writeOutCompanions(programFolder(), m_companions));
        controller = addController(1);
        bus = addBusUnit(controller, 2);
        detector = addDetector(bus, 3, QStringLiteral("ИПК"));
        window = openWindow();
    }

    /// Waits for the configurator's progress window while its read runs, looks at it
    /// and presses its Cancel, as the user does.
    void pressCancelWhenShown(SeenWindows &seen, const std::atomic<bool> &runEnded)
    {
        ForeignWindows desktop;
        const uint32_t ownProcess = uint32_t(QCoreApplication::applicationPid());
        while (!runEnded) {
            for (uint32_t shown : desktop.managedWindows()) {
                const uint32_t process = desktop.processId(shown);
                if (process == ownProcess || process == 0)
                    continue;
                // Cancel is offered while the data travel.
                if (desktop.title(shown) != QStringLiteral("  Чтение данных")) {
                    if (!desktop.title(shown).contains(QStringLiteral("данных")))
                        seen.otherTitles << desktop.title(shown);
                    continue;
                }
                seen.progressShown = true;
                // The window manager takes the window's states over as it manages it.
                seen.states = desktop.waitForAtom(shown, "_NET_WM_STATE", QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"),
                                                  kGenerousWaitMs);
                seen.types = desktop.atomNames(shown, "_NET_WM_WINDOW_TYPE");
                for (uint32_t other : desktop.managedWindows())
                    if (other != shown && desktop.processId(other) == process)
                        seen.otherTitles << desktop.title(other);
                // Cancel stands at the right end of the window, its middle at mid height.
                // A window just mapped may not take a click yet: the user clicks again
                // until the window goes.
                const QRect client = desktop.clientRect(shown);
                while (!runEnded && desktop.managedWindows().contains(shown)) {
                    desktop.click(shown, QPoint(client.right() - 20, client.center().y()));
                    QThread::msleep(200);
                }
                return;
            }
            QThread::msleep(20);
        }
    }

    std::unique_ptr<CompanionPrograms> m_companions;
    DevsimProcess device;
    TParentAddrNode *controller = nullptr;
    TParentAddrNode *bus = nullptr;
    TAddrNode *detector = nullptr;
    TfrmStructure *window = nullptr;
};

} // namespace

// The batch run went offscreen: the user saw no progress of the node and could not
// cancel it.
TEST_F(BatchRunDesktop, CancelInTheConfiguratorsProgressWindow_EndsTheDesignersReadWithItsCancelLine)
{
    REQUIRE_DESKTOP_SESSION();
    // A device that never answers: the read waits until Cancel.
    ASSERT_TRUE(device.start(QStringLiteral("unknown silent\n"))) << device.errorText().toStdString();
    window->portMenus()->usePortAsGiven(device.slavePath());
    focus(window, bus->Children(), QStringLiteral("TDetector"));
    select(window, {detector});

    SeenWindows seen;
    std::atomic<bool> runEnded = false;
    std::thread user([&] { pressCancelWhenShown(seen, runEnded); });
    window->ReadSelected();
    runEnded = true;
    user.join();

    EXPECT_TRUE(seen.progressShown) << "the configurator's progress window did not show";
    EXPECT_TRUE(seen.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"))) << seen.types.join(u' ').toStdString();
    EXPECT_TRUE(seen.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << seen.states.join(u' ').toStdString();
    EXPECT_TRUE(seen.otherTitles.isEmpty()) << "no main window, no box: " << seen.otherTitles.join(u'|').toStdString();
    // Exit code 1: the run ends after this node with the cancel line and no closing line.
    EXPECT_EQ(logTextsOf(*m_main->frmProgress()),
              (QStringList{" - Начало чтения", " - Операция чтения отменена пользователем"}));
}
