/*
 * Writes embedded executables into a folder on a background thread and deletes them later.
 * writeOut starts one std::async task, whose shared future is kept in m_writing. waitUntilWritten,
 * remove and the destructor all wait on that future, so the task, which captures this, never
 * outlives the object. No file is deleted while it is being written. Each file is made under a
 * temporary name and renamed into place.
 */
#include "designer/CompanionPrograms.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryFile>

namespace {

// Owner read, write and execute; group and others read and execute (0755).
constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther;

} // namespace

CompanionPrograms::CompanionPrograms(QString folder, std::vector<Program> programs)
    : m_folder(std::move(folder)), m_programs(std::move(programs))
{
}

CompanionPrograms::~CompanionPrograms()
{
    if (m_writing.valid())
        m_writing.wait();
}

QString CompanionPrograms::pathOf(const QString &fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

void CompanionPrograms::writeOut(std::function<void(const Result<void> &)> written, QObject *context)
{
    if (!context)
        context = QCoreApplication::instance();
    // The callback is queued to the context's thread, so it runs in that event loop; the same
    // result is also kept in the future for waitUntilWritten.
    m_writing = std::async(std::launch::async, [this, written = std::move(written), context] {
                    Result<void> result = writeMissing();
                    if (written && context)
                        QMetaObject::invokeMethod(context, [written, result] { written(result); },
                                                  Qt::QueuedConnection);
                    return result;
                }).share();
}

QString CompanionPrograms::failureText(const ResultError &failure)
{
    const QFileInfo file(failure.where);
    // For where "/d/QV.exe" this gives the file name QV.exe, the folder /d with native separators,
    // a period, and then the system's message on a new line.
    return QStringLiteral("Не удается записать программу ") + file.fileName() + QStringLiteral(" в папку ")
        + QDir::toNativeSeparators(file.absolutePath()) + QStringLiteral(".\n") + failure.message;
}

Result<void> CompanionPrograms::waitUntilWritten()
{
    if (!m_writing.valid())
        return Result<void>::failure(QStringLiteral("the companion programs were not written out"));
    return m_writing.get();
}

void CompanionPrograms::remove()
{
    if (m_writing.valid())
        m_writing.wait();
    for (const Program &program : m_programs) {
        const QString path = pathOf(program.fileName);
        if (!Paths::fileExists(path))
            continue;
        // Attributes are cleared first; a file that QFile::remove cannot delete simply stays.
        Paths::clearAttributes(path);
        QFile::remove(path);
    }
}

Result<void> CompanionPrograms::writeMissing() const
{
    Result<void> first;
    for (const Program &program : m_programs) {
        const Result<void> written = writeProgram(program);
        // Every program is attempted even after a failure; once first holds a failure it is no
        // longer replaced, so only the first failure is returned.
        if (!written && first)
            first = written;
    }
    return first;
}

// Written under a temporary name and renamed, so that no half-written program ever
// stands under the name the designer starts.
Result<void> CompanionPrograms::writeProgram(const Program &program) const
{
    const QString path = pathOf(program.fileName);
    // A file already under the name is taken as complete and left untouched.
    if (QFileInfo::exists(path))
        return {};
    if (program.bytes.isEmpty())
        return Result<void>::failure(QStringLiteral("Программа не встроена в Зодчик."), path);
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return Result<void>::failure(file.errorString(), path);
    if (file.write(program.bytes.data(), program.bytes.size()) != program.bytes.size() || !file.flush())
        return Result<void>::failure(file.errorString(), path);
    if (!file.setPermissions(kExecutable))
        return Result<void>::failure(file.errorString(), path);
    file.close();
    if (!file.rename(path))
        return Result<void>::failure(file.errorString(), path);
    // After the rename the temporary file's name is the final path, so auto-removal must be
    // switched off or the destructor would delete the finished program; on every earlier return it
    // still deletes the partial file.
    file.setAutoRemove(false);
    Paths::setHidden(path);
    return {};
}
