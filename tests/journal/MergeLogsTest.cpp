// The composite journal: both journals merged newest first.

#include "journal/MergeLogs.h"

#include "JournalRecords.h"
#include "support/QtPrinters.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

using namespace JournalRecords;

namespace {

class MergeLogsTest : public ::testing::Test
{
protected:
    /// Adds records named by their object text, at seconds after 10:00:00; a
    /// negative second is a record without a time.
    static void fill(TLog &log, const QString &prefix, std::initializer_list<int> seconds)
    {
        for (int second : seconds)
            log.Add(record(second < 0 ? DeviceTime() : at(2024, 5, 3, 10, 0, second), nullptr,
                           prefix + QString::number(second)));
    }
    QStringList merged()
    {
        MergeLogs(fire, main, composite, cancel, progress);
        QStringList names;
        for (const TLogEvent *event : composite)
            names.append(event->ObjectText);
        return names;
    }

    TLog fire{QStringLiteral("Журнал пожаров")};
    TLog main{QStringLiteral("Основной журнал")};
    TLog composite{QStringLiteral("Составной журнал")};
    RecordingProgress progress;
    bool cancel = false;
};

} // namespace

TEST_F(MergeLogsTest, LaterFirst_EqualTimesPutTheFireRecordFirst)
{
    fill(fire, "F", {5, 1});
    fill(main, "M", {5, 3});
    EXPECT_EQ(merged(), QStringList({"F5", "M5", "M3", "F1"}));
    EXPECT_EQ(progress.steps, 4);
}

TEST_F(MergeLogsTest, RecordsWithoutTime_AreTakenAsSoonAsTheyAreCurrent)
{
    // An invalid record at the head of the main journal comes before a later fire record.
    fill(fire, "F", {9, 2});
    fill(main, "M", {-1, 4, -1, 1});
    EXPECT_EQ(merged(), QStringList({"M-1", "F9", "M4", "M-1", "F2", "M1"}));

    // With both heads without a time, the fire journal's is first.
    fire.Clear();
    fill(fire, "F", {-1, 7});
    EXPECT_EQ(merged(), QStringList({"F-1", "M-1", "F7", "M4", "M-1", "M1"}));
}

TEST_F(MergeLogsTest, OneJournalEmptyOrExhausted_TheOtherFollowsInItsOrder)
{
    fill(fire, "F", {1, 8, 3}); // out of order: the merge never sorts within a journal
    EXPECT_EQ(merged(), QStringList({"F1", "F8", "F3"}));
    ASSERT_EQ(composite.Count(), 3);
    EXPECT_NE(composite.Items(0), fire.Items(0)); // copies, owned by the composite
    EXPECT_EQ(composite.Items(0)->Time, fire.Items(0)->Time);

    fill(main, "M", {9});
    EXPECT_EQ(merged(), QStringList({"M9", "F1", "F8", "F3"}));
}

TEST_F(MergeLogsTest, Cancel_StopsTheMerge)
{
    fill(fire, "F", {5, 4, 3});
    fill(main, "M", {2, 1});
    progress.setCancelFlag(&cancel);
    progress.onStep = [this] {
        if (progress.steps == 2)
            progress.cancel();
    };
    EXPECT_EQ(merged(), QStringList({"F5", "F4"}));
}
