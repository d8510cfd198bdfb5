#include "model/PartialLoadReport.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(PartialLoadReport, Text_NamesEachFileUnderItsReason)
{
    PartialLoadReport report;
    report.add(QStringLiteral("System_1\\2.ini"), UnreadReason::kMissing);
    report.add(QStringLiteral("System_1\\3.ini"), UnreadReason::kParentMissing);
    report.add(QStringLiteral("System_1\\4.ini"), UnreadReason::kParentMissing);
    report.add(QStringLiteral("Plans\\5.ini"), UnreadReason::kMissing);

    EXPECT_EQ(report.text(), QStringLiteral("Проект загружен не полностью. Не удалось прочитать:\n"
                                            "Файл не найден:\n"
                                            "    System_1\\2.ini\n"
                                            "    Plans\\5.ini\n"
                                            "Не загружен узел, к которому он подключён:\n"
                                            "    System_1\\3.ini\n"
                                            "    System_1\\4.ini\n"
                                            "\n"
                                            "При сохранении проект будет записан без них."));
}

// A damaged project may name thousands of files, and any of them with a name of any
// length: the box stays readable.
TEST(PartialLoadReport, Text_IsBoundedInLinesAndWidth)
{
    PartialLoadReport report;
    report.add(QStringLiteral("System_1\\") + QString(200, u'x'), UnreadReason::kBadFileName);
    for (int i = 1; i < 5000; ++i)
        report.add(QStringLiteral("System_1\\%1.ini").arg(i), UnreadReason::kParentMissing);

    const QStringList lines = report.text().split(u'\n');

    ASSERT_EQ(lines.size(), 1 + 2 + PartialLoadReport::kShownEntries + 1 + 2);
    EXPECT_EQ(lines[1], QStringLiteral("Недопустимое имя файла:"));
    EXPECT_EQ(lines[2], QStringLiteral("    System_1\\") + QString(PartialLoadReport::kLongestName - 10, u'x') + u'…');
    EXPECT_EQ(lines[3], QStringLiteral("Не загружен узел, к которому он подключён:"));
    EXPECT_EQ(lines[12], QStringLiteral("    System_1\\9.ini"));
    EXPECT_EQ(lines[13], QStringLiteral("и ещё 4990"));
}
