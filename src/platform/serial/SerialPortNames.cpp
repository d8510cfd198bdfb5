#include "platform/serial/SerialPortNames.h"

#include <QSerialPortInfo>

namespace SerialPortNames {

QStringList parseExtraPorts(const QString &value)
{
    QStringList paths;
    for (const QString &entry : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString path = entry.trimmed();
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QStringList available()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (!names.contains(info.portName()))
            names.append(info.portName());
    for (const QString &path : parseExtraPorts(qEnvironmentVariable(kExtraPortsVariable)))
        if (!names.contains(path))
            names.append(path);
    return names;
}

} // namespace SerialPortNames
