#pragma once
// How the formula editor colours a line. Words are runs of the formula language's word
// characters, so brackets, dots, commas and comparison signs belong to the words they
// touch and colour as identifiers; a word that is a keyword ("и", "или", "иск", "не", in
// any letter case) or a whole number gets its own colour; any other character that is
// not a blank is a symbol.

#include <QString>

#include <vector>

enum class FormulaSpanKind { Identifier, Keyword, Number, Symbol };

struct FormulaSpan
{
    int start;
    int length;
    FormulaSpanKind kind;
};

/// The coloured parts of a line, left to right; blanks belong to none.
std::vector<FormulaSpan> formulaSpans(const QString &line);
