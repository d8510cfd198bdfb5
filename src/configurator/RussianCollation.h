#pragma once
// Text order of the argument database: letter case is ignored, Cyrillic included,
// and Cyrillic letters follow the Russian alphabet ("ё" between "е" and "ж", not after
// "я" as in Unicode). Blanks and punctuation sort before digits, digits before Latin,
// Latin before Cyrillic. Two texts are equal exactly when they differ only in case.

#include <QStringView>

struct sqlite3;

namespace RussianCollation {

/// The name under which the collation is registered on a connection.
inline constexpr char kName[] = "ru_ci";

/// < 0, 0 or > 0 as a sorts before, equal to or after b.
int compare(QStringView a, QStringView b);

/// Registers the collation on an SQLite connection; false when SQLite refuses.
bool install(sqlite3 *connection);

} // namespace RussianCollation
