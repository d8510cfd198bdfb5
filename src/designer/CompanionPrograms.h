#pragma once
// The configurator and the journal reader that the designer carries inside itself.
// At start-up each missing one is written beside the designer (QV.exe, QX.exe) in
// the background, so the first window does not wait for some megabytes of disk
// writes; each file appears whole under its name or not at all. At the end of the
// run they are deleted again. A file already there, from a run that did not end
// properly, is used as it is.

#include "platform/Result.h"

#include <QByteArrayView>
#include <QString>

class QObject;

#include <functional>
#include <future>
#include <vector>

class CompanionPrograms
{
public:
    struct Program
    {
        QString fileName;     ///< "QV.exe"
        QByteArrayView bytes; ///< the whole executable; must outlive this object
    };

    CompanionPrograms(QString folder, std::vector<Program> programs);
    /// Waits for a write still running.
    ~CompanionPrograms();
    CompanionPrograms(const CompanionPrograms &) = delete;
    CompanionPrograms &operator=(const CompanionPrograms &) = delete;

    /// Starts writing the missing programs. `written` is called on the thread of the
    /// application's event loop once they are there, with the first failure if any;
    /// not at all once `context` (the application when null) is gone.
    void writeOut(std::function<void(const Result<void> &)> written = {}, QObject *context = nullptr);
    /// Waits until the programs are written: the first failure, if any.
    Result<void> waitUntilWritten();
    /// Deletes the programs; what cannot be deleted stays for the next run.
    void remove();

    QString pathOf(const QString &fileName) const;

    /// What the user reads when a program could not be written: a sentence of ours,
    /// then the system's reason as it gave it.
    static QString failureText(const ResultError &failure);

private:
    Result<void> writeMissing() const;
    Result<void> writeProgram(const Program &program) const;

    QString m_folder;
    std::vector<Program> m_programs;
    std::shared_future<Result<void>> m_writing;
};
