#pragma once
// The configurator's command line, as a user or the designer gives it:
//   Tunexa device.dcf
//   Tunexa -dialog -argsbase base.mdb -caption ИПР (3) /caption -rootname ИПР (3) /rootname
//          -open tmpprjct/System_1/node.dcf -node 3 -bus 2 -ctrlr 1 -port ttyUSB0 -baudrate 115200
//   Tunexa -read -usereturncode -argsbase base.mdb -open node.dcf -node 3 -bus 2 -ctrlr 1 -port ...
// Options are matched regardless of letter case; values keep theirs. An option that
// needs a value is recognised only when one follows; unknown arguments are ignored,
// and the later of two equal options wins.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tunexa {

struct CommandLine
{
    bool debug = false;
    bool dialog = false;
    /// From -open, or a first argument that names an existing file; empty when none.
    QString fileToOpen;
    /// The whole window caption from -caption or -fullcaption.
    std::optional<QString> caption;
    std::optional<QString> rootName;
    /// -bus, -node and -ctrlr: numbers from 0 to 255.
    std::optional<quint8> bus;
    std::optional<quint8> node;
    std::optional<quint8> controller;
    /// What was ignored: an address value that is no number ("-bus 3x") or lies
    /// outside 0..255 ("-node 259"), one text each.
    QStringList warnings;
    /// Every -port and -baudrate value in order; each that the menus hold is chosen
    /// in turn, so the last listed one wins.
    QStringList ports;
    QStringList baudRates;
    bool hidePort = false;
    /// From -argsbase; empty when none.
    QString argsBase;
    /// 0 interactive, 1 -read, 2 -write.
    quint8 mode = 0;
    bool useReturnCode = false;

    /// Whether a path names a file, here or beside the program.
    using FileCheck = std::function<bool(const QString &path)>;
    /// The arguments after the program name.
    static CommandLine parse(const QStringList &arguments, const FileCheck &fileExists);
};

} // namespace tunexa
