/*
 * Parses command-line values for the programs' options. Bad values become log notes instead of
 * failures, and words that may contain blanks are collected into one text.
 */
#include "platform/ArgumentCursor.h"

#include "platform/NumberText.h"

QString ArgumentCursor::notANumberText(const QString &option, const QString &value)
{
    return QStringLiteral("Параметр %1: значение \"%2\" не является числом и пропущено").arg(option, value);
}

std::optional<quint8> ArgumentCursor::addressByte(const QString &option, const QString &value, QStringList &notes)
{
    const std::optional<qint64> number = NumberText::parseInt64(value);
    if (!number) {
        notes.append(notANumberText(option, value));
        return std::nullopt;
    }
    // Values like -1 or 256 parse as numbers but are refused here, with their own note.
    if (*number < 0 || *number > 0xFF) {
        notes.append(QStringLiteral("Параметр %1: значение \"%2\" не является адресом от 0 до 255 и пропущено")
                         .arg(option, value));
        return std::nullopt;
    }
    return quint8(*number);
}

QString ArgumentCursor::takeWords(const QString &closingWord)
{
    QString words;
    while (!atEnd()) {
        const QString word = take();
        // Only the argument is lowered, so the closing word must be passed in lower case.
        if (word.toLower() == closingWord)
            break;
        // For "ИПР", "(3)", "/caption" this collects "ИПР (3) ", and the trim then drops the last
        // blank.
        words += word + QLatin1Char(' ');
    }
    return NumberText::trimmedControl(words).toString();
}
