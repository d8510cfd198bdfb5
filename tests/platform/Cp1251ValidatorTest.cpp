/*
 * Checks that Cp1251Validator reports Acceptable only when Windows-1251 can hold every character
 * of the text, reports Invalid otherwise, and never edits the text.
 */
#include "platform/Cp1251Validator.h"

#include <gtest/gtest.h>

TEST(Cp1251Validator, RefusesTextWindows1251CannotHold)
{
    const struct
    {
        const char *name;
        QString text;
        QValidator::State state;
    } rows[] = {
        {"empty", QString(), QValidator::Acceptable},
        {"latin", QStringLiteral("secret 123"), QValidator::Acceptable},
        {"cyrillic", QStringLiteral("Пароль ёЁ"), QValidator::Acceptable},
        {"euro sign of the code page", QStringLiteral("€№"), QValidator::Acceptable},
        {"umlaut", QStringLiteral("Größe"), QValidator::Invalid},
        {"han", QStringLiteral("密码"), QValidator::Invalid},
        {"emoji", QStringLiteral("ключ🔑"), QValidator::Invalid},
    };
    Cp1251Validator validator;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString text = row.text;
        // Puts the cursor at the end, as it would be after typing the last character.
        int position = int(text.size());
        EXPECT_EQ(validator.validate(text, position), row.state);
        // The validator may only judge the text, never rewrite it.
        EXPECT_EQ(text, row.text) << "the text is never changed";
    }
}
