/*
 * Scans the line once from left to right. Blanks are skipped, and a character outside the word set
 * becomes a one-character symbol span. Each run of word characters becomes one span, classified by
 * kindOfWord.
 */
#include "configurator/FormulaHighlighting.h"

#include "configurator/FormulaLexer.h"

namespace {

FormulaSpanKind kindOfWord(const QString &word)
{
    const QString lower = word.toLower();
    // Lower-casing makes "И" or "НЕ" a keyword too.
    if (lower == u"и" || lower == u"или" || lower == u"иск" || lower == u"не")
        return FormulaSpanKind::Keyword;
    // A run that mixes digits and letters, such as "Дат3", is an identifier.
    const bool digits = std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits ? FormulaSpanKind::Number : FormulaSpanKind::Identifier;
}

} // namespace

std::vector<FormulaSpan> formulaSpans(const QString &line)
{
    std::vector<FormulaSpan> spans;
    for (int i = 0; i < line.size();) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        if (!isFormulaWordCharacter(line[i])) {
            spans.push_back({i, 1, FormulaSpanKind::Symbol});
            ++i;
            continue;
        }
        int end = i;
        while (end < line.size() && isFormulaWordCharacter(line[end]))
            ++end;
        spans.push_back({i, end - i, kindOfWord(line.mid(i, end - i))});
        i = end;
    }
    return spans;
}
