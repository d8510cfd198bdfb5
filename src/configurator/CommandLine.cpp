#include "configurator/CommandLine.h"

#include "configurator/ConfiguratorTexts.h"
#include "configurator/TProcessCtrl.h"
#include "platform/NumberText.h"

namespace tunexa {

namespace {

class ArgumentReader
{
public:
    explicit ArgumentReader(const QStringList &arguments) : m_arguments(arguments) {}

    bool atEnd() const { return m_position >= m_arguments.size(); }
    qsizetype position() const { return m_position; }
    QString current() const { return m_arguments.at(m_position); }
    bool hasNext() const { return m_position + 1 < m_arguments.size(); }
    QString next() const { return m_arguments.at(m_position + 1); }
    void advance(qsizetype count = 1) { m_position += count; }

    /// The words after the option up to the stop word (any letter case), which is
    /// consumed; the end of the line also ends the list. Words are rejoined with one
    /// blank each and the result trimmed.
    QString wordsUpTo(const QString &stopWord)
    {
        QString words;
        advance();
        while (!atEnd()) {
            const QString word = current();
            advance();
            if (word.toLower() == stopWord)
                break;
            words += word + QLatin1Char(' ');
        }
        return words.trimmed();
    }

private:
    const QStringList &m_arguments;
    qsizetype m_position = 0;
};

void readAddress(const QString &option, const QString &value, std::optional<quint8> &target,
                 QStringList &badAddresses)
{
    const std::optional<qint64> number = NumberText::parseInt64(value);
    if (number)
        target = quint8(*number & 0xFF);
    else
        badAddresses.append(option + QLatin1Char(' ') + value);
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments, const FileCheck &fileExists)
{
    CommandLine line;
    ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.current().toLower();
        const bool hasValue = reader.hasNext();
        if (option == QLatin1String("-debug")) {
            line.debug = true;
        } else if (option == QLatin1String("-dialog")) {
            line.dialog = true;
        } else if (option == QLatin1String("-open") && hasValue && fileExists(reader.next())) {
            line.fileToOpen = reader.next();
            reader.advance();
        } else if (option == QLatin1String("-caption")) {
            line.caption = ConfiguratorTexts::kTitle + ConfiguratorTexts::kCaptionSeparator +
                           reader.wordsUpTo(QStringLiteral("/caption"));
            continue;
        } else if (option == QLatin1String("-fullcaption")) {
            line.caption = reader.wordsUpTo(QStringLiteral("/fullcaption"));
            continue;
        } else if (option == QLatin1String("-rootname") && hasValue) {
            line.rootName = reader.wordsUpTo(QStringLiteral("/rootname"));
            continue;
        } else if (option == QLatin1String("-bus") && hasValue) {
            readAddress(reader.current(), reader.next(), line.bus, line.badAddresses);
            reader.advance();
        } else if (option == QLatin1String("-node") && hasValue) {
            readAddress(reader.current(), reader.next(), line.node, line.badAddresses);
            reader.advance();
        } else if (option == QLatin1String("-ctrlr") && hasValue) {
            readAddress(reader.current(), reader.next(), line.controller, line.badAddresses);
            reader.advance();
        } else if (option == QLatin1String("-port") && hasValue) {
            line.ports.append(reader.next());
            reader.advance();
        } else if (option == QLatin1String("-baudrate") && hasValue) {
            line.baudRates.append(reader.next());
            reader.advance();
        } else if (option == QLatin1String("-hideport")) {
            line.hidePort = true;
        } else if (option == QLatin1String("-argsbase") && hasValue && fileExists(reader.next())) {
            line.argsBase = reader.next();
            reader.advance();
        } else if (option == QLatin1String("-read")) {
            line.mode = kBatchReadMode;
        } else if (option == QLatin1String("-write")) {
            line.mode = kBatchWriteMode;
        } else if (option == QLatin1String("-usereturncode")) {
            line.useReturnCode = true;
        } else if (reader.position() == 0 && fileExists(reader.current())) {
            line.fileToOpen = reader.current();
        }
        reader.advance();
    }
    return line;
}

} // namespace tunexa
