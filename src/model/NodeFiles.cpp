/*
 * Builds paths under the working folder and checks stored names so that none of them leads out of
 * the controller or template folders.
 */
#include "model/NodeFiles.h"

#include "model/FileHelpers.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

#include <QFileInfo>

namespace NodeFiles {

QString templatesFolder()
{
    return Paths::workingFolder() + QStringLiteral("Templates/");
}

QString templateFilePath(const QString &name, const QString &folder)
{
    if (!Paths::isPlainFileName(name))
        return folder;
    const QString found = Paths::findFileNoCase(folder, name);
    // Without a match the exact name is still joined, so the caller gets a path even for a file
    // that is not there.
    return found.isEmpty() ? folder + name : found;
}

QString directoryPath(const QString &nodeDir)
{
    return Paths::joinStoredPath(Paths::workingFolder(), nodeDir);
}

bool isNodeDir(const QString &nodeDir)
{
    if (!nodeDir.endsWith(u'\\'))
        return false;
    const QString name = nodeDir.chopped(1);
    return name.startsWith(QStringLiteral("System_")) && Paths::isPlainFileName(name);
}

QString newNodeFilePath(const QString &folderPath)
{
    // Only checks that the name is free; nothing is created. With the default clock each attempt
    // waits 10 ms in MakeTimeStampName.
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const QString path = folderPath + MakeTimeStampName() + QStringLiteral(".ini");
        if (!QFileInfo::exists(path))
            return path;
    }
    throw SystemError(QStringLiteral("Невозможно создать файл узла в %1").arg(folderPath));
}

} // namespace NodeFiles
