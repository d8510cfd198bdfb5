#pragma once
// Unpacks a zip archive (a project file, the template archive) into a folder. Every
// entry must land below that folder: absolute names, ".." parts and links are
// refused, and one refused or unreadable entry fails the whole extraction.

#include "platform/Result.h"

#include <QString>

#include <functional>
#include <optional>

class ZipExtractor
{
public:
    /// Percent done, 0 to 100; returning false stops the extraction.
    using ProgressHandler = std::function<bool(int percent)>;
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
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    void setPasswordHandler(PasswordHandler handler) { m_askPassword = std::move(handler); }

    /// Extracts every entry below `folder`, which must exist; returns the number of
    /// entries. On failure what was extracted before stays: the caller removes it.
    Result<int> extractAll(const QString &archive, const QString &folder);

    /// The last extraction was stopped by the progress handler or the password
    /// handler (it then failed too).
    bool aborted() const { return m_aborted; }

private:
    class Run;

    QString m_password;
    int m_passwordRetries = kDefaultPasswordRetries;
    ProgressHandler m_progress;
    PasswordHandler m_askPassword;
    bool m_aborted = false;
};
