/*
 * Checks that Cp1251TextFilter, installed on a plain text edit, removes only the characters that
 * Windows-1251 cannot encode, both from inserted text and from typed keys.
 */
#include "platform/ui/Cp1251TextFilter.h"

#include "support/QtPrinters.h"

#include <QPlainTextEdit>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

TEST(Cp1251TextFilter, DropsOnlyCharactersWindows1251CannotHold)
{
    const struct
    {
        const char *name;
        QString typed;
        QString kept;
    } rows[] = {
        {"cyrillic with a line break", QStringLiteral("Пожар\nна этаже ёЁ №"), QStringLiteral("Пожар\nна этаже ёЁ №")},
        {"umlaut", QStringLiteral("Größe"), QStringLiteral("Gre")},
        {"emoji between letters", QStringLiteral("ключ🔑дом"), QStringLiteral("ключдом")},
        {"nothing left", QStringLiteral("密码"), QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QPlainTextEdit edit;
        Cp1251TextFilter::install(&edit);
        // The text already present stays, and the kept characters land after it; in "Größe" the ö
        // and ß go, leaving "Gre".
        edit.setPlainText(QStringLiteral("Начало "));
        edit.moveCursor(QTextCursor::End);
        edit.insertPlainText(row.typed);
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("Начало ") + row.kept);
    }
}

TEST(Cp1251TextFilter, TypedKeys_RefusedCharacterDoesNotAppear)
{
    QPlainTextEdit edit;
    Cp1251TextFilter::install(&edit);
    for (const QChar ch : QStringLiteral("aßб")) {
        // Key_unknown carries the character as event text, so only the text decides what happens;
        // ß is refused and б is kept.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("aб"));
}
