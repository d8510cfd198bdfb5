#pragma once
// The command lines with which the designer starts the configurator (QV.exe) and
// the journal reader (QX.exe). Every value (a node's display name, a path, a port)
// is one argument of its own and no shell ever reads the line, so a name with
// blanks or one that looks like an option stays the text it is. Names that may
// hold blanks travel between their opening and closing words (-caption ...
// /caption), which the children's parsers read up to the closing word.
//
// The configurator's paths are relative to the designer's folder, the children's
// working folder: "tmpprjct/System_2026121318475012/2026121318480133.dcf". The
// journal reader's data folder (-dir) is absolute, the designer's folder in front.

#include <QString>
#include <QStringList>

class TAddrNode;

/// The three bytes that address a device on the network.
struct DeviceAddress
{
    quint8 node = 0;
    quint8 bus = 0;
    quint8 controller = 0;

    /// A controller is (0, 0, its address); a bus unit (128, its address, the
    /// controller's); a detector or I/O unit (its address, the bus unit's, the
    /// controller's). Any other level counts as a controller.
    static DeviceAddress of(const TAddrNode &node);
};

struct ChildCommandLine
{
    enum class Batch { Read, Write };

    QString program;       ///< full path of the executable
    QStringList arguments; ///< one value each

    /// The line as one text, for logs and messages: the values joined by blanks.
    QString text() const;

    /// "QV.exe -dialog -argsbase <base> -caption N /caption -rootname N /rootname -open
    /// <file> -node n -bus b -ctrlr c", then "-port <name> -baudrate <rate>" when a port
    /// is named.
    static ChildCommandLine editor(const TAddrNode &node, const QString &portName, int baudRate);
    /// "QV.exe -read|-write -usereturncode -argsbase <base> -open <file> -node n -bus b
    /// -ctrlr c -port <name> -baudrate <rate>", port and rate always.
    static ChildCommandLine batch(Batch operation, const TAddrNode &node, const QString &portName, int baudRate);
    /// "QX.exe -dialog -type 2 -device N /device -dir <Log folder> /dir -node 0 -bus 0
    /// -ctrlr c", then the journal tail.
    static ChildCommandLine controllerJournal(const TAddrNode &controller, const QString &portName, bool autoRead,
                                              int baudRate);
    /// "QX.exe -dialog -type 1 -device N(controller)N(bus unit) /device -dir <Log folder>
    /// /dir -node 128 -bus b -ctrlr c", then the journal tail.
    static ChildCommandLine busUnitJournal(const TAddrNode &controller, const TAddrNode &busUnit, bool autoRead,
                                           int baudRate, const QString &portName);

    /// Name and address as the children and the progress log show a node: "ИПР 3 (3)",
    /// "ИПР 3 (?)" while its file gives no address.
    static QString displayName(const TAddrNode &node);
    /// "tmpprjct/<node folder>/<node file name>".
    static QString nodeFile(const TAddrNode &node);
    /// "tmpprjct/Templates/<file name of the node's argument database>".
    static QString argumentDataBase(const TAddrNode &node);
};
