#pragma once
// Keeps designers apart for the whole run. "run.tmp" in the current directory stops
// a second designer started from the same directory; "tmpprjct.lock" in the
// executable folder stops one started from another directory, since the working
// folder tmpprjct/ and the companion programs lie in the executable folder.

#include "platform/LockFile.h"

#include <QString>

#include <memory>

class InstanceLock
{
public:
    InstanceLock(const QString &currentDirectory, const QString &executableFolder);

    bool Locked() const { return m_folderLock != nullptr; }
    /// Which lock could not be taken and why, for the log.
    QString errorText() const { return m_error; }

    static inline const QString kRunLockName = QStringLiteral("run.tmp");
    static inline const QString kFolderLockName = QStringLiteral("tmpprjct.lock");

private:
    std::unique_ptr<LockFile> m_runLock;
    std::unique_ptr<LockFile> m_folderLock;
    QString m_error;
};
