/*
 * Packs a folder tree into a zip archive, replacing the file at the given path only once the
 * archive is complete. packFolder lists the tree through TreeLister, refusing links, special files
 * and paths that are too long, and opens the root as a ConfinedFolder. It then creates the archive
 * in a PartialArchive work place. Each listed entry is added, files as a FileSource with deflate
 * and, when a password is set, traditional PKWARE encryption. Nothing is read until zip_close,
 * which pulls each file through FileSource's callback while onProgress and onCancel track it.
 * commit() then gives the finished archive the file's name.
 */
#include "platform/zip/ZipWriter.h"

#include "platform/Cp1251Codec.h"
#include "platform/FolderTree.h"
#include "platform/Progress.h"
#include "platform/zip/ConfinedFolder.h"
#include "platform/zip/PartialArchive.h"
#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

struct TreeEntry
{
    // Names are kept as raw file-name bytes and passed to libzip flagged as UTF-8.
    QByteArray name; ///< relative, "/"-separated, folders with a trailing "/"
    bool isFolder;
    // Size and time come from the listing and are handed to libzip through the STAT command.
    off_t size;
    time_t modified;
};

// Lists the tree in name order, folders before their content. Links and special files
// fail the listing, and so do names no path could reach again when the archive is
// opened (the working folder is unpacked where it was packed).
class TreeLister : public FolderTree::Visitor
{
public:
    explicit TreeLister(const QString &root) : m_root(root) {}

    bool visit(const FolderTree::Entry &entry) override
    {
        const QString name = QFile::decodeName(entry.relativePath);
        // Returning false stops the walk at the first refused entry, and m_failure then names it
        // by its full path.
        if (entry.kind == FolderTree::Kind::Other) {
            m_failure = ResultError{QStringLiteral("ссылки и особые файлы не упаковываются"), m_root + u'/' + name};
            return false;
        }
        Result<void> reachable = ZipEntryName::checkPathLimit(m_root, name);
        if (!reachable) {
            m_failure = reachable.error();
            return false;
        }
        const bool folder = entry.kind == FolderTree::Kind::Folder;
        // A folder gets its trailing "/" here, which is the form zip_dir_add is given later.
        entries.push_back({folder ? entry.relativePath + '/' : entry.relativePath, folder, entry.size, entry.modified});
        return true;
    }

    const std::optional<ResultError> &failure() const { return m_failure; }

    std::vector<TreeEntry> entries;

private:
    QString m_root;
    std::optional<ResultError> m_failure;
};

// A file of the tree as libzip reads it while it writes the archive: opened below the
// root one folder at a time (ConfinedFolder), only while libzip reads it.
class FileSource
{
public:
    FileSource(ConfinedFolder &tree, const TreeEntry &entry) : m_tree(tree), m_entry(entry)
    {
        zip_error_init(&m_error);
    }
    ~FileSource()
    {
        closeFile();
        zip_error_fini(&m_error);
    }

    // The trampoline libzip calls; state is the FileSource passed to zip_source_function.
    static zip_int64_t callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<FileSource *>(state)->handle(data, length, command);
    }

private:
    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN: {
            // The file is opened through the ConfinedFolder below the root, by the listed name,
            // only when libzip asks for it.
            Result<int> fd = m_tree.openFile(QFile::decodeName(m_entry.name));
            if (!fd)
                return fail(ZIP_ER_OPEN, errno);
            m_fd = *fd;
            return 0;
        }
        case ZIP_SOURCE_READ: {
            for (;;) {
                const ssize_t n = ::read(m_fd, data, length);
                // A read of 0 tells libzip the file has ended.
                if (n >= 0)
                    return n;
                if (errno != EINTR)
                    return fail(ZIP_ER_READ, errno);
            }
        }
        case ZIP_SOURCE_CLOSE:
            closeFile();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto *stat = static_cast<zip_stat_t *>(data);
            zip_stat_init(stat);
            // The size given is the listed one; libzip reads the data itself through READ.
            stat->size = zip_uint64_t(m_entry.size);
            stat->mtime = m_entry.modified;
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            // This is how libzip reads the error that fail() recorded for the failed command.
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_FREE:
            // Once zip_source_function has succeeded, this command is what frees the state. Before
            // that, packFolder deletes it itself.
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Only these commands are announced, so libzip does not ask for seeking or writing.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

    zip_int64_t fail(int zipError, int systemError)
    {
        zip_error_set(&m_error, zipError, systemError);
        return -1;
    }

    void closeFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    ConfinedFolder &m_tree;
    TreeEntry m_entry;
    int m_fd = -1;
    zip_error_t m_error;
};

struct ProgressState
{
    Progress *progress;
    int lastPercent = -1;
};

void onProgress(zip_t *, double fraction, void *data)
{
    auto *state = static_cast<ProgressState *>(data);
    const int percent = std::clamp(int(fraction * 100), 0, 100);
    // Once cancelled, the bar is no longer moved; onCancel stops the close instead.
    if (percent == state->lastPercent || !state->progress || state->progress->isCanceled())
        return;
    state->lastPercent = percent;
    state->progress->setPosition(percent);
}

int onCancel(zip_t *, void *data)
{
    const Progress *progress = static_cast<ProgressState *>(data)->progress;
    // A nonzero result makes libzip abandon zip_close.
    return progress && progress->isCanceled() ? 1 : 0;
}

} // namespace

Result<int> ZipWriter::packFolder(const QString &folder, const QString &archivePath)
{
    // An empty password means the entries are not encrypted, and it skips the encoding check. The
    // check comes before any listing or writing.
    if (!m_password.isEmpty() && !Cp1251Codec::canEncode(m_password))
        return Result<int>::failure(QStringLiteral("пароль содержит знаки вне кодировки Windows-1251"));
    const QByteArray password = Cp1251Codec::encode(m_password);

    // The same cleaned absolute root is used for the listing, for error paths and for the
    // ConfinedFolder.
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    TreeLister lister(root);
    Result<void> listed = FolderTree::walk(root, lister);
    // The lister's failure names the refused entry, so it is checked before the walk's own result.
    if (lister.failure())
        return *lister.failure();
    if (!listed)
        return listed.error();
    if (lister.entries.empty())
        return Result<int>::failure(QStringLiteral("нечего упаковывать: папка пуста"), folder);
    ConfinedFolder tree(root);
    if (!tree.isOpen())
        return Result<int>::failure(tree.openError());

    // The archive is complete in a folder of its own beside the file before it takes
    // the file's name; what earlier writers killed half-way left there goes first.
    PartialArchive::removeStale(archivePath);
    PartialArchive partial(archivePath);
    if (!partial.isOpen())
        return Result<int>::failure(partial.openError());
    int errorCode = 0;
    // ZIP_TRUNCATE starts the work file empty even if something is already there.
    zip_t *archive = zip_open(QFile::encodeName(partial.workPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive)
        return Result<int>::failure(zipErrorText(errorCode), archivePath);
    // The error text is read before zip_discard, which frees the archive and throws away what was
    // added without writing anything.
    auto fail = [&](const QString &where) {
        Result<int> failure = Result<int>::failure(zipErrorText(zip_get_error(archive)), where);
        zip_discard(archive);
        return failure;
    };

    for (const TreeEntry &entry : lister.entries) {
        if (entry.isFolder) {
            if (zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return fail(QString::fromUtf8(entry.name));
            continue;
        }
        auto *state = new FileSource(tree, entry);
        zip_source_t *source = zip_source_function(archive, &FileSource::callback, state);
        if (!source) {
            delete state;
            return fail(QString::fromUtf8(entry.name));
        }
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add did not take is still the caller's to free, and freeing
            // it sends FREE, which deletes the FileSource.
            zip_source_free(source);
            return fail(QString::fromUtf8(entry.name));
        }
        // A level of 0 asks libzip for the default deflate level.
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
            return fail(QString::fromUtf8(entry.name));
        // The password bytes are the Windows-1251 encoding, the same encoding the extractor uses
        // when it reads them back.
        if (!password.isEmpty()
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
            return fail(QString::fromUtf8(entry.name));
    }

    // The callbacks only run inside zip_close, so a state on the stack outlives every call to
    // them.
    ProgressState progress{m_progress};
    zip_register_progress_callback_with_state(archive, 0.0, onProgress, nullptr, &progress);
    zip_register_cancel_callback_with_state(archive, onCancel, nullptr, &progress);
    // This is where every file is read, compressed and written to the work path. On failure the
    // archive is still open, so fail() discards it.
    if (zip_close(archive) != 0)
        return fail(archivePath);
    // Only a complete archive reaches this point. If the rename fails, the target file keeps its
    // old content.
    Result<void> committed = partial.commit();
    if (!committed)
        return committed.error();
    // The count includes folder entries.
    return int(lister.entries.size());
}
