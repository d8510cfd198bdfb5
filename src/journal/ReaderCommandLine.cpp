#include "journal/ReaderCommandLine.h"

#include "platform/ArgumentCursor.h"
#include "platform/NumberText.h"

namespace chronika {

QString ReaderCommandLine::programCaption()
{
    return QStringLiteral("Орника-Vivor - Хронар");
}

ReaderCommandLine ReaderCommandLine::parse(const QStringList &arguments)
{
    ReaderCommandLine result;
    bool captionFixed = false;
    ArgumentCursor cursor(arguments);

    // A number option whose value is not an integer is ignored with a warning, so
    // that start-up always completes with the defaults.
    const auto takeNumber = [&](const QString &option) -> std::optional<int> {
        const QString value = cursor.take();
        const std::optional<int> number = NumberText::parseInt32(value);
        if (!number)
            result.warnings.append(ArgumentCursor::notANumberText(option, value));
        return number;
    };
    // An address outside 0..255 is ignored the same way: it would name another device.
    const auto takeByte = [&](const QString &option) {
        return ArgumentCursor::addressByte(option, cursor.take(), result.warnings);
    };

    while (!cursor.atEnd()) {
        const QString option = cursor.take().toLower();
        if (option == u"-debug") {
            result.debug = true;
        } else if (option == u"-autoread") {
            result.autoRead = true;
        } else if (option == u"-fullcaption") {
            result.caption = cursor.takeWords(QStringLiteral("/fullcaption"));
            captionFixed = true;
        } else if (option == u"-device" && !captionFixed) {
            // Once the caption is fixed, -device is not recognised: its words are
            // then read one by one as arguments of their own.
            result.deviceName = cursor.takeWords(QStringLiteral("/device"));
            result.caption = programCaption() + QStringLiteral(" : ") + result.deviceName;
            captionFixed = true;
        } else if (option == u"-type" && cursor.hasNext()) {
            if (const std::optional<int> type = takeNumber(option))
                result.layoutType = *type;
        } else if (option == u"-bus" && cursor.hasNext()) {
            if (const auto byte = takeByte(option))
                result.bus = byte;
        } else if (option == u"-node" && cursor.hasNext()) {
            if (const auto byte = takeByte(option))
                result.node = byte;
        } else if (option == u"-ctrlr" && cursor.hasNext()) {
            if (const auto byte = takeByte(option))
                result.ctrlr = byte;
        } else if (option == u"-dir") {
            result.dataDir = cursor.takeWords(QStringLiteral("/dir"));
        } else if (option == u"-port" && cursor.hasNext()) {
            result.ports.append(cursor.take());
        } else if (option == u"-baudrate" && cursor.hasNext()) {
            result.baudRates.append(cursor.take());
        } else if (option == u"-hideport") {
            result.hidePort = true;
        } else if (option == u"-usereturncode") {
            result.useReturnCode = true;
        }
    }
    return result;
}

} // namespace chronika
