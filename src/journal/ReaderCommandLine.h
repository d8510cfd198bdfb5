#pragma once
// The journal reader's command line, as the designer or a user gives it:
//
//   -debug  -autoread  -hideport  -usereturncode
//   -fullcaption <words> /fullcaption      window caption and application title
//   -device <words> /device                device text, shown after the program's name
//   -dir <words> /dir                      folder of the event types and grid styles
//   -type <n>  -bus <n>  -node <n>  -ctrlr <n>  -port <name>  -baudrate <rate>
//
// Options are matched regardless of letter case; an argument matching none is
// skipped (the designer passes -dialog, which the reader does not know). A word
// list ends at its closing word, or takes every remaining argument, and its words
// arrive joined by single blanks. Later options override earlier ones.

#include <QString>
#include <QStringList>

#include <optional>

namespace chronika {

struct ReaderCommandLine
{
    bool debug = false;
    bool autoRead = false;
    bool hidePort = false;
    bool useReturnCode = false;
    /// Window caption and application title, when an option set them.
    std::optional<QString> caption;
    /// The text of -device; empty without it.
    QString deviceName;
    std::optional<int> layoutType;
    /// -bus, -node and -ctrlr: numbers from 0 to 255.
    std::optional<quint8> bus;
    std::optional<quint8> node;
    std::optional<quint8> ctrlr;
    /// The words of -dir as given.
    std::optional<QString> dataDir;
    /// Every -port and -baudrate value in order. Each that the menus list is chosen
    /// in turn, so the last listed one wins; a value the menus lack changes nothing.
    QStringList ports;
    QStringList baudRates;
    /// One text per value that was ignored, for the message log: a number option's
    /// value that is no number, or an address outside 0..255.
    QStringList warnings;

    /// The program's own caption, the start of every caption -device makes.
    static QString programCaption();

    /// Reads the arguments after the program path.
    static ReaderCommandLine parse(const QStringList &arguments);
};

} // namespace chronika
