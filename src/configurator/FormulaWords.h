#pragma once
// Where the words of a formula line lie, as the formula editor's lists and boxes see
// them. A word is a run of the formula language's word characters, so brackets, dots
// and commas belong to it ("Дат[3,17].Пожар" is one word) and blanks separate.

#include <QString>

#include <optional>

namespace FormulaWords {

/// The word the item list takes as typed before the caret: blanks just before the
/// caret are skipped, then the word ending there is taken ("А или " gives "или").
QString wordBefore(const QString &line, int caret);
/// The word that holds the caret or ends at it: the hint box's word.
QString wordAt(const QString &line, int caret);

struct Span
{
    int start;
    int length;
};
/// Where word number index (from 0) of the line lies; nothing past the last word.
std::optional<Span> wordSpan(const QString &line, int index);

/// The index template of a denotation: the numbers in its brackets taken out, the comma
/// kept ("Дат[3,17]" gives "Дат[,]", "Блок[7]" gives "Блок[]", "Пульт" stays).
QString indexTemplate(const QString &word);

} // namespace FormulaWords
