#include "configurator/FormulaLexer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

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

namespace {

/// Thread CPU time of the fastest of three runs: load on the machine barely moves it.
template<typename Work>
double cpuSeconds(Work work)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        timespec start{};
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        best = std::min(best, double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9);
    }
    return best;
}

} // namespace

TEST(FormulaLexer, LongText_CostsItsLength)
{
    // A formula text of 640,000 characters in a device file took 6.7 s: every blank
    // added or removed moved the rest of the text. Measured against one pass that
    // splits and lowers the same words (both see the same caches and load), a pass
    // in proportion to the text stays within a few times it; the quadratic one took
    // hundreds of times as long.
    const QString text = u"Дат [ 3 , 17 ] . Пожар или(A<5) "_qs.repeated(20000);
    qsizetype words = 0;
    const double onePass = cpuSeconds([&] {
        QStringList lowered = text.split(u' ', Qt::SkipEmptyParts);
        for (QString &word : lowered)
            word = word.toLower();
        words = lowered.size();
    });
    qsizetype tokens = 0;
    const double tokenize = cpuSeconds([&] { tokens = Tokenize(text).tokens.size(); });
    EXPECT_EQ(words, 20000 * 9);
    EXPECT_EQ(tokens, 20000 * 7);
    EXPECT_LT(tokenize, 40 * onePass) << "tokenize " << tokenize << " s, one pass " << onePass << " s";
}
