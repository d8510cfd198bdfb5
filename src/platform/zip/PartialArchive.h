#pragma once
// The archive being written for a file. It is built in a hidden folder of its own
// beside the file, ".<file name>.saving-XXXXXX" (six random letters or digits), which
// stays locked while the writing lasts, and takes the file's name in one step only
// when it is complete. A writer killed half-way leaves that folder behind; the next
// save or open of the same file removes every such folder of that file that no
// running writer holds, and nothing else.

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

class PartialArchive
{
public:
    /// Makes and locks the folder beside `archivePath`; check isOpen() / openError().
    explicit PartialArchive(const QString &archivePath);
    /// Removes what is left of the folder.
    ~PartialArchive();
    PartialArchive(const PartialArchive &) = delete;
    PartialArchive &operator=(const PartialArchive &) = delete;

    bool isOpen() const { return m_folderFd >= 0; }
    QString openError() const { return m_openError; }

    /// Where the archive is to be written (inside the folder).
    QString workPath() const;

    /// Gives the written archive the file's name, in place of a file of that name,
    /// whose permissions it takes over.
    Result<void> commit();

    /// Removes the partial archives of that file whose writers are gone.
    static void removeStale(const QString &archivePath);

private:
    QString m_target;
    QByteArray m_folder;
    int m_folderFd = -1;
    QString m_openError;
};
