/*
 * Unpacks a zip archive into a folder. ZipExtractor::extractAll opens the archive read-only and
 * the target folder as a ConfinedFolder, then hands both to a Run, which lives for that one
 * extraction. Run::extractAll first sums the declared sizes for the progress bar, then goes
 * through the entries in index order. For each entry it decodes and checks the name, classifies
 * the entry by its external attributes, and then either makes a folder or copies the file in
 * chunks. Each chunk is admitted by the UnpackBudget, written, and then followed by a progress and
 * cancel check. Run shares its owner's password, cancel flag and progress, so a password accepted
 * for one entry is tried first for the next.
 */
#include "platform/zip/ZipExtractor.h"

#include "platform/zip/ConfinedFolder.h"
#include "platform/Cp1251Codec.h"
#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipErrorText.h"
#include "platform/Progress.h"

#include <QFile>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bit is tested in the low byte of the external attributes when the entry was made under DOS.
constexpr zip_uint32_t kDosFolderAttribute = 0x10;
// One chunk is the most that is read, budgeted and written between two cancel checks.
constexpr size_t kChunkSize = 256 * 1024;

struct ArchiveCloser
{
    // zip_discard rather than zip_close: the archive is only read, so there is nothing to write
    // back.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryFilePtr = std::unique_ptr<zip_file_t, EntryFileCloser>;

// Owns a descriptor. close() can be called early and repeatedly; it reports the result of the
// first real close and makes the destructor a no-op afterwards, so a file can be closed before it
// is removed.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    int close()
    {
        int result = 0;
        if (m_fd >= 0)
            result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        // Short writes continue from where they stopped. A write that returns 0 counts as a
        // failure, so the loop cannot spin forever.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Reading an encrypted entry with a wrong password that passed the one-byte header
// check gives garbage, which shows up as a broken deflate stream or a wrong CRC.
bool meansWrongPassword(int zipError)
{
    return zipError == ZIP_ER_WRONGPASSWD || zipError == ZIP_ER_NOPASSWD || zipError == ZIP_ER_CRC
           || zipError == ZIP_ER_ZLIB || zipError == ZIP_ER_COMPRESSED_DATA;
}

enum class EntryKind { File, Folder, Link, Special };

// Unix entries carry their mode in the high 16 bits of the attributes. For example, 0x41ED0000
// shifted right by 16 gives 0x41ED, and masking with S_IFMT gives S_IFDIR, so the entry is a
// folder. A mode with no type bits, other systems, or unreadable attributes fall back to the
// trailing separator of the name.
EntryKind entryKind(zip_t *archive, zip_uint64_t index, const ZipEntryName::RelativePath &path)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0) {
        if (system == ZIP_OPSYS_UNIX) {
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                return EntryKind::Link;
            if (type == S_IFDIR)
                return EntryKind::Folder;
            if (type != 0 && type != S_IFREG)
                return EntryKind::Special;
        } else if (system == ZIP_OPSYS_DOS && (attributes & kDosFolderAttribute)) {
            return EntryKind::Folder;
        }
    }
    return path.isFolder ? EntryKind::Folder : EntryKind::File;
}

} // namespace

// One extraction: the open archive, the target folder and the progress so far.
class ZipExtractor::Run
{
public:
    Run(ZipExtractor &owner, zip_t *archive, ConfinedFolder &target, const QString &folder)
        : m_owner(owner), m_archive(archive), m_target(target), m_folder(folder), m_budget(owner.m_limits) {}

    Result<int> extractAll();

private:
    enum class ReadOutcome { Done, WrongPassword, Failed };

    Result<void> extractEntry(zip_uint64_t index);
    Result<void> extractFile(zip_uint64_t index, const zip_stat_t &stat, const QString &relative);
    ReadOutcome copyEntry(zip_uint64_t index, bool encrypted, int fd, QString &failure);
    bool advance(zip_uint64_t bytes, bool entryEnd);
    Result<void> stopped();

    ZipExtractor &m_owner;
    zip_t *m_archive;
    ConfinedFolder &m_target;
    QString m_folder;
    UnpackBudget m_budget;
    zip_uint64_t m_total = 0;
    // m_total is the sum of declared sizes plus one per entry. m_done grows with the bytes
    // actually read plus one at each entry end, so it can pass m_total when entries hold more than
    // they declare.
    zip_uint64_t m_done = 0;
    int m_lastPercent = -1;
};

Result<int> ZipExtractor::Run::extractAll()
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // An entry whose size cannot be read still adds its 1.
        if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            m_total += stat.size;
        m_total += 1; // so that empty entries and folders move the bar too
    }
    // Sets the bar and looks at the cancel flag once before anything is written.
    if (!advance(0, true))
        return stopped().error();
    for (zip_int64_t i = 0; i < count; ++i) {
        Result<void> done = extractEntry(zip_uint64_t(i));
        if (!done)
            return done.error();
    }
    // The count includes folder entries.
    return int(count);
}

Result<void> ZipExtractor::Run::extractEntry(zip_uint64_t index)
{
    // The raw bytes are read so that decode(), not libzip, chooses between UTF-8 and code page
    // 866.
    const char *stored = zip_get_name(m_archive, index, ZIP_FL_ENC_RAW);
    if (!stored)
        return Result<void>::failure(zipErrorText(zip_get_error(m_archive)));
    const QString name = ZipEntryName::decode(QByteArray(stored));
    Result<ZipEntryName::RelativePath> path = ZipEntryName::toRelativePath(name);
    if (!path)
        return path.error();
    Result<void> reachable = ZipEntryName::checkPathLimit(m_folder, path->path);
    if (!reachable)
        return Result<void>::failure(reachable.error().message, name);

    zip_stat_t stat;
    if (zip_stat_index(m_archive, index, 0, &stat) != 0)
        return Result<void>::failure(zipErrorText(zip_get_error(m_archive)), name);

    // The kind is only checked after the name has passed, so a link named "../x" is refused for
    // its name.
    switch (entryKind(m_archive, index, *path)) {
    case EntryKind::Link:
        return Result<void>::failure(QStringLiteral("ссылки в архиве не допускаются"), name);
    case EntryKind::Special:
        return Result<void>::failure(QStringLiteral("особые файлы в архиве не допускаются"), name);
    case EntryKind::Folder: {
        Result<void> made = m_target.makeFolder(path->path);
        if (!made)
            return made;
        // A folder's declared size, normally 0, is still counted as done, so the total reached at
        // the end matches m_total.
        return advance((stat.valid & ZIP_STAT_SIZE) ? stat.size : 0, true) ? Result<void>::success() : stopped();
    }
    case EntryKind::File:
        break;
    }
    return extractFile(index, stat, path->path);
}

Result<void> ZipExtractor::Run::extractFile(zip_uint64_t index, const zip_stat_t &stat, const QString &relative)
{
    // An entry whose encryption method is not reported is read as unencrypted.
    const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    Result<int> created = m_target.createFile(relative);
    if (!created)
        return created.error();
    FileDescriptor fd(*created);

    // Snapshots taken so that a retry puts the progress and the budget back to where this entry
    // began.
    const zip_uint64_t doneBefore = m_done;
    const quint64 writtenBefore = m_budget.written();
    int asked = 0;
    for (;;) {
        QString failure;
        const ReadOutcome outcome = copyEntry(index, encrypted, fd.get(), failure);
        if (outcome == ReadOutcome::Done)
            break;
        // Tested before the outcome, because a cancel seen inside copyEntry comes back as Failed
        // with no message; this turns it into the stopped result instead.
        if (m_owner.m_aborted) {
            fd.close();
            m_target.removeFile(relative);
            return stopped();
        }
        // asked counts how many times the handler was called for this entry. With 2 retries, for
        // example, three passwords are tried and the handler is called twice before the entry
        // fails.
        if (outcome == ReadOutcome::Failed || asked >= m_owner.m_passwordRetries) {
            fd.close();
            m_target.removeFile(relative);
            return Result<void>::failure(failure, relative);
        }
        ++asked;
        std::optional<QString> next;
        if (m_owner.m_askPassword)
            next = m_owner.m_askPassword(m_owner.m_password);
        // A missing handler gives no password, so it is treated the same as a handler that gives
        // up: the whole extraction is marked aborted.
        if (!next) {
            m_owner.m_aborted = true;
            fd.close();
            m_target.removeFile(relative);
            return stopped();
        }
        // Kept on the owner, so later encrypted entries start with it and password() reports it
        // afterwards.
        m_owner.m_password = *next;
        // Start the entry again: what the wrong password produced is thrown away.
        if (::ftruncate(fd.get(), 0) != 0 || ::lseek(fd.get(), 0, SEEK_SET) != 0)
            return Result<void>::failure(QString::fromLocal8Bit(std::strerror(errno)), relative);
        m_done = doneBefore;
        m_budget.giveBack(m_budget.written() - writtenBefore);
    }
    // The close result is checked, since a file that fails to close is reported instead of being
    // counted as extracted.
    if (fd.close() != 0)
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(errno)), relative);
    return advance(0, true) ? Result<void>::success() : stopped();
}

ZipExtractor::Run::ReadOutcome ZipExtractor::Run::copyEntry(zip_uint64_t index, bool encrypted, int fd,
                                                           QString &failure)
{
    // An encrypted entry with no password goes the wrong-password way, so the handler is asked for
    // one, with an empty rejected password, rather than the entry failing outright.
    if (encrypted && m_owner.m_password.isEmpty()) {
        failure = zipErrorText(ZIP_ER_NOPASSWD);
        return ReadOutcome::WrongPassword;
    }
    // Passwords are passed to libzip as Windows-1251 bytes. A password with characters outside
    // that encoding cannot match, so it counts as wrong without opening the entry.
    if (encrypted && !Cp1251Codec::canEncode(m_owner.m_password)) {
        failure = zipErrorText(ZIP_ER_WRONGPASSWD);
        return ReadOutcome::WrongPassword;
    }
    const QByteArray password = Cp1251Codec::encode(m_owner.m_password);
    EntryFilePtr file(encrypted ? zip_fopen_index_encrypted(m_archive, index, 0, password.constData())
                                : zip_fopen_index(m_archive, index, 0));
    if (!file) {
        zip_error_t *error = zip_get_error(m_archive);
        // The archive's error is cleared so that the next attempt or entry does not read this one.
        const bool wrong = encrypted && meansWrongPassword(zip_error_code_zip(error));
        failure = wrong ? zipErrorText(ZIP_ER_WRONGPASSWD) : zipErrorText(error);
        zip_error_clear(m_archive);
        return wrong ? ReadOutcome::WrongPassword : ReadOutcome::Failed;
    }
    std::unique_ptr<char[]> buffer(new char[kChunkSize]);
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer.get(), kChunkSize);
        if (read < 0) {
            zip_error_t *error = zip_file_get_error(file.get());
            // Garbage from a wrong password that passed the header check is reported
            // as what it is, a wrong password, not as a broken archive.
            if (encrypted && meansWrongPassword(zip_error_code_zip(error))) {
                failure = zipErrorText(ZIP_ER_WRONGPASSWD);
                return ReadOutcome::WrongPassword;
            }
            failure = zipErrorText(error);
            return ReadOutcome::Failed;
        }
        if (read == 0)
            return ReadOutcome::Done;
        // The chunk is admitted before it is written, so a refused chunk adds nothing to the
        // folder or the disk.
        const Result<void> admitted = m_budget.admit(fd, zip_uint64_t(read));
        if (!admitted) {
            failure = admitted.error().message;
            return ReadOutcome::Failed;
        }
        if (!writeAll(fd, buffer.get(), size_t(read))) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            return ReadOutcome::Failed;
        }
        // A cancel comes back as Failed with an empty message; extractFile tells this apart by
        // m_aborted.
        if (!advance(zip_uint64_t(read), false))
            return ReadOutcome::Failed;
    }
}

// Moves the bar at the end of an entry and inside one when the percentage changes.
// The cancel is looked at after every chunk: the percentage comes from the sizes the
// archive declares, and an entry that declares less than it holds would never move
// it. False when the extraction is to stop.
bool ZipExtractor::Run::advance(zip_uint64_t bytes, bool entryEnd)
{
    m_done += bytes + (entryEnd ? 1 : 0);
    // Without a progress, only a give-up from the password handler can stop the extraction.
    if (!m_owner.m_progress)
        return !m_owner.m_aborted;
    // Clamped because m_done can pass m_total. For example, 1500 done of 1000 declared shows 100.
    const int percent = m_total == 0 ? 100 : int(std::min<zip_uint64_t>(100, m_done * 100 / m_total));
    if (entryEnd || percent != m_lastPercent) {
        m_lastPercent = percent;
        m_owner.m_progress->setPosition(percent);
    }
    // The flag is never cleared during the run, so one cancel stops every later step as well.
    if (m_owner.m_progress->isCanceled())
        m_owner.m_aborted = true;
    return !m_owner.m_aborted;
}

Result<void> ZipExtractor::Run::stopped()
{
    return Result<void>::failure(QStringLiteral("операция прервана"));
}

Result<int> ZipExtractor::extractAll(const QString &archivePath, const QString &folder)
{
    // Reset so that aborted() describes only this extraction.
    m_aborted = false;
    int errorCode = 0;
    // Read as Info-ZIP's unzip reads it: from the central directory, without
    // libzip's strict check (ZIP_CHECKCONS), which refuses archives that other
    // writers make every day (a local header keeping a size beside its data
    // descriptor, bytes after the end record). Entries that overlap or lie about
    // their sizes meet the budget instead: it counts what is written.
    ArchivePtr archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode));
    if (!archive)
        return Result<int>::failure(zipErrorText(errorCode), archivePath);
    ConfinedFolder target(folder);
    if (!target.isOpen())
        return Result<int>::failure(target.openError());
    Run run(*this, archive.get(), target, folder);
    Result<int> result = run.extractAll();
    // Failures that name no place, such as a cancel, are given the archive's path.
    if (!result && result.error().where.isEmpty())
        return Result<int>::failure(result.error().message, archivePath);
    return result;
}
