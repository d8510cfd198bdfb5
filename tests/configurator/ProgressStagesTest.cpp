/*
 * Checks the progress window's pure helpers: the caption and Cancel state that each pair of
 * operation and stage yields, and the percent text drawn from a position and a maximum.
 */
#include "configurator/ProgressStages.h"

#include <gtest/gtest.h>

using namespace tunexa;

TEST(ProgressStages, Captions_ByStageAndOperation)
{
    // One expectation per row, where std::nullopt in caption or cancel means the helper reports no
    // change and the window keeps what it showed.
    struct Row
    {
        quint8 operation;
        quint8 stage;
        std::optional<QString> caption;
        std::optional<bool> cancel;
    };
    const Row rows[] = {
        {kReadAllOperation, kPreparingStage, "  Подготовка данных", false},
        {kCompareOperation, kPreparingStage, "  Подготовка данных", false},
        {kReadAllOperation, kTransferStage, "  Чтение данных", true},
        {kReadSelectedOperation, kTransferStage, "  Чтение данных", true},
        {kWriteAllOperation, kTransferStage, "  Запись данных", true},
        {kWriteSelectedOperation, kTransferStage, "  Запись данных", true},
        {kCompareOperation, kTransferStage, "  Сравнение данных", true},
        // An unknown operation keeps the caption but still enables Cancel.
        {5, kTransferStage, std::nullopt, true},
        {kWriteAllOperation, kDecodingStage, "  Декодирование данных", false},
        // An unknown stage changes nothing.
        {kReadAllOperation, 3, std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.operation) << "/" << int(row.stage));
        EXPECT_EQ(ProgressStages::caption(row.operation, row.stage), row.caption);
        EXPECT_EQ(ProgressStages::cancelEnabled(row.stage), row.cancel);
    }
}

TEST(ProgressStages, Percent_RoundedDownAndZeroForNoMaximum)
{
    // The division truncates, so 2 of 3 (66.6 %) shows as 66%, and a zero maximum gives 0% instead
    // of dividing by zero.
    EXPECT_EQ(ProgressStages::percentText(1, 4), "25%");
    EXPECT_EQ(ProgressStages::percentText(2, 3), "66%");
    EXPECT_EQ(ProgressStages::percentText(4, 4), "100%");
    EXPECT_EQ(ProgressStages::percentText(0, 0), "0%");
    // 30000000 × 100 is 3e9, beyond a 32-bit signed int, so 100% comes out only if the product is
    // taken in a wider type.
    EXPECT_EQ(ProgressStages::percentText(30000000, 30000000), "100%") << "no overflow on long lists";
}
