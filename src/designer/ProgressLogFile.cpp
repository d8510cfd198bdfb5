/*
 * Encodes each line in Windows-1251 followed by CR LF, then writes the bytes through QSaveFile and
 * returns a failure text naming the path.
 */
#include "designer/ProgressLogFile.h"

#include "platform/Cp1251Codec.h"

#include <QSaveFile>

namespace ProgressLogFile {

Result<void> save(const QStringList &lines, const QString &path)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Cp1251Codec::encode(line) + "\r\n";
    QSaveFile file(path);
    // Open, a short write and commit each end in failure; without a commit QSaveFile drops its
    // temporary file, so the target stays unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Result<void>::failure(QStringLiteral("Не удается сохранить файл ") + path + QStringLiteral(": ") +
                                     file.errorString());
    return Result<void>::success();
}

} // namespace ProgressLogFile
