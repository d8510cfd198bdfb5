/*
 * Assembles the program paths and argument lists for the configurator and journal-reader child
 * processes. DeviceAddress::of gets a node's three address bytes from its level and its ancestors.
 * editor and batch build the configurator's lines from the node's file, its argument database and
 * that address. The two journal builders set their address bytes directly and add a shared tail of
 * port, rate and auto-read. Each value stays a separate list element; text() joins them only for
 * display.
 */
#include "designer/ChildCommandLine.h"

#include "designer/NodeTexts.h"
#include "model/TAddrNode.h"
#include "platform/Paths.h"

namespace {

const QString kConfigurator = QStringLiteral("QV.exe");
const QString kJournalReader = QStringLiteral("QX.exe");
// This is a relative prefix, resolved against the children's working folder; it is also the first
// part of every node and argument-database path.
const QString kWorkingFolder = QStringLiteral("tmpprjct/");

QStringList addressArguments(const DeviceAddress &address)
{
    // The order is always node, bus, controller, matching DeviceAddress's fields.
    return {QStringLiteral("-node"), QString::number(address.node), QStringLiteral("-bus"),
            QString::number(address.bus), QStringLiteral("-ctrlr"), QString::number(address.controller)};
}

/// The port only when there is one; the rate always; -autoread when asked.
QStringList journalTail(const QString &portName, bool autoRead, int baudRate)
{
    QStringList tail;
    // An empty port name drops -port, but -baudrate is still written.
    if (!portName.isEmpty())
        tail << QStringLiteral("-port") << portName;
    tail << QStringLiteral("-baudrate") << QString::number(baudRate);
    if (autoRead)
        tail << QStringLiteral("-autoread");
    return tail;
}

QString journalDataFolder()
{
    // The Log folder is joined to the executable folder with no separator added, which is what
    // makes -dir absolute.
    return Paths::executableFolder() + kWorkingFolder + QStringLiteral("Templates/Log/");
}

} // namespace

DeviceAddress DeviceAddress::of(const TAddrNode &node)
{
    const TAddrNode *parent = node.Parent();
    switch (node.Level()) {
    case 2:
        // A bus unit gets node byte 128; when the parent is missing, its byte becomes 0.
        return {128, node.Address(), parent ? parent->Address() : quint8(0)};
    case 3: {
        // The controller is the grandparent; each missing ancestor yields a 0 byte, for example
        // detector 3 on bus unit 5 of controller 1 gives (3, 5, 1).
        const TAddrNode *controller = parent ? parent->Parent() : nullptr;
        return {node.Address(), parent ? parent->Address() : quint8(0),
                controller ? controller->Address() : quint8(0)};
    }
    default:
        // Level 1 and every level other than 2 and 3 are addressed like a controller.
        return {0, 0, node.Address()};
    }
}

QString ChildCommandLine::text() const
{
    // Values that contain blanks are not quoted here, so this text cannot be split back into
    // arguments; only program and arguments are used to start a child.
    return (QStringList{program} + arguments).join(QLatin1Char(' '));
}

QString ChildCommandLine::displayName(const TAddrNode &node)
{
    return node.Name() + QStringLiteral(" (") + NodeTexts::address(node) + u')';
}

QString ChildCommandLine::nodeFile(const TAddrNode &node)
{
    QString folder = node.GetNodeDir();
    // Backslashes become forward slashes so the folder joins the forward-slash prefix cleanly.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the file-name part of FileName is kept; the folder comes from GetNodeDir.
    return kWorkingFolder + folder + Paths::fileNamePart(node.FileName());
}

QString ChildCommandLine::argumentDataBase(const TAddrNode &node)
{
    return kWorkingFolder + QStringLiteral("Templates/") + Paths::fileNamePart(node.ArgsBase());
}

ChildCommandLine ChildCommandLine::editor(const TAddrNode &node, const QString &portName, int baudRate)
{
    // The same display name serves as both caption and root name, each wrapped in its own opening
    // and closing words.
    const QString name = displayName(node);
    ChildCommandLine line{Paths::executableFolder() + kConfigurator,
                          {QStringLiteral("-dialog"), QStringLiteral("-argsbase"), argumentDataBase(node),
                           QStringLiteral("-caption"), name, QStringLiteral("/caption"), QStringLiteral("-rootname"),
                           name, QStringLiteral("/rootname"), QStringLiteral("-open"), nodeFile(node)}};
    line.arguments += addressArguments(DeviceAddress::of(node));
    // Port and rate go together here: an empty port name omits the rate too, unlike the journal
    // tail.
    if (!portName.isEmpty())
        line.arguments << QStringLiteral("-port") << portName << QStringLiteral("-baudrate")
                       << QString::number(baudRate);
    return line;
}

ChildCommandLine ChildCommandLine::batch(Batch operation, const TAddrNode &node, const QString &portName,
                                         int baudRate)
{
    ChildCommandLine line{Paths::executableFolder() + kConfigurator,
                          {operation == Batch::Read ? QStringLiteral("-read") : QStringLiteral("-write"),
                           QStringLiteral("-usereturncode"), QStringLiteral("-argsbase"), argumentDataBase(node),
                           QStringLiteral("-open"), nodeFile(node)}};
    line.arguments += addressArguments(DeviceAddress::of(node));
    // Port and rate are appended unconditionally, so an empty port name still becomes an empty
    // argument after -port.
    line.arguments << QStringLiteral("-port") << portName << QStringLiteral("-baudrate") << QString::number(baudRate);
    return line;
}

ChildCommandLine ChildCommandLine::controllerJournal(const TAddrNode &controller, const QString &portName,
                                                     bool autoRead, int baudRate)
{
    ChildCommandLine line{Paths::executableFolder() + kJournalReader,
                          {QStringLiteral("-dialog"), QStringLiteral("-type"), QStringLiteral("2"),
                           QStringLiteral("-device"), displayName(controller), QStringLiteral("/device"),
                           QStringLiteral("-dir"), journalDataFolder(), QStringLiteral("/dir")}};
    // The controller journal sets (0, 0, controller) directly instead of asking DeviceAddress::of.
    line.arguments += addressArguments({0, 0, controller.Address()});
    line.arguments += journalTail(portName, autoRead, baudRate);
    return line;
}

ChildCommandLine ChildCommandLine::busUnitJournal(const TAddrNode &controller, const TAddrNode &busUnit,
                                                  bool autoRead, int baudRate, const QString &portName)
{
    ChildCommandLine line{Paths::executableFolder() + kJournalReader,
                          {QStringLiteral("-dialog"), QStringLiteral("-type"), QStringLiteral("1"),
                           QStringLiteral("-device"), displayName(controller) + displayName(busUnit),
                           QStringLiteral("/device"), QStringLiteral("-dir"), journalDataFolder(),
                           QStringLiteral("/dir")}};
    // As in DeviceAddress::of for a bus unit, the node byte is 128; note that portName comes last
    // in this builder's parameters.
    line.arguments += addressArguments({128, busUnit.Address(), controller.Address()});
    line.arguments += journalTail(portName, autoRead, baudRate);
    return line;
}
