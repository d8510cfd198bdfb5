/*
 * Recognises Jet or ACE file heads and imports such a file. The helper runs under the limits and
 * writes an SQLite file into a temporary folder. That file is opened read-only and copied whole
 * into target with SQLite's online backup.
 */
#include "configurator/JetImport.h"

#include "platform/Paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace JetImport {

bool looksLikeJet(const QByteArray &head)
{
    // The 15-byte signature starts at offset 4, so at least 19 bytes are needed.
    return head.size() >= 19 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

Result<void> importInto(const QString &path, sqlite3 *target, const ProcessLimits &limits)
{
    // Only this user can look into the folder, and it goes with everything in it.
    QTemporaryDir folder;
    if (!folder.isValid())
        return Result<void>::failure(QStringLiteral("cannot create a temporary folder: %1").arg(folder.errorString()));
    // The helper's output lives inside the QTemporaryDir, which removes it when importInto
    // returns.
    const QString tables = folder.filePath(QStringLiteral("tables.sqlite"));
    const QString helper = Paths::executableFolder() + QLatin1String(kHelperProgram);
    if (auto ran = runLimited(helper, {path, tables}, limits); !ran)
        return Result<void>::failure(ran.error().message, path);

    sqlite3 *source = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed on that path too.
    if (sqlite3_open_v2(QFile::encodeName(tables).constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(source);
        return Result<void>::failure(QStringLiteral("cannot open the imported tables"), path);
    }
    // The backup copies the whole main database over target's main; step -1 copies all pages in
    // one call.
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    // finish runs whether or not the step succeeded, so the backup's resources are always
    // released.
    if (backup)
        sqlite3_backup_finish(backup);
    sqlite3_close(source);
    if (!copied)
        return Result<void>::failure(QStringLiteral("cannot copy the imported tables: %1").arg(QString::fromUtf8(sqlite3_errmsg(target))),
                                     path);
    return Result<void>::success();
}

} // namespace JetImport
