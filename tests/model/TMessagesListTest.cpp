/*
 * Checks that a new TMessagesList holds six TEventMessage entries in a fixed order, each with its
 * key, caption and stored colours, with empty text and no sound, and that its named members Fire
 * through ConnRest point at the same objects as Items(0) through Items(5).
 */
#include "model/TMessagesList.h"

#include "platform/WinColor.h"

#include <gtest/gtest.h>

TEST(TMessagesList, New_HoldsTheSixMessagesInOrderWithTheirCaptionsAndColours)
{
    struct Row
    {
        const char *key;
        QString caption;
        QColor back;
        QColor font;
    };
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const Row rows[] = {
        {"Fire", QStringLiteral("Пожар"), QColor(255, 64, 64), white},
        {"Attention", QStringLiteral("Внимание"), QColor(255, 255, 96), black},
        {"Failure", QStringLiteral("Неисправность"), QColor(255, 255, 96), black},
        {"Loss", QStringLiteral("Узел утерян"), QColor(208, 208, 208), black},
        {"ConnLoss", QStringLiteral("Потеря связи"), QColor(208, 208, 208), black},
        {"ConnRest", QStringLiteral("Восстановление связи"), QColor(0, 176, 0), white},
    };
    TMessagesList list;
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.key);
        const TEventMessage *message = list.Items(i);
        EXPECT_EQ(message->Key, QLatin1String(row.key));
        EXPECT_EQ(message->Caption, row.caption);
        // Colours are kept in the platform's Windows form, and WinColor::toQColor turns them into
        // QColor values so they compare as RGB.
        EXPECT_EQ(WinColor::toQColor(message->BackColour), row.back);
        EXPECT_EQ(WinColor::toQColor(message->FontColour), row.font);
        EXPECT_TRUE(message->Text.isEmpty());
        EXPECT_FALSE(message->HasSound());
    }
    // The order here matches rows, so each named member must be the very object at the same index,
    // not a separate copy.
    const TEventMessage *byKey[] = {list.Fire, list.Attention, list.Failure, list.Loss, list.ConnLoss, list.ConnRest};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(byKey[i], list.Items(i)) << i;
}
