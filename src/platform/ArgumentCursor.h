#pragma once
// Reads a program's command-line arguments one at a time, as the configurator's and
// the journal reader's options take them. A word list such as
//   -caption ИПР (3) /caption
// is read from whole arguments up to its closing word, which the designer passes
// after every name that may contain blanks.

#include <QString>
#include <QStringList>

class ArgumentCursor
{
public:
    /// The arguments after the program name; they must outlive the cursor.
    explicit ArgumentCursor(const QStringList &arguments) : m_arguments(arguments) {}

    bool atEnd() const { return m_next >= m_arguments.size(); }
    bool hasNext() const { return !atEnd(); }
    /// Position of the next argument, 0 for the first.
    qsizetype position() const { return m_next; }
    /// The next argument without taking it; empty at the end.
    QString peek() const { return atEnd() ? QString() : m_arguments[m_next]; }
    QString take() { return m_arguments[m_next++]; }

    /// The words up to the closing word, which is taken but not included and matches in
    /// any letter case; without it, all that is left. The words are joined by single
    /// blanks and the result trimmed, so blanks inside one argument stay.
    QString takeWords(const QString &closingWord);

private:
    const QStringList &m_arguments;
    qsizetype m_next = 0;
};
