#pragma once
// An SQLite file system, registered for the life of the object, under which no
// temporary file grows past a size: a write beyond it fails as a full disk. SQLite
// sorts and builds the tables of a query in temporary files; an argument database
// that comes inside a project may hold a view whose query never ends, and without a
// bound its temporary file fills the disk (3.8 GB in 90 s). The database file
// itself is opened through it unbounded.

#include <QByteArray>
#include <QtGlobal>

#include <memory>

/// SQLite's file system structure with the bound; defined where it is used.
struct BoundedVfs;

class BoundedTemporaryFiles
{
public:
    explicit BoundedTemporaryFiles(qint64 maxFileBytes);
    ~BoundedTemporaryFiles();
    BoundedTemporaryFiles(const BoundedTemporaryFiles &) = delete;
    BoundedTemporaryFiles &operator=(const BoundedTemporaryFiles &) = delete;

    /// The name to open a connection with (sqlite3_open_v2's last argument); null
    /// when SQLite has no default file system to build on.
    const char *name() const;

    qint64 maxFileBytes() const { return m_maxFileBytes; }

private:
    qint64 m_maxFileBytes;
    QByteArray m_name;
    std::unique_ptr<BoundedVfs> m_vfs;
};
