// Random formulas over the small argument database: every generated formula compiles,
// its canonical text is a fixed point of compiling, the emulator agrees with a direct
// evaluation of the generated tree, and the argument table's use counts always match
// the tokens that name its entries, through successful and failed compiles alike.

#include "FormulaFixture.h"
#include "configurator/FormulaLexer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace {

// One node of a generated formula tree. Not uses only `left`, while Comparison and Binary use
// both. A Constant with empty `text` is a logical constant taken from `value`; with text, it is
// the number on a comparison's right side.
struct Node
{
    // The default Argument kind lets a bare `Node` act as a logical argument leaf, as the
    // double-negation test's innermost node does.
    enum Kind { Constant, Argument, Comparison, Not, Binary } kind = Argument;
    QString text;      ///< argument text, or the number of a comparison's right side
    bool numeric = false;
    bool value = false; ///< of a constant
    char op = 0;        ///< '<' '>' '&' '|' '^'
    std::unique_ptr<Node> left, right;
};

using Values = std::map<QString, int>; // argument code -> emulator value

class Generator
{
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // One formula in eight is a bare logical constant. The rest are expressions at most four Not
    // or Binary levels deep.
    std::unique_ptr<Node> formula()
    {
        if (chance(8)) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Constant;
            node->value = chance(2);
            return node;
        }
        return expression(4);
    }

    // Both bounds are inclusive, so chance(2) is true half the time.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int oneIn) { return number(1, oneIn) == 1; }

    // Loops 1–8, addresses 1–250 and loops 1–4 stay inside what the codec accepts, so `valueOf`
    // can find a code for every generated argument.
    QString logicalArgument()
    {
        switch (number(0, 3)) {
        case 0:
            return u"Дат[%1,%2].%3"_qs.arg(number(1, 8)).arg(number(1, 250)).arg(chance(2) ? u"Пожар"_qs : u"Неисправность"_qs);
        case 1:
            return u"Пульт.ДЫМ"_qs;
        case 2:
            return u"Шлейф[%1].Обрыв"_qs.arg(number(1, 4));
        default:
            return u"Блок[%1].Норма"_qs.arg(number(1, 32));
        }
    }

    QString numericArgument()
    {
        return chance(2) ? u"Дат[%1,%2].Запыленность"_qs.arg(number(1, 8)).arg(number(1, 250))
                         : u"Блок[%1].Ток"_qs.arg(number(1, 32));
    }

private:
    // At depth 0 only picks 0 and 1 remain (a leaf or a comparison), which ends the recursion.
    // With probability one in six, pick 0 becomes a Not over a numeric argument, because a numeric
    // argument may stand bare only after "не". The logical text set first is then unused.
    std::unique_ptr<Node> expression(int depth)
    {
        auto node = std::make_unique<Node>();
        const int pick = depth <= 0 ? number(0, 1) : number(0, 4);
        if (pick == 0) {
            node->kind = Node::Argument;
            node->numeric = chance(6); // "не N" is allowed, a bare N only under "не"
            node->text = logicalArgument();
            if (node->numeric) {
                node->kind = Node::Not;
                node->left = std::make_unique<Node>();
                node->left->numeric = true;
                node->left->text = numericArgument();
            }
        } else if (pick == 1) {
            node->kind = Node::Comparison;
            node->op = chance(2) ? '<' : '>';
            node->left = std::make_unique<Node>();
            node->left->numeric = true;
            node->left->text = numericArgument();
            node->right = std::make_unique<Node>();
            // Values 0–1 give a numeric constant, and of these one in four is forced to 0. Value 2
            // gives a numeric argument and 3 a logical one, since "N < A" also parses. A
            // constant's non-empty text makes `textOf` print the number and `valueOf` read it with
            // toInt.
            const int right = number(0, 3);
            node->right->kind = right <= 1 ? Node::Constant : Node::Argument;
            node->right->numeric = right == 2;
            node->right->text = right <= 1 ? QString::number(chance(4) ? 0 : number(0, 255))
                                : right == 2 ? numericArgument()
                                             : logicalArgument();
        } else if (pick == 2) {
            node->kind = Node::Not;
            node->left = expression(depth - 1);
        } else {
            node->kind = Node::Binary;
            node->op = "&|^"[number(0, 2)];
            node->left = expression(depth - 1);
            node->right = expression(depth - 1);
        }
        return node;
    }

    // Seeded, so a seed reproduces its run. `textOf`, `valueOf` and `mutated` draw from the same
    // engine, so the order of calls shapes the sequence.
    std::mt19937 m_random;
};

/// The text of a tree with brackets around every compound part, in random letter case.
QString textOf(const Node &node, Generator &generator)
{
    // One keyword in four is upper-cased, which exercises case-insensitive keywords.
    auto word = [&](const char16_t *keyword) {
        const QString text = QString::fromUtf16(keyword);
        return generator.chance(4) ? text.toUpper() : text;
    };
    switch (node.kind) {
    case Node::Constant:
        return node.text.isEmpty() ? word(node.value ? u"истина" : u"ложь") : node.text;
    case Node::Argument:
        return node.text;
    case Node::Comparison:
        return textOf(*node.left, generator) + (node.op == '<' ? u" < "_qs : u" > "_qs) + textOf(*node.right, generator);
    case Node::Not:
        // A numeric argument stands bare only right after "не": "( N )" asks for a comparison.
        if (node.left->kind == Node::Argument && (node.left->numeric || !generator.chance(4)))
            return word(u"не") + u' ' + textOf(*node.left, generator);
        return word(u"не") + u" ( "_qs + textOf(*node.left, generator) + u" )"_qs;
    case Node::Binary:
        // Every binary part is bracketed, so the generated text never relies on precedence.
        // Canonical text may drop these brackets, and the second compile in `checkFormula` checks
        // that it still reads the same.
        return u"( "_qs + textOf(*node.left, generator) + u' '
               + word(node.op == '&' ? u"и" : node.op == '|' ? u"или" : u"иск") + u' ' + textOf(*node.right, generator)
               + u" )"_qs;
    }
    return {};
}

// Computes the result the emulator should give. Each argument code gets a random value the first
// time it is met, 0–1 if logical or 0–255 if numeric, and repeated arguments reuse that value.
int valueOf(const Node &node, FormulaFixture &fixture, Values &values, Generator &generator)
{
    auto argumentValue = [&](const Node &leaf) {
        QString code;
        // The text is lower-cased before coding, undoing the random letter case.
        if (!fixture.codec().ArgumentTextToCode(leaf.text.toLower(), code)) {
            ADD_FAILURE() << "generated argument has no code: " << leaf.text.toStdString();
        }
        auto it = values.find(code);
        if (it == values.end())
            it = values.emplace(code, leaf.numeric ? generator.number(0, 255) : generator.number(0, 1)).first;
        return it->second;
    };
    switch (node.kind) {
    case Node::Constant:
        return node.text.isEmpty() ? int(node.value) : node.text.toInt();
    case Node::Argument:
        return argumentValue(node);
    case Node::Comparison: {
        // A comparison's left side is always a numeric argument leaf, so it is read directly.
        const int left = argumentValue(*node.left);
        const int right = valueOf(*node.right, fixture, values, generator);
        return node.op == '<' ? int(left < right) : int(left > right);
    }
    case Node::Not:
        // Any non-zero operand gives 0, so "не N" is true only when N is 0.
        return valueOf(*node.left, fixture, values, generator) == 0 ? 1 : 0;
    case Node::Binary: {
        const int left = valueOf(*node.left, fixture, values, generator);
        const int right = valueOf(*node.right, fixture, values, generator);
        // Bitwise operations work as logical ones here because every Binary operand evaluates to 0
        // or 1; numeric values appear only under Not or in comparisons.
        return node.op == '&' ? left & right : node.op == '|' ? left | right : left ^ right;
    }
    }
    return 0;
}

/// Use counts equal the tokens naming each entry; the constant 0 is the last used entry.
void expectTableConsistent(FormulaFixture &fixture, const std::vector<TIndex *> &formulas)
{
    const TArgTable &table = fixture.table();
    // Token 256 + k names slot k. `at` throws on a slot beyond kEntryLimit rather than counting
    // it.
    std::vector<int> named(TArgTable::kEntryLimit, 0);
    for (const TIndex *formula : formulas)
        for (const quint16 token : formula->Tokens) {
            if (token == 0xFFFF)
                break;
            if (token >= 256)
                ++named.at(token - 256);
        }
    int lastUsed = -1;
    // A used entry whose text IsFree reports as free is taken to be the constant 0's entry, which
    // must be the highest used slot.
    int zero = -1;
    for (int slot = 0; slot < table.EntryCount(); ++slot) {
        const auto entry = table.GetArgument(slot);
        ASSERT_EQ(entry.UseCount, named[slot]) << "slot " << slot;
        if (entry.UseCount > 0) {
            lastUsed = slot;
            if (TArgTable::IsFree(entry.Text))
                zero = slot;
        }
    }
    if (zero >= 0) {
        EXPECT_EQ(zero, lastUsed) << "constant 0 is not the last used entry";
    }
}

// Breaks a formula by re-tokenizing it and then either deleting a word, inserting a junk word
// before it, or truncating before it. Truncating at word 0 leaves an empty text, and empty input
// becomes a lone "и". The junk words include an unknown device and an address of 300.
QString mutated(const QString &text, Generator &generator)
{
    QStringList words = Tokenize(text).text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return u"и"_qs;
    const int at = generator.number(0, int(words.size()) - 1);
    static const QStringList junk = {u"и"_qs, u"("_qs, u")"_qs, u"не"_qs, u"7"_qs, u"<"_qs, u"истина"_qs,
                                     u"Неизвестный.Пожар"_qs, u"Дат[3,300].Пожар"_qs};
    switch (generator.number(0, 2)) {
    case 0:
        words.removeAt(at);
        break;
    case 1:
        words.insert(at, junk[generator.number(0, int(junk.size()) - 1)]);
        break;
    default:
        words = words.mid(0, at);
        break;
    }
    return words.join(u' ');
}

/// One compile of a generated tree with all the checks; false when it failed.
void checkFormula(FormulaFixture &fixture, TIndex &formula, const Node &tree, Generator &generator,
                  const std::vector<TIndex *> &formulas)
{
    // The first compile must succeed, and compiling its canonical text again must succeed and give
    // that same text back.
    const QString text = textOf(tree, generator);
    SCOPED_TRACE(text.toStdString());
    const CompileResult first = fixture.compile(formula, text);
    ASSERT_TRUE(first.ok) << "fails at " << first.errorIndex << ":" << first.expected.toStdString();
    const CompileResult second = fixture.compile(formula, first.text);
    ASSERT_TRUE(second.ok) << "canonical text does not compile: " << first.text.toStdString();
    EXPECT_EQ(second.text, first.text);

    Values values;
    const bool expected = valueOf(tree, fixture, values, generator) != 0;
    // Each table slot receives its argument's generated value. Slots whose text no generated
    // argument produced are set to 0.
    for (int slot = 0; slot < fixture.table().EntryCount(); ++slot) {
        const auto entry = fixture.table().GetArgument(slot);
        const auto it = values.find(entry.Text);
        fixture.table().SetArgumentValue(slot, it == values.end() ? 0 : it->second);
    }
    const Result<bool> evaluated = fixture.compiler().Evaluate(formula.Tokens);
    ASSERT_TRUE(evaluated.ok()) << evaluated.errorText().toStdString();
    EXPECT_EQ(evaluated.value(), expected) << "canonical: " << first.text.toStdString();
    // Checked after the fatal assertions above, which return only from this function; callers test
    // HasFatalFailure themselves.
    expectTableConsistent(fixture, formulas);
}

} // namespace

// "не не A" does not parse, so the canonical text of a double negation must bracket the inner one.
TEST(FormulaProperty, DoubleNegation_RoundTrips)
{
    FormulaFixture fixture;
    TIndex &formula = fixture.addFormula();
    Generator generator(1);
    Node tree;
    tree.kind = Node::Not;
    tree.left = std::make_unique<Node>();
    tree.left->kind = Node::Not;
    tree.left->left = std::make_unique<Node>();
    tree.left->left->text = u"Дат[3,17].Пожар"_qs;
    checkFormula(fixture, formula, tree, generator, {&formula});
    EXPECT_EQ(formula.ParameterValue, u"не ( не Дат[3,17].Пожар )"_qs);
}

// Runs 40 seeds of 12 compiles each, over three formulas that share one table. One run in four
// shrinks the table to 4 × 2..12, that is 8 to 48, so it can fill up.
TEST(FormulaProperty, RandomFormulas_CompileRoundTripAndEvaluate)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FormulaFixture fixture;
        Generator generator(seed);
        std::vector<TIndex *> formulas;
        for (int i = 0; i < 3; ++i)
            formulas.push_back(&fixture.addFormula());
        if (generator.chance(4))
            fixture.table().SetSize(4 * generator.number(2, 12)); // a small table also fills up

        for (int step = 0; step < 12; ++step) {
            TIndex &formula = *formulas[generator.number(0, 2)];
            const auto tree = generator.formula();
            // With the table at its full entry count, two steps in three must compile and
            // evaluate. Every other step, including each step on a shrunk table, may fail. The
            // chance is drawn only when the count matches.
            if (fixture.table().EntryCount() == TArgTable::kEntryLimit && !generator.chance(3)) {
                checkFormula(fixture, formula, *tree, generator, formulas);
                // A fatal assertion inside `checkFormula` returns only from that function, so the
                // test stops here.
                if (testing::Test::HasFatalFailure())
                    return;
                continue;
            }
            // A broken or oversized formula, or one that may not fit the table.
            const QString text = generator.chance(2) ? mutated(textOf(*tree, generator), generator) : textOf(*tree, generator);
            SCOPED_TRACE(text.toStdString());
            const FormulaTokenList before = formula.Tokens;
            const CompileResult result = fixture.compile(formula, text);
            if (!result.ok) {
                // A failed compile must leave the formula's tokens unchanged. Table use counts are
                // checked whether the compile succeeded or failed.
                EXPECT_EQ(formula.Tokens, before);
            }
            expectTableConsistent(fixture, formulas);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}
