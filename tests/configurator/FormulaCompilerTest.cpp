/*
 * Tests the formula compiler through FormulaFixture. It compiles formula text into a token list
 * and a canonical text, and it keeps the argument-table entries and their use counts in step with
 * every list. A failed compile must leave the tokens and the table as they were. Two helpers read
 * the fixture's table: useCount finds an entry's use count by its code, and sameTable compares two
 * tables slot by slot. Texts are written in short letters passed through FormulaFixture::expand,
 * and token lists are compared through fixture.aliased.
 */
#include "FormulaFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Scans every slot and returns the count of the first used entry whose text is code; a released or
// absent entry reads as 0.
int useCount(FormulaFixture &fixture, const char *code)
{
    for (int slot = 0; slot < fixture.table().EntryCount(); ++slot) {
        const auto entry = fixture.table().GetArgument(slot);
        if (entry.UseCount > 0 && entry.Text == QLatin1String(code))
            return entry.UseCount;
    }
    return 0;
}

// Adds to IsEqual a check of UsedCount and of each slot's Value, so tables that differ only there
// are told apart.
bool sameTable(const TArgTable &a, const TArgTable &b)
{
    if (!a.IsEqual(b) || a.UsedCount() != b.UsedCount())
        return false;
    for (int slot = 0; slot < a.EntryCount(); ++slot)
        if (a.GetArgument(slot).Value != b.GetArgument(slot).Value)
            return false;
    return true;
}

} // namespace

TEST(FormulaCompiler, Compile_ReplacesTextAndTokens)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    // The input mixes the case of its operators and writes "<5" without a blank; the canonical
    // text lowercases the operators and spaces the comparison.
    const CompileResult result = fixture.compile(formula, FormulaFixture::expand(u"( A ИЛИ B ) И не C и N <5"_qs));
    ASSERT_TRUE(result.ok);
    const QString canonical = FormulaFixture::expand(u"( A или B ) и не C и N < 5"_qs);
    EXPECT_EQ(result.text, canonical);
    EXPECT_EQ(formula.ParameterValue, canonical);
    EXPECT_FALSE(formula.Changed);
    // The list is postfix, operands before their operator, and it uses five entries: A, B, C, N
    // and the constant 5.
    EXPECT_EQ(fixture.aliased(formula.Tokens), u"A B | C ~ & N #5 < &"_qs);
    EXPECT_EQ(fixture.table().UsedCount(), 5);
}

TEST(FormulaCompiler, Compile_ConstantFormulaTakesNoSlot)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    ASSERT_TRUE(fixture.compile(formula, u"истина"_qs).ok);
    // A constant compiles to the single token 'T' and the end token 0xFFFF, and its text is
    // capitalized.
    EXPECT_EQ(formula.Tokens, (FormulaTokenList{'T', 0xFFFF}));
    EXPECT_EQ(formula.ParameterValue, u"Истина"_qs);
    EXPECT_EQ(fixture.table().UsedCount(), 0);
}

TEST(FormulaCompiler, UnchangedElement_IsLeftAlone)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    // With Changed clear, Compile reports success without touching the text or the tokens.
    formula.Changed = false;
    formula.ParameterValue = u"kept"_qs;
    EXPECT_TRUE(fixture.compiler().Compile(formula, u"A B"_qs, false).ok);
    EXPECT_EQ(formula.ParameterValue, u"kept"_qs);
    EXPECT_TRUE(formula.Tokens.isEmpty());
}

TEST(FormulaCompiler, SharedArgument_KeepsItsUseCountOverRecompiles)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    const QString text = FormulaFixture::expand(u"A и не A"_qs);
    ASSERT_TRUE(fixture.compile(formula, text).ok);
    EXPECT_EQ(useCount(fixture, "03113001"), 2);
    EXPECT_EQ(fixture.table().UsedCount(), 1);
    // Recompiling releases the previous list's entries before taking new ones, so A's count stays
    // 2 rather than reaching 4.
    ASSERT_TRUE(fixture.compile(formula, text).ok);
    EXPECT_EQ(useCount(fixture, "03113001"), 2);
    EXPECT_EQ(fixture.table().UsedCount(), 1);
}

TEST(FormulaCompiler, FailedCompile_ChangesNeitherTokensNorTable)
{
    // Each failure takes slots for the words before the failing one, and releases the
    // previous list's slots before parsing.
    const std::vector<QString> failing = {
        u"A и B и C и D и Неизвестный.Пожар"_qs,
        u"M > 3 и C или"_qs,
        u"N < 5 и D D"_qs,
        u""_qs,
    };
    for (const QString &text : failing) {
        SCOPED_TRACE(text.toStdString());
        FormulaFixture fixture;
        TIndex &formula = fixture.addFormula();
        // A second formula shares the table, so a failure must also leave its entry alone.
        TIndex &other = fixture.addFormula();
        ASSERT_TRUE(fixture.compile(formula, FormulaFixture::expand(u"A или N > 0"_qs)).ok);
        ASSERT_TRUE(fixture.compile(other, FormulaFixture::expand(u"B"_qs)).ok);
        const FormulaTokenList tokens = formula.Tokens;
        const TArgTable before = fixture.table();

        // A second attempt checks that repeated failures do not drift the table either.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const CompileResult result = fixture.compile(formula, FormulaFixture::expand(text));
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(formula.Tokens, tokens);
            EXPECT_TRUE(sameTable(fixture.table(), before));
            // A failed compile leaves Changed set.
            EXPECT_TRUE(formula.Changed);
        }
    }
}

TEST(FormulaCompiler, FullTable_FailsWithBoxAndCode7)
{
    FormulaFixture fixture;
    fixture.run().quiet = false;
    // Each entry is 4 bytes, so 8 bytes hold two entries.
    fixture.table().SetSize(8); // two entries
    TIndex &formula = fixture.addFormula();
    const TArgTable before = fixture.table();
    const CompileResult result = fixture.compile(formula, FormulaFixture::expand(u"A и B и C"_qs));
    EXPECT_FALSE(result.ok);
    // Words count from 0: A is 0, the second и is 3, and C is word 4, the third argument, which
    // finds no entry.
    EXPECT_EQ(result.errorIndex, 4);
    EXPECT_EQ(result.expected, QString());
    // With quiet off, the failure also sets rcArgumentsError and shows one dialog.
    EXPECT_EQ(fixture.run().returnCode, rcArgumentsError);
    ASSERT_EQ(fixture.dialogs()->shown.size(), 1u);
    EXPECT_EQ(fixture.dialogs()->shown[0].text, u"Превышено максимальное количество аргументов"_qs);
    EXPECT_TRUE(sameTable(fixture.table(), before));
}

TEST(FormulaCompiler, TooManyWords_FailAtTheFirstOneTooMany)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula(8); // MaxValue 3: three words and the end token
    EXPECT_TRUE(fixture.compile(formula, FormulaFixture::expand(u"A и B"_qs)).ok);
    const CompileResult result = fixture.compile(formula, FormulaFixture::expand(u"A и B и C"_qs));
    EXPECT_FALSE(result.ok);
    // A is word 0, и 1, B 2, and the second и is word 3, the fourth word, one more than MaxValue
    // allows; only the end of the formula may come there.
    EXPECT_EQ(result.errorIndex, 3);
    EXPECT_EQ(result.expected, u" Конец формулы;"_qs);
}

TEST(FormulaCompiler, OperandTheDatabaseCannotNameAgain_FailsAtItsWord)
{
    // Пульт.Тревога has the ID 005, which two states share: its text cannot be rebuilt.
    // The failure pointed at word 0 with nothing expected.
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    const TArgTable before = fixture.table();
    const CompileResult result = fixture.compile(formula, FormulaFixture::expand(u"A и Пульт.Тревога или B"_qs));
    EXPECT_FALSE(result.ok);
    // A is word 0 and и word 1, so index 2 points at Пульт.Тревога; the expected list is what may
    // follow и.
    EXPECT_EQ(result.errorIndex, 2);
    EXPECT_EQ(result.expected, u" Логический аргумент; Числовой аргумент; Операция отрицания; Открывающая скобка;"_qs);
    // The formula had never compiled, so its list is still empty.
    EXPECT_TRUE(formula.Tokens.isEmpty());
    EXPECT_TRUE(sameTable(fixture.table(), before));
}

TEST(FormulaCompiler, ConstantZero_StaysAfterEveryOtherUsedEntry)
{
    FormulaFixture fixture;
    TIndex &first = fixture.addFormula();
    TIndex &second = fixture.addFormula();
    ASSERT_TRUE(fixture.compile(first, FormulaFixture::expand(u"N > 0"_qs)).ok);
    // A new argument would land after the constant: the constant moves behind it.
    ASSERT_TRUE(fixture.compile(second, FormulaFixture::expand(u"A или B"_qs)).ok);

    // The entries in use run from 0 without a gap, and the constant is the last of them.
    QStringList wire;
    // The loop stops at the first unused slot, so four entries here and a used count of four show
    // there is no gap.
    for (int slot = 0; slot < fixture.table().EntryCount(); ++slot) {
        const auto entry = fixture.table().GetArgument(slot);
        if (entry.UseCount <= 0)
            break;
        wire << entry.Text;
    }
    ASSERT_EQ(wire.size(), 4);
    EXPECT_EQ(fixture.table().UsedCount(), 4);
    EXPECT_EQ(wire.last(), u"00000000"_qs);
    // Both lists still mean what they said.
    EXPECT_EQ(fixture.aliased(first.Tokens), u"N #0 >"_qs);
    EXPECT_EQ(fixture.aliased(second.Tokens), u"A B |"_qs);
    QString text;
    ASSERT_TRUE(fixture.compiler().TokensToText(first.Tokens, text));
    EXPECT_EQ(text, FormulaFixture::expand(u"N > 0"_qs));
}

TEST(FormulaCompiler, TokensFromADevice_NeverReachOutsideTheTable)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    // An operand token is 256 plus an entry's slot, as 0x100 names entry 0, so 256 + 300 and
    // 0x1234 name slots the table lacks.
    formula.Tokens = {256 + 254, 256 + 300, 0x1234, '&', 0xFFFF};
    QString text;
    EXPECT_FALSE(fixture.compiler().TokensToText(formula.Tokens, text));
    EXPECT_FALSE(fixture.compiler().Evaluate(formula.Tokens).ok());
    // Releasing such a list before the compile touches no entry outside the table, and the new
    // list uses exactly one.
    ASSERT_TRUE(fixture.compile(formula, FormulaFixture::expand(u"A"_qs)).ok);
    EXPECT_EQ(fixture.aliased(formula.Tokens), u"A"_qs);
    EXPECT_EQ(fixture.table().UsedCount(), 1);
}

TEST(FormulaCompiler, Rebuild_DoesNotReleaseThePreviousList)
{
    FormulaFixture fixture;
    TIndex &first = fixture.addFormula();
    TIndex &second = fixture.addFormula();
    ASSERT_TRUE(fixture.compile(first, FormulaFixture::expand(u"A и B"_qs)).ok);
    ASSERT_TRUE(fixture.compile(second, FormulaFixture::expand(u"B или C"_qs)).ok);

    fixture.table().Clear();
    // With the last argument true the previous list is not released, so counts rebuild from the
    // cleared table: A once, B in both formulas, C once.
    ASSERT_TRUE(fixture.compile(first, first.ParameterValue, true).ok);
    ASSERT_TRUE(fixture.compile(second, second.ParameterValue, true).ok);
    EXPECT_EQ(useCount(fixture, "03113001"), 1);
    EXPECT_EQ(useCount(fixture, "03123002"), 2);
    EXPECT_EQ(useCount(fixture, "01000004"), 1);
    EXPECT_EQ(fixture.table().UsedCount(), 3);
}
