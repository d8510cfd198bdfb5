/*
 * These tests check WindowPlacement's geometry on the primary screen without waiting for a window
 * manager: centring a widget's frame on the available area or on a given point, and shifting a
 * popup so it stays within that area.
 */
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
    // The fixed size lets the test check that placement never resizes. The odd width and height
    // have no exact half, so the centring must round the same way QRect::center does.
    window.setFixedSize(301, 101);
    window.move(0, 0);

    WindowPlacement::centreOnScreen(window);
    EXPECT_EQ(window.frameGeometry().center(), screen->availableGeometry().center());
    EXPECT_EQ(window.size(), QSize(301, 101)) << "placing moves, never resizes";

    WindowPlacement::centreOn(window, QPoint(500, 400));
    EXPECT_EQ(window.frameGeometry().center(), QPoint(500, 400));
}

TEST(WindowPlacement, PopupAtAPoint_StaysWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *name;
        QPoint wanted;
        QPoint placed;
    } rows[] = {
        {"inside: at the point", area.topLeft() + QPoint(10, 20), area.topLeft() + QPoint(10, 20)},
        {"past the right edge", QPoint(area.right() - 50, area.top() + 20), QPoint(area.right() - 199, area.top() + 20)},
        {"past the bottom", QPoint(area.left() + 5, area.bottom()), QPoint(area.left() + 5, area.bottom() - 99)},
        {"left of the screen", QPoint(area.left() - 30, area.top() - 8), area.topLeft()},
    };
    // With a 200×100 popup, a point 50 px short of the right edge is moved to right() − 199, which
    // puts the popup's last column on area.right(). Near the bottom the top becomes bottom() − 99.
    // A point above and left of the area clamps to topLeft().
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget popup(nullptr, Qt::ToolTip);
        popup.resize(200, 100);
        WindowPlacement::placeInsideScreen(popup, row.wanted);
        EXPECT_EQ(popup.pos(), row.placed);
    }
}
