/*
 * Checks that PercentBar's label shows the percent of its bar's value after every kind of change.
 */
#include "platform/ui/PercentBar.h"

#include "support/QtPrinters.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

TEST(PercentBar, BarAndLabelStayInStep)
{
    QWidget window;
    PercentBar percentBar(&window);
    EXPECT_EQ(percentBar.label()->text(), QStringLiteral("0%"));
    percentBar.bar()->setMaximum(3);
    // Resetting after the new maximum makes the label follow it. The rows then run in order on the
    // same bar, each starting where the last one left it: one step of 3 shows 33%, a step past 3
    // stays at 3, and -5 is held at 0.
    percentBar.reset();

    const struct
    {
        const char *name;
        std::function<void()> act;
        int value;
        const char *text;
    } rows[] = {
        {"one step", [&] { percentBar.step(); }, 1, "33%"},
        {"to the maximum", [&] { percentBar.setPosition(3); }, 3, "100%"},
        {"no step past the maximum", [&] { percentBar.step(); }, 3, "100%"},
        {"below the minimum", [&] { percentBar.setPosition(-5); }, 0, "0%"},
        {"filled", [&] { percentBar.fill(); }, 3, "100%"},
        {"reset", [&] { percentBar.reset(); }, 0, "0%"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(percentBar.bar()->value(), row.value);
        EXPECT_EQ(percentBar.label()->text(), QString::fromLatin1(row.text));
    }
}
