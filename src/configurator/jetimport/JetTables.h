#pragma once
// Reads a Jet (Access) database file table by table with libmdb and copies every user
// table into an SQLite connection. mdbtools' own SQL engine is not used: it returns
// wrong rows for plain comparisons. libmdb trusts the file: a damaged one can make it
// loop or read without end, so only the JetImport helper program runs this.

#include "platform/Result.h"

#include <QString>

struct sqlite3;

namespace JetTables {

/// Copies the user tables of the Jet file at path into target (an empty database).
/// Yes/no columns become 1 and 0; texts arrive as UTF-8.
Result<void> copyInto(const QString &path, sqlite3 *target);

} // namespace JetTables
