// The configurator's windows under a window manager: where they open with their
// frames, and that what they show fits the screen.

#include "MainWindowFixture.h"

#include "support/DesktopChecks.h"
#include "support/DesktopSession.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using ConfiguratorDesktop = MainWindowFixture;

} // namespace

// The main window opened wherever the window manager put it; its form centres it.
TEST_F(ConfiguratorDesktop, MainWindow_OpensCentredOnTheScreenWithItsFrame)
{
    REQUIRE_DESKTOP_SESSION();
    // Another window on the desktop, as the designer's is when it starts the
    // configurator: the window manager's own placement would avoid it.
    QWidget other;
    other.setWindowTitle(QStringLiteral("ОРНИКА - Зодчик"));
    other.resize(500, 400);
    other.move(0, 0);
    other.show();
    ASSERT_TRUE(DesktopChecks::waitForFramed(other));

    startWithSample();
    ASSERT_TRUE(DesktopChecks::waitForFramed(*window));

    const QPoint centre = DesktopChecks::availableArea(*window).center();
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopChecks::offCentre(*window, centre).manhattanLength() <= 2; }, kGenerousWaitMs))
        << "frame centre " << DesktopChecks::frameOf(*window).center().x() << ","
        << DesktopChecks::frameOf(*window).center().y();
    EXPECT_TRUE(QTest::qWaitFor([&] { return DesktopChecks::isWhollyOnScreen(*window); }, kGenerousWaitMs));
}
