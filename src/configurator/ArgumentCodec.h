#pragma once
// Converts a formula operand between its text, a device denotation with its loop and
// address followed by a state name ("Дат[3,17].Пожар"), and its 8-character code in
// the argument table: type number (2 hex digits), address (2), loop (1), state ID (3).
// A numeric constant n is n in 8 hex digits. Both ways consult the argument database;
// a failed query counts as a failed conversion (the database shows its own box).

#include <QString>

class ArgumentQueries;

class ArgumentCodec
{
public:
    explicit ArgumentCodec(ArgumentQueries &queries) : m_queries(queries) {}

    /// The code of an argument text; false for a text without a dot, malformed or
    /// out-of-range indices, a type or state the database does not name once, and a
    /// database value the code cannot carry (see FindArgumentType, FindStateId).
    bool ArgumentTextToCode(const QString &text, QString &code);
    /// The text of a code; false for a code that is not 8 hex-like characters, that
    /// the database does not name once, or whose type's range bounds are not numbers
    /// from 0 to 255 (read as FindArgumentType reads them). `text` keeps what was
    /// found so far.
    bool ArgumentCodeToText(const QString &code, QString &text);

    /// Cuts the indices out of "Тип[3,17]" (template "Тип[,]"), "Тип[7]" ("Тип[]") or
    /// leaves "Тип" as it is with loop and address 0. An index outside 0-255 or not a
    /// number fails.
    static bool SplitIndices(QString &text, int &loop, int &address);
    /// The type of a template with the indices given: its states table, the effective
    /// address and loop (a fixed range gives its single value), and its type number.
    /// False when a range bound or the type number is not a number from 0 to 255.
    bool FindArgumentType(const QString &denotation, QString &statesTable, int &address, int &loop, int &typeNumber);
    /// The ID of a state in upper case; false unless it is three hex digits.
    bool FindStateId(const QString &state, const QString &statesTable, QString &id);

private:
    ArgumentQueries &m_queries;
};
