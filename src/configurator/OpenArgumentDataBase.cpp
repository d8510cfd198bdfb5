#include "configurator/OpenArgumentDataBase.h"

#include "platform/Paths.h"

std::unique_ptr<TDataBase> openArgumentDataBase(const QString &path, RunControl *run)
{
    QString found = Paths::fileNoCase(path);
    if (found.isEmpty() && !path.isEmpty())
        found = Paths::fileNoCase(Paths::executableFolder() + path);
    if (found.isEmpty() || !Paths::fileExists(found))
        return nullptr;
    auto dataBase = std::make_unique<TDataBase>(found, run);
    if (!dataBase->Connect()) {
        reportRunFailure(run, QStringLiteral("Не удается подключиться к базе данных. Работа приложения будет завершена"),
                      rcDatabaseError);
        return nullptr;
    }
    return dataBase;
}
