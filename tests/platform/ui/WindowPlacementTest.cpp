#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowPlacement, CentresTheFrameOnTheScreenOrAPoint)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QWidget window;
    window.setFixedSize(301, 101);
    window.move(0, 0);

    WindowPlacement::centreOnScreen(window);
    EXPECT_EQ(window.frameGeometry().center(), screen->availableGeometry().center());
    EXPECT_EQ(window.size(), QSize(301, 101)) << "placing moves, never resizes";

    WindowPlacement::centreOn(window, QPoint(500, 400));
    EXPECT_EQ(window.frameGeometry().center(), QPoint(500, 400));
}
