#pragma once
// Info-ZIP's zip and unzip, the outside measure the project benchmarks hold our
// archive code against. A password goes in as its Windows-1251 bytes, the way the
// designer keys its archives; an empty password packs without one.

#include "RunCommand.h"
#include "platform/Cp1251Codec.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>
#include <vector>

/// Packs everything below the folder into the archive, which is made anew; zip's exit code.
inline int infoZipPack(const QString &folder, const QString &archive, const QString &password)
{
    QFile::remove(archive);
    std::vector<std::string> arguments{"zip", "-q", "-r"};
    if (!password.isEmpty())
        arguments.insert(arguments.end(), {"-P", Cp1251Codec::encode(password).toStdString()});
    arguments.insert(arguments.end(), {archive.toStdString(), "."});
    return runCommand(folder, arguments);
}

/// Unpacks the archive into the target folder; unzip's exit code.
inline int infoZipUnpack(const QString &archive, const QString &target, const QString &password)
{
    std::vector<std::string> arguments{"unzip", "-q"};
    if (!password.isEmpty())
        arguments.insert(arguments.end(), {"-P", Cp1251Codec::encode(password).toStdString()});
    arguments.insert(arguments.end(), {archive.toStdString(), "-d", target.toStdString()});
    return runCommand(QFileInfo(archive).absolutePath(), arguments);
}
