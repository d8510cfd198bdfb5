/*
 * Orders texts by comparing them one character at a time through a sort key that ignores case and
 * follows a fixed Cyrillic alphabet. The same comparison is registered on SQLite connections as a
 * UTF-8 collation callback.
 */
#include "configurator/RussianCollation.h"

#include <QString>

#include <sqlite3.h>

#include <utility>

namespace RussianCollation {

namespace {

// Lower-case Cyrillic letters in alphabet order; Ukrainian and Belarusian letters
// stand after their nearest Russian neighbour.
constexpr char16_t kCyrillicOrder[] = u"абвгґдеєёжзиіїйклмнопрстуўфхцчшщъыьэюя";

// The key is a pair (group, rank), compared group first: 0 for other characters, 1 for digits, 2
// for Latin a–z, 3 for the Cyrillic block, 4 for other letters. Lower-casing first makes case
// irrelevant.
std::pair<int, int> sortKey(QChar c)
{
    const QChar lower = c.toLower();
    const char16_t code = lower.unicode();
    if (code >= u'a' && code <= u'z')
        return {2, code};
    if (code >= 0x0400 && code <= 0x04FF) {
        for (int i = 0; kCyrillicOrder[i]; ++i)
            if (kCyrillicOrder[i] == code)
                return {3, i};
        // A Cyrillic-block character outside the list gets 100 plus its code, so it sorts after
        // every listed letter.
        return {3, 100 + code};
    }
    if (lower.isDigit())
        return {1, code};
    if (lower.isLetter())
        return {4, code};
    return {0, code};
}

// SQLite passes byte counts without a terminating NUL, so each side is decoded with its own
// length.
int collate(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    const QString textA = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString textB = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    return compare(textA, textB);
}

} // namespace

int compare(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto keyA = sortKey(a[i]);
        const auto keyB = sortKey(b[i]);
        if (keyA != keyB)
            return keyA < keyB ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text is a prefix of the other, the shorter sorts first: "аб" before "абв".
    return a.size() < b.size() ? -1 : 1;
}

bool install(sqlite3 *connection)
{
    return sqlite3_create_collation(connection, kName, SQLITE_UTF8, nullptr, collate) == SQLITE_OK;
}

} // namespace RussianCollation
