#pragma once
// Small tools for tests around zip archives: files, trees, hand-made archives and
// the Info-ZIP programs as the outside check.

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZipTestTools {

void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

/// Every file and folder below `folder`: relative path -> content ("/" ending for
/// folders, with an empty content). Hidden entries included, links not followed.
std::map<QString, QByteArray> treeContents(const QString &folder);

/// Bytes of every file below `folder`, read from the file sizes; 0 when it is not there.
quint64 bytesBelow(const QString &folder);

/// A relative path longer than any path may be (PATH_MAX): nested folders of a
/// hundred letters each, ending in the file "x".
std::string pathBeyondTheLimit();

/// Makes the folders of pathBeyondTheLimit() below `folder` one at a time, with the
/// file "x" in the deepest.
void makeTreeBeyondThePathLimit(const QString &folder);

/// Runs `work` in a child process that is killed (SIGKILL) once the work reports a
/// position of `percent` or more to the function it is handed; true when the child
/// died that way.
bool killedHalfWay(int percent, const std::function<void(const std::function<void(int)> &report)> &work);

/// Runs a program with byte arguments (passwords may be Windows-1251) in `folder`,
/// output discarded; returns its exit code, -1 when it could not run.
int runTool(const QString &folder, const std::vector<std::string> &arguments);

/// One entry of a hand-made archive.
struct RawEntry
{
    std::string name;              ///< stored exactly as given
    QByteArray content;
    bool stored = false;           ///< no compression, so the content is visible in the file
    unsigned unixMode = 0;         ///< e.g. S_IFLNK | 0777; 0 keeps libzip's default
};

/// Writes an archive with the entries as given, names unchecked; with a password,
/// every file entry is encrypted with the traditional PKWARE method.
void makeArchive(const QString &path, const std::vector<RawEntry> &entries, const std::string &password = {});

/// Writes an archive of one deflated entry of `size` zero bytes, made in moments
/// also for gigabytes: about a thousandth of the size, the compressed data of one
/// mebibyte of zeros repeated. The entry declares `declaredSize` as its size where
/// that is given (an archive that lies about it), else its true size.
void makeZerosArchive(const QString &path, const std::string &name, quint64 size,
                      std::optional<quint64> declaredSize = std::nullopt);

} // namespace ZipTestTools
