/*
 * Checks ExceptionBox::guard. It returns true when the work finishes. If the work throws anything
 * at all, guard catches it, shows one error box through the dialog service and returns false.
 * RecordingDialogs records the boxes instead of displaying them.
 */
#include "platform/ExceptionBox.h"

#include "platform/SystemError.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <functional>

// The configurator's start-up ended the process on anything but a std::exception.
TEST(ExceptionBox, AnythingThrown_IsShownInTheBox_AnUnknownObjectWithEmptyText)
{
    const struct
    {
        const char *name;
        std::function<void()> work;
        QString shown;
    } rows[] = {
        {"system error", [] { throw SystemError(QStringLiteral("Порт недоступен")); }, QStringLiteral("Порт недоступен")},
        {"standard exception", [] { throw std::runtime_error("bad file"); }, QStringLiteral("bad file")},
        {"integer", [] { throw 42; }, QString()},
        {"text pointer", [] { throw "no"; }, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new recorder, so each row counts only its own boxes.
        RecordingDialogs dialogs;
        EXPECT_FALSE(ExceptionBox::guard(row.work));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        // Text from SystemError and std::exception is shown. A thrown int or string literal gives
        // empty text.
        EXPECT_EQ(dialogs->shown[0].text, row.shown);
        EXPECT_EQ(dialogs->shown[0].icon, DialogService::Icon::Error);
    }
}

TEST(ExceptionBox, WorkThatEnds_ShowsNothing)
{
    RecordingDialogs dialogs;
    bool ran = false;
    EXPECT_TRUE(ExceptionBox::guard([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs->shown.empty());
}
