#pragma once
// Files that exist but cannot be read, for tests that run as root as well (CI): while
// an UnreadableFiles object lives, the calling thread meets the file system as the
// unprivileged user "nobody" (its file-system identity only, setfsuid/setfsgid), so a
// file of mode 000 is refused to it as it is to every ordinary user. Other threads
// and the process's own identity stay as they were.

#include <QString>

class UnreadableFiles
{
public:
    UnreadableFiles();
    ~UnreadableFiles();
    UnreadableFiles(const UnreadableFiles &) = delete;
    UnreadableFiles &operator=(const UnreadableFiles &) = delete;

    /// True when this thread is refused a file of mode 000 now; a test that needs
    /// that skips when it is false (a root without the right to change identity).
    bool active() const { return m_active; }

    /// Takes every right away from the file, and makes the folder and the folders
    /// above it up to `root` open to all, so that the refused file is the only thing
    /// that stands in the way (the tests' temporary folders are private to root).
    static void makeUnreadable(const QString &file, const QString &root);

private:
    static bool refusesUnreadableFile();

    unsigned m_previousUser = 0;
    unsigned m_previousGroup = 0;
    bool m_changed = false;
    bool m_active = false;
};
