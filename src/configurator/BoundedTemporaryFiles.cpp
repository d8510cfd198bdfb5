/*
 * Wraps SQLite's default file system so that every file except a main database file refuses writes
 * past a byte bound. Each file SQLite opens through it is one block: a BoundedFile header, then
 * the default file system's own file object, sized by szOsFile. boundedOpen fills the header and
 * opens the real file behind it. Every I/O method passes straight to the real file, except
 * boundedWrite, which first checks the bound. The constructor copies the default file system,
 * replaces its open, and registers the copy under a name of its own; the destructor unregisters
 * it.
 */
#include "configurator/BoundedTemporaryFiles.h"

#include <algorithm>
#include <atomic>

#include <sqlite3.h>

/// SQLite's default file system, with its own file object wrapped.
struct BoundedVfs : sqlite3_vfs
{
    // The default file system: it opens the real files, and every call is passed on to it.
    sqlite3_vfs *base = nullptr;
    // Copied into each file except the main database when it is opened; boundedWrite reads it from
    // there.
    sqlite3_int64 maxFileBytes = 0;
};

namespace {

/// Our file object; the default file system's own follows it in the same block.
struct BoundedFile
{
    sqlite3_file file;
    sqlite3_int64 maxBytes; ///< 0: unbounded

    // this + 1 is the first byte past the header, where szOsFile leaves room for the default file
    // system's file object.
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<BoundedFile *>(file)->real();
}

const sqlite3_io_methods *methodsOf(sqlite3_file *file)
{
    return realOf(file)->pMethods;
}

int boundedClose(sqlite3_file *file)
{
    return methodsOf(file)->xClose(realOf(file));
}

int boundedRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return methodsOf(file)->xRead(realOf(file), buffer, amount, offset);
}

int boundedWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    const sqlite3_int64 maxBytes = reinterpret_cast<BoundedFile *>(file)->maxBytes;
    // A write that would end past the bound fails whole and writes nothing: with a bound of 1000,
    // 200 bytes at offset 900 would end at 1100, so the result is SQLITE_FULL.
    if (maxBytes > 0 && offset + amount > maxBytes)
        return SQLITE_FULL;
    return methodsOf(file)->xWrite(realOf(file), buffer, amount, offset);
}

int boundedTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return methodsOf(file)->xTruncate(realOf(file), size);
}

int boundedSync(sqlite3_file *file, int flags)
{
    return methodsOf(file)->xSync(realOf(file), flags);
}

int boundedFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return methodsOf(file)->xFileSize(realOf(file), size);
}

int boundedLock(sqlite3_file *file, int level)
{
    return methodsOf(file)->xLock(realOf(file), level);
}

int boundedUnlock(sqlite3_file *file, int level)
{
    return methodsOf(file)->xUnlock(realOf(file), level);
}

int boundedCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return methodsOf(file)->xCheckReservedLock(realOf(file), reserved);
}

int boundedFileControl(sqlite3_file *file, int operation, void *argument)
{
    return methodsOf(file)->xFileControl(realOf(file), operation, argument);
}

int boundedSectorSize(sqlite3_file *file)
{
    return methodsOf(file)->xSectorSize(realOf(file));
}

int boundedDeviceCharacteristics(sqlite3_file *file)
{
    return methodsOf(file)->xDeviceCharacteristics(realOf(file));
}

int boundedShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    // The shared-memory methods exist only from method version 2, but kBoundedMethods declares
    // version 3, so SQLite may call them even when the real file is older; the wrapper answers for
    // the missing method.
    return methodsOf(file)->iVersion >= 2 ? methodsOf(file)->xShmMap(realOf(file), region, size, extend, memory)
                                          : SQLITE_IOERR_SHMMAP;
}

int boundedShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return methodsOf(file)->iVersion >= 2 ? methodsOf(file)->xShmLock(realOf(file), offset, count, flags)
                                          : SQLITE_IOERR_SHMLOCK;
}

void boundedShmBarrier(sqlite3_file *file)
{
    if (methodsOf(file)->iVersion >= 2)
        methodsOf(file)->xShmBarrier(realOf(file));
}

int boundedShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return methodsOf(file)->iVersion >= 2 ? methodsOf(file)->xShmUnmap(realOf(file), deleteFlag) : SQLITE_OK;
}

int boundedFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **page)
{
    // Memory-mapped pages exist only from method version 3; a null page makes SQLite read the data
    // the normal way.
    if (methodsOf(file)->iVersion >= 3)
        return methodsOf(file)->xFetch(realOf(file), offset, amount, page);
    *page = nullptr;
    return SQLITE_OK;
}

int boundedUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    return methodsOf(file)->iVersion >= 3 ? methodsOf(file)->xUnfetch(realOf(file), offset, page) : SQLITE_OK;
}

// Version 3, with every slot filled, so SQLite may call any method; each one checks the real
// file's version before passing the call on.
const sqlite3_io_methods kBoundedMethods = {
    3,
    boundedClose,
    boundedRead,
    boundedWrite,
    boundedTruncate,
    boundedSync,
    boundedFileSize,
    boundedLock,
    boundedUnlock,
    boundedCheckReservedLock,
    boundedFileControl,
    boundedSectorSize,
    boundedDeviceCharacteristics,
    boundedShmMap,
    boundedShmLock,
    boundedShmBarrier,
    boundedShmUnmap,
    boundedFetch,
    boundedUnfetch,
};

int boundedOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const auto *bounded = static_cast<BoundedVfs *>(vfs);
    auto *wrapper = reinterpret_cast<BoundedFile *>(file);
    // Everything but the database file: temporary tables, sorters and journals.
    wrapper->maxBytes = (flags & SQLITE_OPEN_MAIN_DB) ? 0 : bounded->maxFileBytes;
    // Stays null until the real file has methods, so a failed open leaves nothing for SQLite to
    // close through the wrapper.
    wrapper->file.pMethods = nullptr;
    const int rc = bounded->base->xOpen(bounded->base, name, wrapper->real(), flags, outFlags);
    // SQLite closes only a file whose methods are set; the real file sets its own
    // only when it needs a close.
    if (wrapper->real()->pMethods)
        wrapper->file.pMethods = &kBoundedMethods;
    // The default file system's own result, success or failure.
    return rc;
}

} // namespace

BoundedTemporaryFiles::BoundedTemporaryFiles(qint64 maxFileBytes) : m_maxFileBytes(maxFileBytes)
{
    // Sets the library up before its default file system is looked up.
    sqlite3_initialize();
    sqlite3_vfs *base = sqlite3_vfs_find(nullptr);
    // m_vfs stays empty, so name() returns null and callers open connections without the bound.
    if (!base)
        return;
    static std::atomic<unsigned> s_count{0};
    // Each object gets its own name: the first is "bounded-temporary-files-1", the next "-2". Two
    // objects alive at once therefore never register under the same name; the atomic counter keeps
    // the numbers distinct even when objects are built concurrently.
    m_name = "bounded-temporary-files-" + QByteArray::number(++s_count);
    auto vfs = std::make_unique<BoundedVfs>();
    // The default file system's own functions take the file system they belong to
    // only to find their settings, which the copy carries; its open is wrapped.
    static_cast<sqlite3_vfs &>(*vfs) = *base;
    // Capped at 2, so SQLite never calls the version-3 system-call slots through the copy.
    vfs->iVersion = std::min(base->iVersion, 2);
    // SQLite allocates this many bytes for each file: the wrapper's header plus the default file
    // system's object behind it.
    vfs->szOsFile = int(sizeof(BoundedFile)) + base->szOsFile;
    vfs->pNext = nullptr;
    // Points into m_name. The destructor unregisters the file system before m_name is destroyed,
    // so the name lives as long as the registration.
    vfs->zName = m_name.constData();
    vfs->xOpen = boundedOpen;
    vfs->base = base;
    vfs->maxFileBytes = maxFileBytes;
    // 0: not made the default, so only connections that name it use it. If registration fails, the
    // copy is freed and name() returns null.
    if (sqlite3_vfs_register(vfs.get(), 0) == SQLITE_OK)
        m_vfs = std::move(vfs);
}

BoundedTemporaryFiles::~BoundedTemporaryFiles()
{
    if (m_vfs)
        sqlite3_vfs_unregister(m_vfs.get());
}

const char *BoundedTemporaryFiles::name() const
{
    // Null whenever registration did not happen.
    return m_vfs ? m_name.constData() : nullptr;
}
