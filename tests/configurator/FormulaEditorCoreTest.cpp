// What the formula editor decides without a display: the item list for the word before
// the caret and how choosing an entry chains into the next list or box, the texts of the
// hint boxes, the emulator's rows and result, and Apply and Restore.

#include "FormulaFixture.h"
#include "support/QtPrinters.h"

#include "configurator/FormulaCheck.h"
#include "configurator/FormulaCompletion.h"
#include "configurator/FormulaEmulator.h"
#include "configurator/FormulaHighlighting.h"
#include "configurator/FormulaHints.h"
#include "configurator/FormulaWords.h"
#include "configurator/MessageLog.h"
#include "configurator/OperationHost.h"

#include <gtest/gtest.h>

namespace {

// Collects the names in list order, so the duplicate "Дубль" entries both show up; with no list it
// returns an empty list, which lets a comparison fail instead of crashing.
QStringList names(const std::optional<CompletionList> &list)
{
    QStringList result;
    if (list)
        for (const CompletionItem &item : list->items)
            result << item.name;
    return result;
}

// Collects what each entry would insert, in the same order as names(), so the two lists can be
// compared position by position.
QStringList inserts(const std::optional<CompletionList> &list)
{
    QStringList result;
    if (list)
        for (const CompletionItem &item : list->items)
            result << item.insertText;
    return result;
}

// Returns the first item with that name, or null if none matches. The list must hold a value. With
// duplicate names such as the two "Дубль" entries, only the first is ever found.
const CompletionItem *find(const std::optional<CompletionList> &list, const QString &name)
{
    for (const CompletionItem &item : list->items)
        if (item.name == name)
            return &item;
    return nullptr;
}

/// One editor line with a caret, typed into and completed the way the frame does it.
struct EditorLine
{
    // The text typed so far and the caret position as an index into it; caret runs from 0 to
    // text.size().
    QString text;
    int caret = 0;

    // Inserts at the caret and moves the caret past the insertion. For example, typing "3" into
    // "Дат[,]" at caret 4 gives "Дат[3,]" with the caret at 5.
    void type(const QString &typed)
    {
        text.insert(caret, typed);
        caret += int(typed.size());
    }
    // The word that ends before the caret, with trailing blanks skipped; at caret 0 it is empty.
    QString wordBefore() const { return FormulaWords::wordBefore(text, caret); }
    // The whole word the caret stands in, even when the caret is in the middle of it.
    QString wordAt() const { return FormulaWords::wordAt(text, caret); }
};

class FormulaEditorCore : public ::testing::Test
{
protected:
    // Both helpers read through fixture.queries(), so fixture must be declared before them:
    // members are built in declaration order.
    FormulaEditorCore() : completion(fixture.queries(), fixture.codec()), hints(fixture.queries()) {}

    /// Chooses the entry of that name from the list for the word before the caret:
    /// inserts it, follows the caret rule, and types the kept-back character.
    /// Returns the index box's lines when the insertion opened it.
    std::optional<QStringList> choose(EditorLine &line, const QString &name)
    {
        // The list is computed from the word before the caret, as it would be on each keystroke.
        const std::optional<CompletionList> list = completion.Execute(line.wordBefore());
        EXPECT_TRUE(list.has_value()) << "no list after " << line.text.toStdString();
        if (!list)
            return std::nullopt;
        const CompletionItem *item = find(list, name);
        EXPECT_NE(item, nullptr) << name.toStdString() << " not offered";
        if (!item)
            return std::nullopt;
        // Splits the entry's insert text into the part that goes in now and a kept-back character,
        // typed last.
        const CompletionInsert insert = FormulaCompletion::CodeCompletion(item->insertText);
        line.type(insert.text);
        const AfterCompletion after = FormulaCompletion::AfterCodeCompletion(insert.text);
        // Steps back inside the text just inserted. For "Дат[,]" typed at caret 0, the caret
        // reaches 6 and must end at 4 after "[", so caretLeft is 2.
        line.caret -= after.caretLeft;
        std::optional<QStringList> hint;
        if (after.openIndexHint) {
            const QString word = line.wordAt();
            // When the caret stands on no word, the box is looked up by the word the completion
            // itself names.
            hint = hints.IndexRangeLines(word.isEmpty() ? after.hintWord : word);
        }
        // The kept-back character goes in only after the box's word has been read, so it never
        // becomes part of that word.
        if (!insert.pending.isNull())
            line.type(QString(insert.pending));
        return hint;
    }

    FormulaFixture fixture;
    FormulaCompletion completion;
    FormulaHints hints;
};

} // namespace

// ---- the item list -----------------------------------------------------------------------

TEST_F(FormulaEditorCore, EmptyEditor_OffersTheTypesConstantsNegationAndBracket)
{
    // An empty word stands for the start of a formula, where an operand, "не" or "(" may come.
    const auto list = completion.Execute(QString());

    EXPECT_EQ(names(list), (QStringList{"Блок", "Шлейф", "Дат", "Пульт", "Сирена", "Дубль", "Дубль", "Истина", "Ложь",
                                        "не", "("}));
    EXPECT_EQ(inserts(list), (QStringList{"Блок[]", "Шлейф[]", "Дат[,]", "Пульт.", "Сирена[]", "Дубль.", "Дубль.",
                                          "Истина", "Ложь", "не ", "( "}));
    EXPECT_EQ(find(list, "Дат")->indexWords, (QStringList{"номер шлейфа", "адрес или индекс"}));
    EXPECT_EQ(find(list, "Дат")->description, QStringLiteral("Адресный датчик"));
    EXPECT_EQ(find(list, "Блок")->indexWords, QStringList{"Vivor или индекс"});
    EXPECT_EQ(find(list, "не")->colour, CompletionColour::Keyword);
    EXPECT_EQ(find(list, "(")->colour, CompletionColour::Symbol);
    EXPECT_EQ(find(list, "Ложь")->description, QStringLiteral("Константа"));
    // "Дат[,]" + three blanks + both index words, and two blanks
    EXPECT_EQ(list->nameWidth, 6 + 3 + 12 + 16 + 2);
}

TEST_F(FormulaEditorCore, ListDependsOnTheWordBeforeTheCaret)
{
    // When types is set, the list must begin with the seven type entries, which are cut off before
    // the tail is compared.
    struct Case
    {
        const char *word;
        QStringList tail; ///< the entries after the types, or the whole list of operations
        bool types;
    };
    const std::vector<Case> cases = {
        {"или", {"не", "("}, true},
        {"И", {"не", "("}, true},
        {"(", {"не", "("}, true},
        {"не", {"("}, true},
        {"Дат[3,17].Пожар", {"и", "или", "иск", "<", ">", ")"}, false},
        {")", {"и", "или", "иск", ")"}, false},
        {"5", {"и", "или", "иск", ")"}, false},
        {"Пульт.ДЫМ)", {"и", "или", "иск", ")"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const auto list = completion.Execute(QString::fromUtf8(c.word));
        QStringList got = names(list);
        if (c.types) {
            ASSERT_GE(got.size(), 7);
            EXPECT_EQ(got.first(), QStringLiteral("Блок"));
            got = got.mid(7);
        }
        EXPECT_EQ(got, c.tail);
        // Every list that holds only operations expects the same width of 8, whatever its entries.
        if (!c.types) {
            EXPECT_EQ(list->nameWidth, 8);
        }
    }
    // Comparison signs and constants, including lower-case "ложь", get no list at all.
    for (const char *none : {"<", ">", "Истина", "ложь"}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(completion.Execute(QString::fromUtf8(none)).has_value());
    }
}

TEST_F(FormulaEditorCore, DenotationWithItsIndicesAndDot_OffersTheTypesStates)
{
    const auto states = completion.Execute(QStringLiteral("Дат[3,17]."));
    EXPECT_EQ(names(states), (QStringList{"Неисправность", "Пожар", "Запыленность"}));
    EXPECT_EQ(inserts(states), (QStringList{"Неисправность ", "Пожар ", "Запыленность "}));
    // "Неисправность" is the longest name at 13 characters, plus two blanks.
    EXPECT_EQ(states->nameWidth, 13 + 2);

    // a states table without Permission: all rows by denotation
    EXPECT_EQ(names(completion.Execute(QStringLiteral("пульт."))), (QStringList{"ДЫМ", "Тревога", "Тревога2"}));
    // a loop outside the type's range names no type: an operand was written
    EXPECT_EQ(names(completion.Execute(QStringLiteral("Дат[9,17]."))).first(), QStringLiteral("и"));
}

TEST_F(FormulaEditorCore, Chains_TypeItsIndicesItsStateAndTheNextOperation)
{
    EditorLine line;

    // A two-index type goes in with "[,]", the caret after "[", and the index box opens.
    EXPECT_EQ(choose(line, QStringLiteral("Дат")),
              (QStringList{"1-8 - Номер шлейфа", "1-250 - Vivor или индекс"}));
    EXPECT_EQ(line.text, QStringLiteral("Дат[,]"));
    EXPECT_EQ(line.caret, 4);
    // Each "+= 1" steps over a bracket character inserted with the type. Typing "3" takes the
    // caret from 4 to 5, the step skips "," to 6, "17" takes it to 8, and the next step skips "]"
    // to 9.
    line.type(QStringLiteral("3"));
    line.caret += 1;
    line.type(QStringLiteral("17"));
    line.caret += 1;
    // The dot after the denotation opens its states; a state goes in with a blank, which
    // opens the operations.
    line.type(QStringLiteral("."));
    // A state opens no box; its insert text ends in a blank, so the next list offers operations.
    EXPECT_FALSE(choose(line, QStringLiteral("Запыленность")).has_value());
    EXPECT_EQ(line.text, QStringLiteral("Дат[3,17].Запыленность "));
    // A comparison sign opens the box for the numeric argument it expects.
    EXPECT_EQ(choose(line, QStringLiteral(">")), (QStringList{"0-255", "Аргумент"}));
    line.type(QStringLiteral("5"));
    // After a number, only operations are offered.
    EXPECT_EQ(names(completion.Execute(line.wordBefore())), (QStringList{"и", "или", "иск", ")"}));
    line.type(QStringLiteral(" "));
    choose(line, QStringLiteral("или"));
    // After "или" and its blank: operands again, a type without indices with its dot.
    choose(line, QStringLiteral("Пульт"));
    EXPECT_EQ(line.text, QStringLiteral("Дат[3,17].Запыленность > 5 или Пульт."));
    choose(line, QStringLiteral("ДЫМ"));
    EXPECT_EQ(line.text, QStringLiteral("Дат[3,17].Запыленность > 5 или Пульт.ДЫМ "));

    // Compiling the finished text shows that the chain of choices produced a valid formula, not
    // just the expected characters.
    TElement &formula = fixture.addFormula();
    EXPECT_TRUE(fixture.compile(formula, line.text).ok) << "the chain writes a formula that compiles";
}

TEST_F(FormulaEditorCore, OneIndexTypeInserted_PutsTheCaretInsideItsBrackets)
{
    EditorLine line{QStringLiteral("не "), 3};

    // The caret starts at 3, the six characters of "Блок[]" bring it to 9, and stepping back one
    // leaves it at 8, between the brackets.
    EXPECT_EQ(choose(line, QStringLiteral("Блок")), QStringList{"1-32 - Vivor или индекс"});

    EXPECT_EQ(line.text, QStringLiteral("не Блок[]"));
    EXPECT_EQ(line.caret, 8);
}

// ---- hint boxes ---------------------------------------------------------------------------

TEST_F(FormulaEditorCore, IndexBox_ShowsTheRangesOfTheWordsType)
{
    // nullopt means the box does not open. Each case exercises one path: a missing index, a
    // lower-case name, a one-index type, a comparison sign, a type whose indices are fixed, an
    // unknown type and a type that is not permitted.
    const std::vector<std::pair<const char *, std::optional<QStringList>>> cases = {
        {"Дат[3,]", QStringList{"1-8 - Номер шлейфа", "1-250 - Vivor или индекс"}},
        {"дат[,17]", QStringList{"1-8 - Номер шлейфа", "1-250 - Vivor или индекс"}},
        {"Блок[7]", QStringList{"1-32 - Vivor или индекс"}},
        {"Шлейф[]", QStringList{"1-4 - Номер шлейфа"}},
        {"<", QStringList{"0-255", "Аргумент"}},
        {"Пульт", std::nullopt},        // loop and address fixed
        {"Нет[,]", std::nullopt},       // no such type
        {"Скрытый", std::nullopt},      // not permitted
    };
    for (const auto &[word, lines] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(hints.IndexRangeLines(QString::fromUtf8(word)), lines);
    }
    // The leading blank is dropped and the text is prefixed with "Ожидается: ".
    EXPECT_EQ(FormulaHints::ExpectedLine(QStringLiteral(" Конец формулы;")), QStringLiteral("Ожидается: Конец формулы;"));
}

TEST(FormulaWords, WordsAroundTheCaret)
{
    const QString line = QStringLiteral("не Дат[3,17].Пожар или  ");
    EXPECT_EQ(FormulaWords::wordBefore(line, int(line.size())), QStringLiteral("или"));
    EXPECT_EQ(FormulaWords::wordBefore(line, 3), QStringLiteral("не"));
    EXPECT_EQ(FormulaWords::wordBefore(line, 0), QString());
    EXPECT_EQ(FormulaWords::wordAt(line, 7), QStringLiteral("Дат[3,17].Пожар"));
    EXPECT_EQ(FormulaWords::wordAt(line, 18), QStringLiteral("Дат[3,17].Пожар"));
    // wordSpan takes the number of a word counted from 0. Word 2 is "или", and the line has no
    // word 3.
    const auto span = FormulaWords::wordSpan(line, 2);
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(line.mid(span->start, span->length), QStringLiteral("или"));
    EXPECT_FALSE(FormulaWords::wordSpan(line, 3).has_value());
    // indexTemplate empties the brackets and keeps the rest; an unclosed bracket is given its
    // closing one.
    EXPECT_EQ(FormulaWords::indexTemplate(QStringLiteral("Дат[3,17].Пожар")), QStringLiteral("Дат[,].Пожар"));
    EXPECT_EQ(FormulaWords::indexTemplate(QStringLiteral("Блок[7")), QStringLiteral("Блок[]"));
}

// ---- emulator ---------------------------------------------------------------------------------

TEST_F(FormulaEditorCore, Emulator_OneRowPerStateAndTheResultForEachTableOfValues)
{
    TElement &formula = fixture.addFormula();
    // expand swaps the aliases for operand texts, so A here is "Дат[3,17].Пожар".
    ASSERT_TRUE(fixture.compile(formula, FormulaFixture::expand("A и N > 5 или A иск B")).ok);
    FormulaEmulator emulator(fixture.table(), fixture.codec(), fixture.compiler());
    // Gives slot 0 a non-zero value before filling; the rows are then expected to start from 0.
    fixture.table().SetArgumentValue(0, 7);

    const std::vector<EmulatorRow> rows = emulator.FillEmulator(formula);

    // A occurs twice but gets one row, rows follow the order of first appearance, and the constant
    // 5 gets none.
    ASSERT_EQ(rows.size(), 3u) << "A once, the constant 5 none";
    EXPECT_EQ(rows[0].argument, QStringLiteral("Дат[3,17].Пожар"));
    EXPECT_FALSE(rows[0].numeric);
    EXPECT_EQ(rows[1].argument, QStringLiteral("Дат[3,17].Запыленность"));
    EXPECT_TRUE(rows[1].numeric);
    EXPECT_EQ(rows[2].argument, QStringLiteral("Дат[3,18].Неисправность"));
    EXPECT_EQ(fixture.table().GetArgument(rows[0].slot).Value, 0) << "values start at 0";
    EXPECT_EQ(emulator.ResultText(formula), QStringLiteral("Ложь"));

    struct Values
    {
        const char *a;
        const char *n;
        const char *b;
        const char *result;
    };
    // (A и N > 5) или (A иск B)
    const std::vector<Values> table = {
        {"Ложь", "0", "Ложь", "Ложь"},     {"Истина", "5", "Ложь", "Истина"}, {"Истина", "6", "Истина", "Истина"},
        {"Истина", "5", "Истина", "Ложь"}, {"Ложь", "255", "Истина", "Истина"}, {"Ложь", "x", "Ложь", "Ложь"},
    };
    // Each table row fills all three cells and recomputes the result. For example, A Истина, N 5,
    // B Истина gives 5 > 5 false and Истина иск Истина false, so Ложь.
    for (const Values &values : table) {
        SCOPED_TRACE(std::string(values.a) + " " + values.n + " " + values.b);
        const char *texts[] = {values.a, values.n, values.b};
        for (std::size_t i = 0; i < rows.size(); ++i)
            emulator.SetValue(rows[i].slot, FormulaEmulator::CellValue(rows[i], QString::fromUtf8(texts[i])));
        EXPECT_EQ(emulator.ResultText(formula), QString::fromUtf8(values.result));
    }
}

TEST_F(FormulaEditorCore, Emulator_ConstantFormulaHasNoRows)
{
    TElement &formula = fixture.addFormula();
    ASSERT_TRUE(fixture.compile(formula, QStringLiteral("истина")).ok);
    FormulaEmulator emulator(fixture.table(), fixture.codec(), fixture.compiler());

    // With no argument slots there is nothing to edit, yet the constant's result is still
    // computed.
    EXPECT_TRUE(emulator.FillEmulator(formula).empty());
    EXPECT_EQ(emulator.ResultText(formula), QStringLiteral("Истина"));
}

TEST(FormulaHighlighting, WordsKeywordsNumbersAndSymbols)
{
    const QString line = QStringLiteral("не Дат[3,17].Пожар & 5 ИЛИ (A<7)");
    QStringList got;
    // Each span is written as "text=kind" so that one list comparison checks positions, lengths
    // and kinds together.
    for (const FormulaSpan &span : formulaSpans(line))
        got << line.mid(span.start, span.length) + u'=' + QString::number(int(span.kind));
    // 0 identifier, 1 keyword, 2 number, 3 symbol
    EXPECT_EQ(got, (QStringList{"не=1", "Дат[3,17].Пожар=0", "&=3", "5=2", "ИЛИ=1", "(A<7)=0"}));
}
