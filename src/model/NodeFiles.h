#pragma once
// Where node files live: the controller folders of the working folder, the template
// folder, and fresh time-stamp names for new node files.

#include <QString>

namespace NodeFiles {

/// executable folder + "tmpprjct/Templates/".
QString templatesFolder();

/// A file name from a node file or templates.ini, placed in the template folder:
/// the exact name, else one that matches regardless of letter case, else the exact
/// name again. A name that is not plain gives the folder alone, so no path leads out
/// of it.
QString templateFilePath(const QString &name, const QString &folder = templatesFolder());

/// The path of a controller folder given as stored ("System_1\"): working folder + name + "/".
QString directoryPath(const QString &nodeDir);

/// A controller folder name as stored in project and structure files: "System_<stamp>\"
/// with a plain folder name. Anything else would lead a path out of the working folder.
bool isNodeDir(const QString &nodeDir);

/// A new "<stamp>.ini" path in the folder (with trailing "/") that no file has yet;
/// throws SystemError after kMaxNameAttempts taken names.
QString newNodeFilePath(const QString &folderPath);

} // namespace NodeFiles
