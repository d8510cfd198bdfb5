// The dialog log of process tests: one line per box, read back as written; questions
// answered No, file dialogs cancelled.
#include "designer/DialogLog.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each DialogService call is made once on a DialogLog, and the file is then parsed back line by
// line; the three-field lists compared below are the kind of box, its title and its text.
TEST(DialogLog, Boxes_AreLoggedOneLineEachAndAnsweredNo)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("dialogs.log"));
    {
        // The log lives in its own block so that it is destroyed before the same file is opened
        // for reading below.
        DialogLog log(fileName);
        // A Yes/No/Cancel question is answered No.
        EXPECT_EQ(log.confirm(QStringLiteral("ОРНИКА - Зодчик"), QStringLiteral("Сохранить изменения?"),
                              DialogService::Buttons::YesNoCancel),
                  DialogService::Answer::No);
        // The newline, tab and backslash test the line format. The message must stay on one line,
        // and the read-back keeps the newline and the backslash but turns the tab into a space.
        log.showError(QStringLiteral("Первая строка\nвторая\tс табуляцией \\ и чертой"));
        // A message box offering only Ok is answered Ok.
        EXPECT_EQ(log.showMessage(QStringLiteral("Окно"), QStringLiteral("Готово"), DialogService::Icon::Information,
                                  DialogService::Buttons::Ok),
                  DialogService::Answer::Ok);
        // An open-file dialog gives no name, as if the user cancelled it.
        EXPECT_FALSE(log.getOpenFileName({QStringLiteral("Открыть проект"), {}, {}, {}}).has_value());
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // SkipEmptyParts drops the empty piece after the final newline, so only written lines are
    // counted.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Four boxes give four lines, even though the error text held a newline of its own.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(DialogLog::parseLine(lines[0]),
              (QStringList{"question", "ОРНИКА - Зодчик", "Сохранить изменения?"}));
    EXPECT_EQ(DialogLog::parseLine(lines[1]),
              (QStringList{"error", "", "Первая строка\nвторая с табуляцией \\ и чертой"}));
    EXPECT_EQ(DialogLog::parseLine(lines[2]), (QStringList{"information", "Окно", "Готово"}));
    // The cancelled open dialog still leaves a line, with its title and an empty last field.
    EXPECT_EQ(DialogLog::parseLine(lines[3]), (QStringList{"open", "Открыть проект", ""}));
}
