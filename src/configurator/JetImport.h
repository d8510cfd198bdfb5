#pragma once
// Reads a Jet (Access) database file table by table with libmdb and copies every user
// table into an SQLite connection, so that the argument database's statements run on
// SQLite whatever form the file has. mdbtools' own SQL engine is not used: it returns
// wrong rows for plain comparisons.

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace JetImport {

/// True when the file's first bytes are those of a Jet 3/4 or ACE database.
bool looksLikeJet(const QByteArray &head);

/// Copies the user tables of the Jet file at path into target (an empty database).
/// Yes/no columns become 1 and 0; texts arrive as UTF-8.
Result<void> importInto(const QString &path, sqlite3 *target);

} // namespace JetImport
