#pragma once
// A lock file that stands for "a process works here": held with flock() on a
// close-on-exec descriptor, so child programs do not inherit it and the system lets
// go of it when the holder dies, however it ends. The holder writes its process id
// into the file for whoever looks; the lock itself is the flock, never the content,
// so an empty or garbled file left behind is simply taken over.

#include <QString>

#include <optional>

class LockFile
{
public:
    /// Takes the lock without waiting. Locked() tells whether it was taken.
    explicit LockFile(const QString &path);
    /// Removes the file and lets go of the lock.
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    bool Locked() const { return m_descriptor >= 0; }
    /// Why the lock was not taken: held by another process, or the file could not be
    /// made (a folder without write access).
    QString errorText() const { return m_error; }
    QString path() const { return m_path; }

    struct Holder
    {
        bool held = false;
        /// The holder's process id as it wrote it; nothing for an empty or garbled file.
        std::optional<qint64> processId;
    };
    /// Looks at a lock without taking it: whether a process holds it now, and who.
    static Holder look(const QString &path);

private:
    QString m_path;
    QString m_error;
    int m_descriptor = -1;
};
