#pragma once
// Jet (Access) argument databases are read by the helper program JetImport, which
// ships beside the configurator: libmdb cannot be made safe against a damaged file
// from inside (a file cut short makes it loop while its memory grows), so it runs in
// a short-lived child bounded in time and memory, and hands the tables back as an
// SQLite file in a private temporary folder.

#include "platform/LimitedProcess.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace JetImport {

/// The helper's file name in the program folder.
inline constexpr const char *kHelperProgram = "JetImport";

/// True when the file's first bytes are those of a Jet 3/4 or ACE database.
bool looksLikeJet(const QByteArray &head);

/// Copies the user tables of the Jet file at path into target (an empty database)
/// through the helper beside the program. Yes/no columns become 1 and 0. Fails when
/// the helper is missing, fails, or runs over the limits.
Result<void> importInto(const QString &path, sqlite3 *target, const ProcessLimits &limits = {});

} // namespace JetImport
