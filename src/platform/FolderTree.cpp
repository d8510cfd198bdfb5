#include "platform/FolderTree.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t kOwnerAccess = S_IRWXU;

// One folder on the way down: its entries and how far the walk has come through them.
struct Level
{
    QByteArray name; ///< in the parent folder; empty for the root
    std::vector<QByteArray> names;
    std::size_t next = 0;
    dev_t device = 0;
    ino_t inode = 0;
    qsizetype pathLength = 0; ///< length of the relative path above this folder
};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// The entry names of the open folder, sorted; "." and ".." left out.
bool listNames(int folderFd, std::vector<QByteArray> &names)
{
    // fdopendir takes the descriptor it is given; the walk keeps its own.
    const int copy = ::dup(folderFd);
    if (copy < 0)
        return false;
    DIR *dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    ::rewinddir(dir);
    names.clear();
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

/// A folder the owner may not list, enter or change gets those rights first, as
/// Windows clears a folder's read-only attribute before it deletes the folder.
void grantOwnerAccess(int parentFd, const char *name, mode_t mode)
{
    if ((mode & kOwnerAccess) != kOwnerAccess)
        ::fchmodat(parentFd, name, (mode & 07777) | kOwnerAccess, 0);
}

// The walk behind walk() and remove(). While removing, whatever cannot be opened or
// listed is passed over instead of failing the walk, and folders get owner rights.
Result<void> run(const QString &root, FolderTree::Visitor &visitor, bool removing)
{
    using R = Result<void>;
    const QByteArray rootPath = QFile::encodeName(root);
    struct stat info;
    if (::stat(rootPath.constData(), &info) != 0)
        return R::failure(systemText(errno), root);
    if (removing)
        grantOwnerAccess(AT_FDCWD, rootPath.constData(), info.st_mode);
    int fd = ::open(rootPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return R::failure(systemText(errno), root);

    std::vector<Level> stack(1);
    if (::fstat(fd, &info) != 0 || !listNames(fd, stack[0].names)) {
        const int error = errno;
        ::close(fd);
        return R::failure(systemText(error), root);
    }
    stack[0].device = info.st_dev;
    stack[0].inode = info.st_ino;
    QByteArray path; // relative path of the open folder

    auto fail = [&](int error, const QByteArray &where) {
        ::close(fd);
        return R::failure(systemText(error), QFile::decodeName(where));
    };

    while (!stack.empty()) {
        Level &top = stack.back();
        if (top.next < top.names.size()) {
            const QByteArray name = top.names[top.next++];
            const QByteArray relative = path.isEmpty() ? name : path + '/' + name;
            if (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (removing)
                    continue;
                return fail(errno, relative);
            }
            const FolderTree::Kind kind = S_ISDIR(info.st_mode)   ? FolderTree::Kind::Folder
                                          : S_ISREG(info.st_mode) ? FolderTree::Kind::File
                                                                  : FolderTree::Kind::Other;
            if (!visitor.visit({fd, name, relative, kind, info.st_size, info.st_mtime}))
                break;
            if (kind != FolderTree::Kind::Folder)
                continue;
            if (removing)
                grantOwnerAccess(fd, name.constData(), info.st_mode);
            const int child = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            Level below;
            below.name = name;
            below.pathLength = path.size();
            if (child < 0 || ::fstat(child, &info) != 0 || !listNames(child, below.names)) {
                const int error = errno;
                if (child >= 0)
                    ::close(child);
                if (removing)
                    continue;
                return fail(error, relative);
            }
            below.device = info.st_dev;
            below.inode = info.st_ino;
            ::close(fd);
            fd = child;
            path = relative;
            stack.push_back(std::move(below));
            continue;
        }
        if (stack.size() == 1)
            break;
        // Back up through "..", which must be the folder we came down from: a folder
        // moved elsewhere meanwhile would otherwise take the walk out of the tree.
        const Level &above = stack[stack.size() - 2];
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0 || ::fstat(parent, &info) != 0 || info.st_dev != above.device || info.st_ino != above.inode) {
            if (parent >= 0)
                ::close(parent);
            return fail(ESTALE, path);
        }
        ::close(fd);
        fd = parent;
        const QByteArray leaving = top.name;
        path.truncate(top.pathLength);
        stack.pop_back();
        visitor.leave(fd, leaving);
    }
    ::close(fd);
    return R::success();
}

class Remover : public FolderTree::Visitor
{
public:
    bool visit(const FolderTree::Entry &entry) override
    {
        if (entry.kind != FolderTree::Kind::Folder)
            ::unlinkat(entry.folderFd, entry.name.constData(), 0);
        return true;
    }
    void leave(int parentFd, const QByteArray &name) override { ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR); }
};

} // namespace

Result<void> FolderTree::walk(const QString &root, Visitor &visitor)
{
    return run(root, visitor, false);
}

bool FolderTree::remove(const QString &root)
{
    const QByteArray rootPath = QFile::encodeName(root);
    struct stat info;
    if (root.isEmpty() || ::stat(rootPath.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    Remover remover;
    run(root, remover, true);
    ::rmdir(rootPath.constData());
    return true;
}
