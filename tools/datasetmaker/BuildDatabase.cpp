/*
 * Runs an SQL script into a fresh SQLite database named target.part and moves it to target only
 * after the whole script succeeded. On a failure the part file is removed.
 */
#include "DataSetSteps.h"

#include <QFile>

#include <sqlite3.h>

namespace DataSetSteps {

Result<void> buildDatabase(const QString &script, const QString &target)
{
    QFile in(script);
    if (!in.open(QIODevice::ReadOnly))
        return Result<void>::failure(QStringLiteral("cannot read %1: %2").arg(script, in.errorString()));
    // One transaction for the whole script: sqlite3_exec stops at the first error, and the
    // uncommitted work is deleted with the file.
    const QByteArray sql = "BEGIN;\n" + in.readAll() + "\nCOMMIT;";

    const QString temporary = target + QStringLiteral(".part");
    // A leftover .part file would open as an existing database, and the script would run on top of
    // it.
    QFile::remove(temporary);
    sqlite3 *connection = nullptr;
    if (sqlite3_open(QFile::encodeName(temporary).constData(), &connection) != SQLITE_OK) {
        sqlite3_close(connection);
        return Result<void>::failure(QStringLiteral("cannot create %1").arg(temporary));
    }
    char *message = nullptr;
    const int status = sqlite3_exec(connection, sql.constData(), nullptr, nullptr, &message);
    const QString error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(connection);
    if (status != SQLITE_OK) {
        QFile::remove(temporary);
        return Result<void>::failure(QStringLiteral("%1: %2").arg(script, error));
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        return Result<void>::failure(QStringLiteral("cannot write %1").arg(target));
    return Result<void>::success();
}

} // namespace DataSetSteps
