#include "platform/ArgumentCursor.h"

#include "platform/NumberText.h"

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
