#pragma once
// Packs a folder tree (a project's working folder) into a zip archive: every file
// and folder below it, hidden ones included, named relative to it, deflated; with
// a password, every file is encrypted with the traditional PKWARE method, keyed
// with the Windows-1251 bytes of the password.

#include "platform/Result.h"

#include <QString>

class Progress;

class ZipWriter
{
public:
    /// Empty means no encryption.
    void setPassword(const QString &password) { m_password = password; }
    /// The caller's progress stage, begun with a maximum of 100: the writing sets its
    /// position in percent and stops when it is cancelled. May be null.
    void setProgress(Progress *progress) { m_progress = progress; }

    /// Writes the archive of `folder` to `archive` and returns the number of entries.
    /// The archive is complete beside `archive` (PartialArchive) before it takes that
    /// name in one step, so a failure (an unreadable file, a full disk, a stop) leaves
    /// an existing `archive` as it was; partial archives of `archive` left by writers
    /// killed half-way are removed first. The tree is read one folder at a time. Links,
    /// special files and names too long to be unpacked again fail the writing; an
    /// empty tree is refused.
    Result<int> packFolder(const QString &folder, const QString &archive);

private:
    QString m_password;
    Progress *m_progress = nullptr;
};
