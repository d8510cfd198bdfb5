#pragma once
// Files and paths. Every model path is built from the executable folder, never from
// the current directory. Paths stored in files use "\" and are mapped to "/" in
// joinStoredPath only; no other code builds a path from a stored text.

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Paths {

/// The running program's folder with a trailing "/"; tests may set another.
QString executableFolder();
void setExecutableFolder(const QString &folder);

/// executableFolder() + "tmpprjct/": where the open project lives unpacked.
QString workingFolder();

/// Joins a folder and a path as stored in a file ("System_1\node.eds"): "\" becomes "/".
QString joinStoredPath(const QString &folder, const QString &stored);

/// A folder named on a command line, with a trailing "/": the text as it stands when
/// it names an existing folder (a folder of this machine may have "\" in its name),
/// else read as a stored path, "\" as the separator.
QString folderFromCommandLine(const QString &text);

/// A plain file or folder name: not empty, not "." or "..", no "/", "\" or ":".
/// Names read from project files must pass this before they reach a file operation.
bool isPlainFileName(const QString &name);

/// True for an existing regular file (a folder is not a file).
bool fileExists(const QString &path);
bool directoryExists(const QString &path);

/// Where a file named on a command line or in a dialog is read from: the path itself
/// when it names a file, else the same path under the executable folder when that
/// names one, else empty.
QString fileHereOrBesideProgram(const QString &path);

/// The path of `name` in `folder`: the exact name when it exists, else the first
/// entry whose name matches regardless of letter case, else empty.
QString findFileNoCase(const QString &folder, const QString &name);

/// The file at the path, else the entry of its folder whose name matches regardless of
/// letter case (names read from data that may come from Windows), else empty.
QString fileNoCase(const QString &path);

/// The whole content of a file; nothing when it does not exist. A file that is there
/// but cannot be read (no permission, a folder or a pipe in its place, a read error)
/// is a failure with the user's text "Ошибка чтения файла <path>: <reason>".
Result<std::optional<QByteArray>> readFile(const QString &path);

/// Copies a file without ever overwriting: fails when the target exists.
Result<void> copyFileNoOverwrite(const QString &source, const QString &target);

/// Windows' hidden attribute has no meaning here; kept so callers read as the system does.
void setHidden(const QString &path);

/// Windows' "clear attributes": makes the file (or folder) and its parent folder writable.
void clearAttributes(const QString &path);

/// The last component of a path written with "/" or "\".
QString fileNamePart(const QString &path);

} // namespace Paths
