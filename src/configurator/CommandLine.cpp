/*
 * Turns the program's arguments into a CommandLine in a single pass with a cursor. Each recognised
 * option sets its field, and the later of two equal options overwrites the earlier. -open and
 * -argsbase take their value only when the file check accepts it. Otherwise that value stays in
 * the cursor and is read next as an ordinary argument, which is ignored unless it is itself an
 * option.
 */
#include "configurator/CommandLine.h"

#include "configurator/ConfiguratorTexts.h"
#include "configurator/TProcessCtrl.h"
#include "platform/ArgumentCursor.h"

namespace tunexa {

namespace {

/// A value that is no address leaves the one given before.
void readAddress(const QString &option, const QString &value, std::optional<quint8> &target, QStringList &warnings)
{
    // A value that gives no address leaves the earlier one in place: "-node 3 -node 3x" keeps 3.
    if (const std::optional<quint8> address = ArgumentCursor::addressByte(option, value, warnings))
        target = address;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments, const FileCheck &fileExists)
{
    CommandLine line;
    ArgumentCursor cursor(arguments);
    while (!cursor.atEnd()) {
        // Only the very first argument may be a bare file name, as in "Tunexa device.dcf".
        const bool first = cursor.position() == 0;
        const QString argument = cursor.take();
        // Only the comparison is lowered; the original text is kept for the address warnings.
        const QString option = argument.toLower();
        // Asked after the option has been taken, so it tells whether a value follows the option.
        const bool hasValue = cursor.hasNext();
        if (option == u"-debug") {
            line.debug = true;
        } else if (option == u"-dialog") {
            line.dialog = true;
        } else if (option == u"-open" && hasValue && fileExists(cursor.peek())) {
            line.fileToOpen = cursor.take();
        } else if (option == u"-caption") {
            // The caption is the title, the separator, and then the words taken up to the
            // "/caption" marker.
            line.caption = ConfiguratorTexts::kTitle + ConfiguratorTexts::kCaptionSeparator +
                           cursor.takeWords(QStringLiteral("/caption"));
        } else if (option == u"-fullcaption") {
            line.caption = cursor.takeWords(QStringLiteral("/fullcaption"));
        } else if (option == u"-rootname" && hasValue) {
            line.rootName = cursor.takeWords(QStringLiteral("/rootname"));
        } else if (option == u"-bus" && hasValue) {
            readAddress(argument, cursor.take(), line.bus, line.warnings);
        } else if (option == u"-node" && hasValue) {
            readAddress(argument, cursor.take(), line.node, line.warnings);
        } else if (option == u"-ctrlr" && hasValue) {
            readAddress(argument, cursor.take(), line.controller, line.warnings);
        } else if (option == u"-port" && hasValue) {
            // Every value is kept in order; the choice among them is made later.
            line.ports.append(cursor.take());
        } else if (option == u"-baudrate" && hasValue) {
            line.baudRates.append(cursor.take());
        } else if (option == u"-hideport") {
            line.hidePort = true;
        } else if (option == u"-argsbase" && hasValue && fileExists(cursor.peek())) {
            line.argsBase = cursor.take();
        } else if (option == u"-read") {
            line.mode = kBatchReadMode;
        } else if (option == u"-write") {
            line.mode = kBatchWriteMode;
        } else if (option == u"-usereturncode") {
            line.useReturnCode = true;
        } else if (first && fileExists(argument)) {
            line.fileToOpen = argument;
        }
    }
    return line;
}

} // namespace tunexa
