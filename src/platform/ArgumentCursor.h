#pragma once
// Reads a program's command-line arguments one at a time, as the configurator's and
// the journal reader's options take them. A word list such as
//   -caption ИПР (3) /caption
// is read from whole arguments up to its closing word, which the designer passes
// after every name that may contain blanks.

#include <QString>
#include <QStringList>

#include <optional>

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

    /// What the programs log for an option whose value is no number, which they ignore.
    static QString notANumberText(const QString &option, const QString &value);

    /// The value of a device address option (-node, -bus, -ctrlr): a number from 0 to
    /// 255, decimal or hex. Anything else gives nothing and appends the note the
    /// programs log for it: a number outside the byte would reach another device.
    static std::optional<quint8> addressByte(const QString &option, const QString &value, QStringList &notes);

private:
    const QStringList &m_arguments;
    qsizetype m_next = 0;
};
