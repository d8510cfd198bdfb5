#pragma once
// Names of zip entries as they come from a project file or the template archive.
// An entry may only ever name a place below the folder it is extracted into.

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace ZipEntryName {

/// A stored name as text: UTF-8 when the bytes are valid UTF-8 (the zip format's
/// UTF-8 flag, and what Info-ZIP writes on Linux), else the DOS code page 866 that
/// archivers on Russian Windows write.
QString decode(const QByteArray &stored);

struct RelativePath
{
    QString path;     ///< "/"-separated, no empty, "." or ".." parts: "System_1/12.ini"
    bool isFolder;    ///< the stored name ended with a separator
};

/// The place an entry names below the extraction folder. "\" counts as a separator,
/// as Windows archivers write it; "a//b" and "a/./b" mean "a/b". Refused: empty
/// names, absolute names ("/x", "\x", "C:x", "\\server\x"), any ".." part, ":" and
/// control characters anywhere (no Windows file name holds them).
Result<RelativePath> toRelativePath(const QString &name);

} // namespace ZipEntryName
