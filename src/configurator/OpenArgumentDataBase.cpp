/*
 * Finds the argument database file and connects to it. The path is tried as given, then under the
 * program folder, each time by a lookup that ignores letter case. Every failure goes through
 * reportRunFailure with rcDatabaseError and gives null.
 */
#include "configurator/OpenArgumentDataBase.h"

#include "platform/Paths.h"

namespace {

const QString kCannotConnect = QStringLiteral("Не удается подключиться к базе данных. Работа приложения будет завершена");

} // namespace

std::unique_ptr<TDataBase> openArgumentDataBase(const QString &path, RunControl *run)
{
    QString found = Paths::fileNoCase(path);
    // The program-folder retry is made only for a non-empty path.
    if (found.isEmpty() && !path.isEmpty())
        found = Paths::fileNoCase(Paths::executableFolder() + path);
    // A user who started the program by hand must learn why it ends at once.
    if (found.isEmpty() || !Paths::fileExists(found)) {
        reportRunFailure(run, kCannotConnect, rcDatabaseError);
        return nullptr;
    }
    auto dataBase = std::make_unique<TDataBase>(found, run);
    // A found file that will not connect gets the same message and code as a missing one.
    if (!dataBase->Connect()) {
        reportRunFailure(run, kCannotConnect, rcDatabaseError);
        return nullptr;
    }
    return dataBase;
}
