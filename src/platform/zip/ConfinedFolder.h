#pragma once
// Creates and reads files and folders below one root folder without ever leaving it:
// every step opens the next folder relative to the previous one and refuses links, so
// a link left in the tree cannot redirect a write or a read elsewhere.

#include "platform/Result.h"

#include <QString>

class ConfinedFolder
{
public:
    /// Opens the root; it must exist. Check isOpen() / openError().
    explicit ConfinedFolder(const QString &root);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder &) = delete;
    ConfinedFolder &operator=(const ConfinedFolder &) = delete;

    bool isOpen() const { return m_rootFd >= 0; }
    QString openError() const { return m_openError; }

    /// Makes the folder and any missing folders above it; `relative` as given by
    /// ZipEntryName ("Plans", "System_1/sub").
    Result<void> makeFolder(const QString &relative);

    /// Creates the file afresh for writing (an existing one is replaced) and returns
    /// its descriptor, which the caller closes. Missing folders above it are made.
    Result<int> createFile(const QString &relative);

    /// Removes a file made by createFile (a partly written one).
    void removeFile(const QString &relative);

    /// Opens an existing file for reading and returns its descriptor, which the
    /// caller closes; no folder is made.
    Result<int> openFile(const QString &relative);

private:
    enum class MissingFolders { Make, Fail };
    Result<int> openFolder(const QStringList &parts, MissingFolders missing);
    /// The folder of `relative` from the cache, opened when it is another one;
    /// `fileName` gets the last part.
    Result<int> cachedFolderOf(const QString &relative, QString &fileName, MissingFolders missing);

    int m_rootFd = -1;
    QString m_openError;
    // The last folder opened for a file: entries of one folder usually come together.
    QString m_cachedFolder;
    int m_cachedFd = -1;
};
