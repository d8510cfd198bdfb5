/*
 * Finds the words of a formula line by scanning runs of isFormulaWordCharacter. Every caret is
 * clamped into the line, so any int is accepted.
 */
#include "configurator/FormulaWords.h"

#include "configurator/FormulaLexer.h"

namespace FormulaWords {

namespace {

// Walks left from end while characters are word characters; start == end when none is.
int wordStartBefore(const QString &line, int end)
{
    int start = end;
    while (start > 0 && isFormulaWordCharacter(line[start - 1]))
        --start;
    return start;
}

} // namespace

QString wordBefore(const QString &line, int caret)
{
    int end = std::clamp(caret, 0, int(line.size()));
    // Only blanks are skipped here; any other non-word character just before the caret stops the
    // walk and gives an empty word.
    while (end > 0 && line[end - 1] == u' ')
        --end;
    const int start = wordStartBefore(line, end);
    return line.mid(start, end - start);
}

QString wordAt(const QString &line, int caret)
{
    const int position = std::clamp(caret, 0, int(line.size()));
    // Extends both right and left from the caret. A caret between two blanks gives an empty word;
    // a caret inside "или" gives the whole word.
    int end = position;
    while (end < line.size() && isFormulaWordCharacter(line[end]))
        ++end;
    const int start = wordStartBefore(line, position);
    return line.mid(start, end - start);
}

std::optional<Span> wordSpan(const QString &line, int index)
{
    int found = -1;
    for (int i = 0; i < line.size();) {
        if (!isFormulaWordCharacter(line[i])) {
            ++i;
            continue;
        }
        int end = i;
        while (end < line.size() && isFormulaWordCharacter(line[end]))
            ++end;
        // Words are counted left to right from 0, so a negative index never matches and gives
        // nothing.
        if (++found == index)
            return Span{i, end - i};
        i = end;
    }
    return std::nullopt;
}

QString indexTemplate(const QString &word)
{
    const qsizetype open = word.indexOf(u'[');
    if (open < 0)
        return word;
    const qsizetype close = word.indexOf(u']', open);
    // With no ']' the inside runs to the end of the word and nothing follows, so "Дат[3,1" gives
    // "Дат[,]".
    const QStringView inside = close < 0 ? QStringView(word).mid(open + 1) : QStringView(word).mid(open + 1, close - open - 1);
    const QString rest = close < 0 ? QString() : word.mid(close + 1);
    // Only whether a comma is present matters, so "Дат[1,2,3]" also gives "Дат[,]".
    return word.left(open + 1) + (inside.contains(u',') ? QStringLiteral(",") : QString()) + u']' + rest;
}

} // namespace FormulaWords
