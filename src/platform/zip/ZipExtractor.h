#pragma once
// Unpacks a zip archive (a project file, the template archive) into a folder. Every
// entry must land below that folder: absolute names, ".." parts and links are
// refused, and one refused or unreadable entry fails the whole extraction. What it
// writes is bounded (UnpackBudget): an archive that would fill the disk fails too.

#include "platform/Result.h"
#include "platform/zip/UnpackBudget.h"

#include <QString>

#include <functional>
#include <optional>

class Progress;

class ZipExtractor
{
public:
    /// Called when an encrypted entry cannot be read with the present password;
    /// `rejected` is that password, empty when none was set. Returns the next
    /// password to try, or nothing to give up.
    using PasswordHandler = std::function<std::optional<QString>(const QString &rejected)>;

    static constexpr int kDefaultPasswordRetries = 231;

    void setPassword(const QString &password) { m_password = password; }
    /// The password set, or the last one the password handler gave.
    QString password() const { return m_password; }
    /// How many times the password handler is asked for one entry before it fails.
    void setPasswordRetries(int retries) { m_passwordRetries = retries; }
    /// The caller's progress stage, begun with a maximum of 100: the extraction sets
    /// its position in percent and stops when it is cancelled. May be null.
    void setProgress(Progress *progress) { m_progress = progress; }
    void setPasswordHandler(PasswordHandler handler) { m_askPassword = std::move(handler); }
    /// What one extraction may write, across all its entries.
    void setLimits(const UnpackLimits &limits) { m_limits = limits; }

    /// Extracts every entry below `folder`, which must exist; returns the number of
    /// entries. On failure what was extracted before stays: the caller removes it.
    Result<int> extractAll(const QString &archive, const QString &folder);

    /// The last extraction was cancelled through the progress or given up by the
    /// password handler (it then failed too).
    bool aborted() const { return m_aborted; }

private:
    class Run;

    QString m_password;
    int m_passwordRetries = kDefaultPasswordRetries;
    Progress *m_progress = nullptr;
    PasswordHandler m_askPassword;
    UnpackLimits m_limits;
    bool m_aborted = false;
};
