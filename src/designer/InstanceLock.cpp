/*
 * Takes both locks in order and keeps them only when both succeed.
 */
#include "designer/InstanceLock.h"

#include <QDir>

InstanceLock::InstanceLock(const QString &currentDirectory, const QString &executableFolder)
{
    auto runLock = std::make_unique<LockFile>(QDir(currentDirectory).filePath(kRunLockName));
    // When the run lock fails, the folder lock is never tried, and m_error names the first lock
    // that failed.
    if (!runLock->Locked()) {
        m_error = runLock->errorText();
        return;
    }
    auto folderLock = std::make_unique<LockFile>(QDir(executableFolder).filePath(kFolderLockName));
    if (!folderLock->Locked()) {
        m_error = folderLock->errorText();
        return;
    }
    // The locks are moved in only once both hold, so Locked, which checks the folder lock, is true
    // exactly when both were taken.
    m_runLock = std::move(runLock);
    m_folderLock = std::move(folderLock);
}
