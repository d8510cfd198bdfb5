#include "configurator/OpenArgumentDataBase.h"

#include "platform/Paths.h"

#include <QFileInfo>

namespace {

QString existingFile(const QString &path)
{
    if (Paths::fileExists(path))
        return path;
    const QFileInfo info(path);
    return Paths::findFileNoCase(info.path(), info.fileName());
}

} // namespace

std::unique_ptr<TDataBase> openArgumentDataBase(const QString &path, RunControl *run)
{
    QString found = existingFile(path);
    if (found.isEmpty() && !path.isEmpty())
        found = existingFile(Paths::executableFolder() + path);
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
