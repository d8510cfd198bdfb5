#include "configurator/FormulaLexer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(FormulaLexer, Tokenize_NormalisesTextAndLowersWords)
{
    struct Case
    {
        const char *name;
        QString input;
        QString text;
        QStringList tokens;
    };
    const std::vector<Case> cases = {
        {"plain", u"A и B"_qs, u"A и B"_qs, {u"a"_qs, u"и"_qs, u"b"_qs}},
        {"argument typed with blanks closes up", u"  ДАТ [ 3 , 17 ] . Пожар  или(Пульт.дым)"_qs,
         u"ДАТ[3,17].Пожар или ( Пульт.дым )"_qs,
         {u"дат[3,17].пожар"_qs, u"или"_qs, u"("_qs, u"пульт.дым"_qs, u")"_qs}},
        {"comparison signs stand apart", u"N<5"_qs, u"N < 5"_qs, {u"n"_qs, u"<"_qs, u"5"_qs}},
        {"missing brackets supplied", u"((A"_qs, u"( ( A ) )"_qs, {u"("_qs, u"("_qs, u"a"_qs, u")"_qs, u")"_qs}},
        {"surplus bracket left for the parser", u"A ) ("_qs, u"A ) ("_qs, {u"a"_qs, u")"_qs, u"("_qs}},
        {"characters outside the word set vanish", u"A & B + C\tИЛИ\u00A0D"_qs, u"A B C ИЛИ D"_qs,
         {u"a"_qs, u"b"_qs, u"c"_qs, u"или"_qs, u"d"_qs}},
        {"only the first line", u"A\r\nB"_qs, u"A"_qs, {u"a"_qs}},
        {"Ukrainian letters and Ё lowered", u"ЁЇІ"_qs, u"ЁЇІ"_qs, {u"ёїі"_qs}},
        {"empty", u"   "_qs, QString(), {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const TokenizedFormula result = Tokenize(row.input);
        EXPECT_EQ(result.text, row.text);
        EXPECT_EQ(result.tokens, row.tokens);
    }
}
