#pragma once
// The port list of the port menus, the same in all three programs: the machine's
// serial ports by name ("ttyS0", "ttyUSB0"), then every path listed in the
// environment variable SERIAL_EXTRA_PORTS (colon-separated), so that virtual
// ports and pseudo-terminals can be chosen too.

#include <QStringList>

namespace SerialPortNames {

inline constexpr char kExtraPortsVariable[] = "SERIAL_EXTRA_PORTS";

/// System ports first in the order the system gives them, then the extra paths;
/// empty entries and repeats are left out.
QStringList available();

/// The extra paths of a SERIAL_EXTRA_PORTS value.
QStringList parseExtraPorts(const QString &value);

/// Where a port named on a command line stands among the listed names: the first
/// that equals it regardless of letter case ("ttyusb0" finds "ttyUSB0"); -1 when none.
qsizetype indexOf(const QStringList &names, const QString &text);

} // namespace SerialPortNames
