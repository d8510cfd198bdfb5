#include "platform/ArgumentCursor.h"

#include "platform/NumberText.h"

QString ArgumentCursor::notANumberText(const QString &option, const QString &value)
{
    return QStringLiteral("Параметр %1: значение \"%2\" не является числом и пропущено").arg(option, value);
}

QString ArgumentCursor::takeWords(const QString &closingWord)
{
    QString words;
    while (!atEnd()) {
        const QString word = take();
        if (word.toLower() == closingWord)
            break;
        words += word + QLatin1Char(' ');
    }
    return NumberText::trimmedControl(words).toString();
}
