/*
 * Zips files under their paths relative to the base folder. The archive is built as target.part
 * and moved to target only after libzip has written it. Each folder on a path gets its own entry
 * once, before the first file below it. Every entry has the same modification time, and any
 * failure discards the archive and removes the part file.
 */
#include "DataSetSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

namespace DataSetSteps {

namespace {

// Entries carry a fixed time, so the same sources give the same archive.
constexpr time_t kEntryTime = 1767225600; // 2026-01-01 00:00 UTC

QString libzipError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

} // namespace

Result<void> packZip(const QString &target, const QString &baseFolder, const QStringList &files)
{
    const QDir base(baseFolder);
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return Result<void>::failure(QStringLiteral("cannot create %1 (libzip error %2)").arg(temporary).arg(error));

    // zip_discard drops the archive unwritten. Every failure after zip_open passes through here.
    auto fail = [&](const QString &message) {
        zip_discard(archive);
        QFile::remove(temporary);
        return Result<void>::failure(message);
    };

    QSet<QString> folders;
    for (const QString &file : files) {
        const QString name = base.relativeFilePath(QFileInfo(file).absoluteFilePath());
        if (name.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(name))
            return fail(QStringLiteral("%1 lies outside %2").arg(file, baseFolder));

        const QStringList parts = name.split(QLatin1Char('/'));
        QString folder;
        // Each prefix of the path becomes a folder entry once. For a/b/c.txt the loop adds a/ and
        // a/b/, and a later a/d.txt adds nothing.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            folder += parts[i] + QLatin1Char('/');
            if (folders.contains(folder))
                continue;
            folders.insert(folder);
            const zip_int64_t index = zip_dir_add(archive, folder.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
            if (index < 0)
                return fail(QStringLiteral("cannot add %1: %2").arg(folder, libzipError(archive)));
            zip_file_set_mtime(archive, zip_uint64_t(index), kEntryTime, 0);
        }

        zip_source_t *source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return fail(QStringLiteral("cannot read %1: %2").arg(file, libzipError(archive)));
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes ownership of a source only when the add succeeds, so a failed add frees
            // it here.
            zip_source_free(source);
            return fail(QStringLiteral("cannot add %1: %2").arg(name, libzipError(archive)));
        }
        zip_file_set_mtime(archive, zip_uint64_t(index), kEntryTime, 0);
    }

    // zip_close reads the source files and writes everything. When it fails, the archive is still
    // open and must be discarded.
    if (zip_close(archive) != 0) {
        const QString message = libzipError(archive);
        zip_discard(archive);
        QFile::remove(temporary);
        return Result<void>::failure(QStringLiteral("cannot write %1: %2").arg(target, message));
    }
    // QFile::rename does not replace an existing file, so the old target is removed first.
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        return Result<void>::failure(QStringLiteral("cannot write %1").arg(target));
    return Result<void>::success();
}

} // namespace DataSetSteps
