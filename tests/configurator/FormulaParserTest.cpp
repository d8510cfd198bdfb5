/*
 * Tests FormulaParser on formula text written with the fixture's short aliases, which
 * `FormulaFixture::expand` turns into full argument texts before tokenizing. A successful parse
 * yields a reverse-Polish token list ending in 0xFFFF, checked by turning it back into aliases. A
 * failed parse is checked by the index the parser reports and by the list of word kinds it
 * expected there.
 */
#include "FormulaFixture.h"
#include "configurator/FormulaLexer.h"
#include "configurator/FormulaParser.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Expected-word lists shared by several failure rows: kStart at the start of a formula,
// kAfterOperand after a complete operand, kOperand after a logical operation.
const QString kStart =
    u" Логическая константа; Логический аргумент; Числовой аргумент; Операция отрицания; Открывающая скобка;"_qs;
const QString kAfterOperand = u" Логическая операция; Конец формулы;"_qs;
const QString kOperand = u" Логический аргумент; Числовой аргумент; Операция отрицания; Открывающая скобка;"_qs;

// Builds a parser from two callbacks: argument text to code through the fixture's codec, and code
// to table slot through AddArgument, giving nullopt when the table refuses the code. A small
// maxTokens makes a valid formula fail: with 3, "A и B и C" stops at index 3 expecting only the
// end of the formula.
ParseResult parse(FormulaFixture &fixture, const QString &aliasedText, qint64 maxTokens = 100)
{
    FormulaParser parser([&](const QString &word, QString &code) { return fixture.codec().ArgumentTextToCode(word, code); },
                         [&](const QString &code) -> std::optional<int> {
                             int slot = 0;
                             return fixture.table().AddArgument(code, slot) ? std::optional<int>(slot) : std::nullopt;
                         });
    return parser.Parse(Tokenize(FormulaFixture::expand(aliasedText)).tokens, maxTokens);
}

} // namespace

// Rows fix precedence and grouping: "A или B и C" gives "A B C & |", so и binds tighter than или.
// "A иск B и C или D" gives "A B C & ^ D |", so иск sits between them. Equal operations group to
// the left, as in "A B | C |". Numbers lose leading zeros ("007" gives #7), and an unclosed
// opening bracket is still accepted.
TEST(FormulaParser, Parse_GivesReversePolishList)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {u"истина"_qs, u"T"_qs},
        {u"ЛОЖЬ"_qs, u"F"_qs},
        {u"A или B и C"_qs, u"A B C & |"_qs},
        {u"не A и B"_qs, u"A ~ B &"_qs},
        {u"не ( A или B )"_qs, u"A B | ~"_qs},
        {u"A или B или C"_qs, u"A B | C |"_qs},
        {u"A иск B и C или D"_qs, u"A B C & ^ D |"_qs},
        {u"N < 5"_qs, u"N #5 <"_qs},
        {u"N > 007"_qs, u"N #7 >"_qs},
        {u"N < A"_qs, u"N A <"_qs},
        {u"N > M и A"_qs, u"N M > A &"_qs},
        {u"не N"_qs, u"N ~"_qs},
        {u"( A и B"_qs, u"A B &"_qs},
        {u"( ( A ) )"_qs, u"A"_qs},
        {u"A И ( B ИЛИ не ( C ) )"_qs, u"A B C ~ | &"_qs},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        FormulaFixture fixture;
        const ParseResult result = parse(fixture, text);
        ASSERT_TRUE(result.ok) << result.errorIndex << result.expected.toStdString();
        ASSERT_FALSE(result.tokens.isEmpty());
        // Every list the parser returns ends with the 0xFFFF terminator.
        EXPECT_EQ(result.tokens.back(), 0xFFFF);
        EXPECT_EQ(fixture.aliased(result.tokens), expected);
    }
}

TEST(FormulaParser, Parse_FailsAtTheWordWithTheExpectedText)
{
    struct Case
    {
        QString text;
        int errorIndex;
        QString expected;
        qint64 maxTokens = 100;
    };
    const std::vector<Case> cases = {
        {u""_qs, 1, kStart},
        {u"истина и A"_qs, 1, u" Конец формулы;"_qs},
        {u"5 < N"_qs, 0, kStart},
        {u"N"_qs, 2, u" Операция сравнения;"_qs},
        {u"N < 256"_qs, 2, u" Числовой аргумент; Числовая константа 0-255;"_qs},
        {u"N < 99999999999999999999"_qs, 2, u" Числовой аргумент; Числовая константа 0-255;"_qs},
        {u"A B"_qs, 1, kAfterOperand},
        {u"A )"_qs, 1, kAfterOperand},
        {u"( A B"_qs, 2, u" Логическая операция; Закрывающая скобка;"_qs},
        {u"не не A"_qs, 1, u" Логический аргумент; Открывающая скобка;"_qs},
        {u"A и"_qs, 3, kOperand},
        {u"( A и"_qs, 3, kOperand},
        {u"N < 5 < 3"_qs, 3, kAfterOperand},
        {u"A < 5"_qs, 1, kAfterOperand},
        {u"N и A"_qs, 1, u" Операция сравнения;"_qs},
        {u"Неизвестный.Пожар"_qs, 0, kStart},
        {u"Дат[3,273].Пожар"_qs, 0, kStart}, // 273 must not become address 17
        {u"A и B и C"_qs, 3, u" Конец формулы;"_qs, 3},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        FormulaFixture fixture;
        const ParseResult result = parse(fixture, row.text, row.maxTokens);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorIndex, row.errorIndex);
        EXPECT_EQ(result.expected, row.expected);
    }
}
