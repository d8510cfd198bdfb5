#include "platform/ui/WindowPlacement.h"

#include "support/DesktopChecks.h"
#include "support/DesktopSession.h"
#include "support/WaitFor.h"

#include <QDialog>

#include <gtest/gtest.h>

// A window manager adds the title bar only once the window is shown: a window
// centred before that must still end up whole on the screen, title visible.
TEST(WindowPlacementDesktop, WindowCentredBeforeItIsShown_IsWhollyOnScreenWithItsTitle)
{
    REQUIRE_DESKTOP_SESSION();
    QDialog window;
    window.setWindowTitle(QStringLiteral("Проверка"));
    window.resize(400, 300);
    WindowPlacement::centreOnScreen(window);
    window.show();
    ASSERT_TRUE(DesktopChecks::waitForFramed(window));

    ASSERT_TRUE(QTest::qWaitFor([&] { return DesktopChecks::isWhollyOnScreen(window); }, kGenerousWaitMs)) << "frame " << DesktopChecks::frameOf(window).x() << ","
                                                         << DesktopChecks::frameOf(window).y();
    const QPoint centre = DesktopChecks::availableArea(window).center();
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopChecks::offCentre(window, centre).manhattanLength() <= 2; }, kGenerousWaitMs))
        << "the frame, title bar included, is centred; its centre is at " << DesktopChecks::frameOf(window).center().x()
        << "," << DesktopChecks::frameOf(window).center().y();
}

// Placed twice before it is shown (a form centres itself, then its caller moves it
// over the main window): the last placement holds once the window is framed.
TEST(WindowPlacementDesktop, WindowPlacedTwiceBeforeItIsShown_EndsAtTheLastPlace)
{
    REQUIRE_DESKTOP_SESSION();
    QDialog window;
    window.resize(300, 200);
    WindowPlacement::centreOnScreen(window);
    WindowPlacement::centreOn(window, QPoint(400, 350));
    window.show();
    ASSERT_TRUE(DesktopChecks::waitForFramed(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return DesktopChecks::offCentre(window, QPoint(400, 350)).manhattanLength() <= 2; }, kGenerousWaitMs))
        << "frame centre " << DesktopChecks::frameOf(window).center().x() << "," << DesktopChecks::frameOf(window).center().y();
}
