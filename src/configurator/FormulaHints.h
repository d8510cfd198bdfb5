#pragma once
// The texts of the formula editor's two hint boxes: the index ranges of the device type
// being typed ("1-8 - Номер шлейфа", "1-250 - Vivor или индекс"), and what the compiler
// expected where a formula failed ("Ожидается: Конец формулы;").

#include <QString>
#include <QStringList>

#include <optional>

class ArgumentQueries;

class FormulaHints
{
public:
    explicit FormulaHints(ArgumentQueries &queries) : m_queries(queries) {}

    /// The lines of the index box for the word at the caret (or the box's own word
    /// when the caret is on none); nothing when the box does not open. After "<" or
    /// ">" it names the range of a number.
    std::optional<QStringList> IndexRangeLines(const QString &word);

    /// The one index of a "[]" type: its address range (kind 2) when the addresses
    /// vary, else its loop range (kind 1); false when both are fixed or the template
    /// names no single type.
    bool GetIndexRange(const QString &denotationTemplate, int &minimum, int &kind, int &maximum);
    /// Both ranges of a "[,]" type; false when the template names no single type.
    bool GetIndexRanges(const QString &denotationTemplate, int &busMin, int &addrMax, int &addrMin, int &busMax);

    /// The error box's line.
    static QString ExpectedLine(const QString &expected);

private:
    ArgumentQueries &m_queries;
};
