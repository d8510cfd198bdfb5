#pragma once
// Walks and deletes folder trees one folder at a time. Every folder is opened
// relative to its parent's descriptor and left again through "..", checked to be the
// folder it came from; so no path longer than the system allows is ever formed, a
// tree of any depth needs two descriptors at most, and a link is never followed.
// A tree that exists can always be walked and removed, whatever its depth.

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class FolderTree
{
public:
    enum class Kind { File, Folder, Other };

    struct Entry
    {
        int folderFd;            ///< the folder that holds the entry, open for *at() calls
        QByteArray name;         ///< the entry's name in that folder
        QByteArray relativePath; ///< "/"-separated below the root: "System_1/12.ini"
        Kind kind;
        off_t size;
        time_t modified;
    };

    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        /// Every entry in name order, a folder before its content; false stops the
        /// walk (and a folder's content is not visited).
        virtual bool visit(const Entry &entry) = 0;
        /// A folder after its content, seen from its parent.
        virtual void leave(int parentFd, const QByteArray &name) { (void)parentFd, (void)name; }
    };

    /// Walks the tree below `root`. Fails when the root cannot be opened, a folder
    /// cannot be listed or entered, or a folder was moved away during the walk.
    static Result<void> walk(const QString &root, Visitor &visitor);

    /// Deletes `root` with everything in it, hidden and read-only entries included;
    /// what cannot be deleted is passed over. False when `root` is no folder.
    static bool remove(const QString &root);
};
