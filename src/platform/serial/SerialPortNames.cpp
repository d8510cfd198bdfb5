#include "platform/serial/SerialPortNames.h"

#include <QSerialPortInfo>

namespace SerialPortNames {

QStringList parseExtraPorts(const QString &value)
{
    QStringList paths;
    // Spaces around a path are dropped, so "a : b" gives "a" and "b"; an entry that is blank after
    // trimming is skipped.
    for (const QString &entry : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString path = entry.trimmed();
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

// Builds the port-menu list from the system ports and the extra paths, and finds a command-line
// name in it regardless of case.
QStringList available()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (!names.contains(info.portName()))
            names.append(info.portName());
    // An extra path equal to a system port name stays listed once, at the system port's place.
    for (const QString &path : parseExtraPorts(qEnvironmentVariable(kExtraPortsVariable)))
        if (!names.contains(path))
            names.append(path);
    return names;
}

qsizetype indexOf(const QStringList &names, const QString &text)
{
    // Both sides go through toLower; the first match wins, so list order decides between names
    // differing only in case.
    const QString wanted = text.toLower();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).toLower() == wanted)
            return i;
    return -1;
}

} // namespace SerialPortNames
