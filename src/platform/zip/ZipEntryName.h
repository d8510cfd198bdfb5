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

/// Whether the place `relative` (as toRelativePath gives it) below `folder` can be
/// reached by one path: no part longer than a file name may be (NAME_MAX bytes) and
/// the whole path shorter than PATH_MAX bytes. A longer or deeper entry could be made
/// folder by folder, but nothing could open, copy or delete it by its path again.
Result<void> checkPathLimit(const QString &folder, const QString &relative);

} // namespace ZipEntryName
