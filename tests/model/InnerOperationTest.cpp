/*
 * Checks three captions literally, then that each operation's caption maps back to that operation,
 * and that an unknown or empty caption maps to no operation.
 */
#include "model/InnerOperation.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(InnerOperation, EveryCaption_NamesItsOperationBack)
{
    EXPECT_EQ(innerOperationCaption(InnerOperation::AddNodes), QStringLiteral("Добавление элементов..."));
    EXPECT_EQ(innerOperationCaption(InnerOperation::LoadProject), QStringLiteral("Визуализация элементов..."));
    EXPECT_EQ(innerOperationCaption(InnerOperation::AddressNodes), QStringLiteral("Адресация элементов..."));
    // Covers each value from 0 to kInnerOperationCount - 1, so two operations sharing one caption
    // would fail the round trip for one of them.
    for (int i = 0; i < kInnerOperationCount; ++i) {
        const auto operation = InnerOperation(i);
        SCOPED_TRACE(innerOperationCaption(operation).toStdString());
        EXPECT_EQ(innerOperationOf(innerOperationCaption(operation)), operation);
    }
    EXPECT_EQ(innerOperationOf(QStringLiteral("Чтение данных")), std::nullopt);
    EXPECT_EQ(innerOperationOf(QString()), std::nullopt);
}
