// The journal reader's command line, read as the designer and users give it.

#include "journal/ReaderCommandLine.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using chronika::ReaderCommandLine;

namespace {

ReaderCommandLine parse(const QStringList &arguments)
{
    return ReaderCommandLine::parse(arguments);
}

QString caption(const QString &device)
{
    // The caption expected for a device is this fixed prefix followed by the device name.
    return QStringLiteral("Орника-Vivor - Хронар : ") + device;
}

} // namespace

TEST(ReaderCommandLine, DesignersControllerCommandLine_SetsEverythingItPasses)
{
    // The words between -device and /device arrive as separate arguments and are joined. -dialog
    // takes no value and leaves no warning.
    const ReaderCommandLine line = parse({"-dialog", "-type", "2", "-device", "Пульт", "(5)", "/device", "-dir",
                                          "/opt/bin/tmpprjct/Templates/Log/", "/dir", "-node", "0", "-bus", "0",
                                          "-ctrlr", "5", "-port", "COM3", "-baudrate", "115200", "-autoread"});
    EXPECT_EQ(line.layoutType, 2);
    EXPECT_EQ(line.deviceName, QStringLiteral("Пульт (5)"));
    EXPECT_EQ(line.caption, caption(QStringLiteral("Пульт (5)")));
    EXPECT_EQ(line.dataDir, QStringLiteral("/opt/bin/tmpprjct/Templates/Log/"));
    EXPECT_EQ(line.node, 0);
    EXPECT_EQ(line.bus, 0);
    EXPECT_EQ(line.ctrlr, 5);
    // Ports and baud rates are kept as text lists, not parsed as numbers.
    EXPECT_EQ(line.ports, QStringList{QStringLiteral("COM3")});
    EXPECT_EQ(line.baudRates, QStringList{QStringLiteral("115200")});
    EXPECT_TRUE(line.autoRead);
    EXPECT_FALSE(line.debug);
    EXPECT_TRUE(line.warnings.isEmpty());
}

TEST(ReaderCommandLine, NoArguments_LeavesEveryDefault)
{
    const ReaderCommandLine line = parse({});
    // Each optional field tested false here has no value at all, not a zero.
    EXPECT_FALSE(line.layoutType);
    EXPECT_FALSE(line.caption);
    EXPECT_TRUE(line.deviceName.isEmpty());
    EXPECT_FALSE(line.dataDir);
    EXPECT_TRUE(line.ports.isEmpty());
    EXPECT_TRUE(line.baudRates.isEmpty());
    // The three addresses stay unset.
    EXPECT_FALSE(line.bus || line.node || line.ctrlr);
    EXPECT_FALSE(line.autoRead || line.debug || line.hidePort || line.useReturnCode);
}

TEST(ReaderCommandLine, WordLists)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString deviceName;
        std::optional<QString> caption;
    };
    // In each case deviceName is the joined words and caption is the expected result. An empty
    // optional would mean the caption was never set.
    const Case cases[] = {
        {"words arrive joined by single blanks, trimmed", {"-device", " Пульт", "(5) ", "/device"}, "Пульт (5)",
         caption("Пульт (5)")},
        {"one argument keeps its own blanks", {"-device", "Пульт  (5)", "/device"}, "Пульт  (5)",
         caption("Пульт  (5)")},
        {"capitals and a closing word in mixed case", {"-DEVICE", "A", "/Device"}, "A", caption("A")},
        {"without its closing word the list takes the rest", {"-device", "A", "-type", "2"}, "A -type 2",
         caption("A -type 2")},
        {"a full caption fixes the caption; -device is then read word by word",
         {"-fullcaption", "X", "/fullcaption", "-device", "Y", "/device"}, "", QStringLiteral("X")},
        {"a second -device is not recognised", {"-device", "A", "/device", "-device", "B", "/device"}, "A",
         caption("A")},
    };
    // SCOPED_TRACE tags each failure with the case's name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReaderCommandLine line = parse(c.arguments);
        EXPECT_EQ(line.deviceName, c.deviceName);
        EXPECT_EQ(line.caption, c.caption);
    }
    // The words of an unrecognised -device are read as arguments of their own.
    EXPECT_EQ(parse({"-fullcaption", "X", "/fullcaption", "-device", "-type", "2", "/device"}).layoutType, 2);
}

TEST(ReaderCommandLine, Numbers)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        std::optional<int> layoutType;
        std::optional<quint8> bus;
        int warnings;
    };
    // "$1F" is 31 and "0x2" is 2. "1a" has no prefix, so it is not a number. A value that cannot
    // be read leaves the field as it was.
    const Case cases[] = {
        {"hex in the Delphi forms", {"-bus", "$1F", "-type", "0x2"}, 2, quint8(31), 0},
        {"as the last argument it is skipped", {"-type"}, {}, {}, 0},
        {"a value that is not a number is ignored with a warning", {"-type", "два", "-bus", "1a"}, {}, {}, 2},
        {"a bad value keeps the value given before", {"-type", "2", "-type", "x"}, 2, {}, 1},
        {"a number beyond 32 bits is not a number", {"-type", "99999999999"}, {}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReaderCommandLine line = parse(c.arguments);
        EXPECT_EQ(line.layoutType, c.layoutType);
        EXPECT_EQ(line.bus, c.bus);
        // Each value that is skipped adds exactly one warning. A -type with nothing after it adds
        // none.
        EXPECT_EQ(line.warnings.size(), c.warnings);
    }
    // The exact warning names the option and the value as given.
    EXPECT_EQ(parse({"-node", "abc"}).warnings,
              QStringList{QStringLiteral("Параметр -node: значение \"abc\" не является числом и пропущено")});
}

// "-ctrlr 300" read the journals of controller 44: the low 8 bits of a number outside
// the byte name another device.
TEST(ReaderCommandLine, Addresses_NumbersFrom0To255Only)
{
    struct Row
    {
        const char *value;
        std::optional<quint8> address;
    };
    // A value is accepted only if it reads as a number from 0 to 255, in decimal or with a hex
    // prefix. Values outside that range, including -1, are skipped.
    const Row rows[] = {
        {"0", quint8(0)},
        {"255", quint8(255)},
        {"0xFF", quint8(0xFF)},
        // outside the byte: ignored with a note, as a value that is no number
        {"256", std::nullopt},
        {"259", std::nullopt},
        {"300", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Row &row : rows) {
        // Every row is checked against each of the three address options, so all three share the
        // same range check.
        for (const QString option : {"-node", "-bus", "-ctrlr"}) {
            SCOPED_TRACE((option + " " + row.value).toStdString());
            const ReaderCommandLine line = parse({option, row.value});
            const std::optional<quint8> address = option == "-node" ? line.node
                                                  : option == "-bus" ? line.bus
                                                                     : line.ctrlr;
            EXPECT_EQ(address, row.address);
            // An accepted address adds no warning; a rejected one adds exactly one.
            EXPECT_EQ(line.warnings.size(), row.address ? 0 : 1);
        }
    }
    // The out-of-range warning has its own wording, separate from the not-a-number warning.
    EXPECT_EQ(parse({"-ctrlr", "300"}).warnings,
              QStringList{QStringLiteral("Параметр -ctrlr: значение \"300\" не является адресом от 0 до 255 и пропущено")});
    // The rejected 300 leaves in place the 5 given before it.
    EXPECT_EQ(parse({"-ctrlr", "5", "-ctrlr", "300"}).ctrlr, 5) << "an address ignored changes nothing";
}

TEST(ReaderCommandLine, PortsRatesFlagsAndFolder)
{
    // Port and rate values are kept in order, as given, for the menus to choose from.
    const ReaderCommandLine ports = parse({"-PORT", "com3", "-baudrate", "9600", "-port", "/dev/pts/7",
                                           "-baudrate", "0", "-port"});
    // The trailing -port has no value and adds nothing. Values keep the letter case they were
    // given in.
    EXPECT_EQ(ports.ports, QStringList({"com3", "/dev/pts/7"}));
    // "0" is kept like any other rate, since rates stay as text.
    EXPECT_EQ(ports.baudRates, QStringList({"9600", "0"}));

    // Option names are matched in any letter case. The stray "x" after -dialog does not stop the
    // flags given before it.
    const ReaderCommandLine flags = parse({"-Debug", "-HIDEPORT", "-usereturncode", "-autoread", "-dialog", "x"});
    EXPECT_TRUE(flags.debug);
    EXPECT_TRUE(flags.hidePort);
    EXPECT_TRUE(flags.useReturnCode);
    EXPECT_TRUE(flags.autoRead);

    // The folder's words are joined with single blanks up to /DIR, whose case does not matter, and
    // parsing then goes on to -type.
    EXPECT_EQ(parse({"-dir", "/data/Мои", "журналы", "/DIR", "-type", "1"}).dataDir, QStringLiteral("/data/Мои журналы"));
}
