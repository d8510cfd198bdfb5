/*
 * Tests CommandLine::parse on argument lists like those the designer passes: flags in any letter
 * case, file options checked for existence, word lists closed by a stop word, byte addresses with
 * warnings, and repeatable port and rate values. Every test goes through the local parse helper,
 * so file existence comes from a fixed set and never from the disk.
 */
#include "configurator/CommandLine.h"

#include <QSet>

#include <gtest/gtest.h>

using tunexa::CommandLine;

namespace {

// Files that exist for these tests, here or beside the program.
const QSet<QString> kExistingFiles = {"node.dcf", "base.mdb", "Node.DCF", "-read"};

// Answers file existence from kExistingFiles. QSet lookup is case-sensitive, so node.dcf and
// Node.DCF are listed separately, and gone.dcf always counts as missing. -read is listed so a test
// can show that an option wins over a file of the same name.
CommandLine parse(const QStringList &arguments)
{
    return CommandLine::parse(arguments, [](const QString &path) { return kExistingFiles.contains(path); });
}

// The window title that -caption words are appended to after " : "; -fullcaption replaces it
// instead.
const QString kTitle = QStringLiteral("Орника-Vivor - Конфигуратор");

} // namespace

TEST(CommandLine, Flags_EachOptionAloneInAnyLetterCase)
{
    struct Row
    {
        QStringList arguments;
        bool debug, dialog, hidePort, useReturnCode;
        // The rows expect 0 for no mode, 1 for -read and 2 for -write.
        quint8 mode;
    };
    const Row rows[] = {
        {{}, false, false, false, false, 0},
        {{"-debug"}, true, false, false, false, 0},
        {{"-DIALOG"}, false, true, false, false, 0},
        {{"-HidePort"}, false, false, true, false, 0},
        {{"-usereturncode"}, false, false, false, true, 0},
        {{"-Read"}, false, false, false, false, 1},
        {{"-write"}, false, false, false, false, 2},
        // -read and -write overwrite each other: the later wins
        {{"-read", "-write"}, false, false, false, false, 2},
        {{"-write", "-READ"}, false, false, false, false, 1},
        // unknown arguments and options without their dash are ignored
        {{"debug", "/dialog", "-unknown"}, false, false, false, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        // Each row parses on its own, so flags from one row never carry into the next.
        const CommandLine line = parse(row.arguments);
        EXPECT_EQ(line.debug, row.debug);
        EXPECT_EQ(line.dialog, row.dialog);
        EXPECT_EQ(line.hidePort, row.hidePort);
        EXPECT_EQ(line.useReturnCode, row.useReturnCode);
        EXPECT_EQ(line.mode, row.mode);
    }
}

TEST(CommandLine, FileOptions_TakenOnlyForExistingFilesWithTheirCase)
{
    struct Row
    {
        const char *name;
        QStringList arguments;
        QString fileToOpen;
        // An empty string means the option was refused or absent.
        QString argsBase;
    };
    const Row rows[] = {
        {"open", {"-open", "Node.DCF"}, "Node.DCF", ""},
        {"option in capitals", {"-OPEN", "node.dcf", "-ArgsBase", "base.mdb"}, "node.dcf", "base.mdb"},
        {"missing file", {"-open", "gone.dcf", "-argsbase", "gone.mdb"}, "", ""},
        {"no value", {"-open"}, "", ""},
        // The value of a refused -open is read as an argument of its own.
        {"refused value read as an option", {"-open", "-write"}, "", ""},
        {"later wins", {"-open", "node.dcf", "-open", "Node.DCF"}, "Node.DCF", ""},
        {"missing later keeps the earlier", {"-open", "node.dcf", "-open", "gone.dcf"}, "node.dcf", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parse(row.arguments);
        EXPECT_EQ(line.fileToOpen, row.fileToOpen);
        EXPECT_EQ(line.argsBase, row.argsBase);
    }
    // The refused -open leaves -write to be read as an option of its own, so the mode still
    // becomes 2.
    EXPECT_EQ(parse({"-open", "-write"}).mode, 2);
}

TEST(CommandLine, FirstArgument_OpensAnExistingFileOnlyInFirstPlace)
{
    EXPECT_EQ(parse({"node.dcf"}).fileToOpen, "node.dcf");
    EXPECT_EQ(parse({"-debug", "node.dcf"}).fileToOpen, "") << "second place";
    EXPECT_EQ(parse({"gone.dcf"}).fileToOpen, "");
    // An option is an option even when a file of its name exists.
    EXPECT_EQ(parse({"-read"}).fileToOpen, "");
    // Besides not being opened, the same argument still sets mode 1.
    EXPECT_EQ(parse({"-read"}).mode, 1);
}

TEST(CommandLine, WordLists_RejoinedWithSingleBlanksUpToTheirStopWord)
{
    struct Row
    {
        const char *name;
        QStringList arguments;
        // nullopt means the option never took effect, which differs from the empty string that a
        // stop word alone yields.
        std::optional<QString> caption;
        std::optional<QString> rootName;
        quint8 mode;
    };
    // Traced: -caption ИПР (3) левый /CAPTION rejoins three arguments with single blanks into
    // kTitle + " : ИПР (3) левый", and the -read after the stop word then sets mode 1. A single
    // argument keeps its inner blanks but loses its outer ones, so "  ИПР   (3) " gives "ИПР
    // (3)".
    const Row rows[] = {
        {"caption of three words, stop word in capitals, option after it",
         {"-caption", "ИПР", "(3)", "левый", "/CAPTION", "-read"},
         kTitle + " : ИПР (3) левый", std::nullopt, 1},
        {"blanks inside one argument stay",
         {"-caption", "  ИПР   (3) ", "/caption"}, kTitle + " : ИПР   (3)", std::nullopt, 0},
        {"full caption replaces the title",
         {"-fullcaption", "Узел", "7", "/fullcaption"}, QString("Узел 7"), std::nullopt, 0},
        {"no stop word takes the rest of the line, options included",
         {"-caption", "А", "-read", "-write"}, kTitle + " : А -read -write", std::nullopt, 0},
        {"later caption wins",
         {"-caption", "А", "/caption", "-fullcaption", "Б", "/fullcaption"}, QString("Б"), std::nullopt, 0},
        {"root name keeps the words' case",
         {"-rootname", "ИПР", "(3)", "/rootname", "-write"}, std::nullopt, QString("ИПР (3)"), 2},
        {"root name needs a following argument", {"-rootname"}, std::nullopt, std::nullopt, 0},
        {"stop word alone gives an empty name", {"-rootname", "/ROOTNAME"}, std::nullopt, QString(""), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parse(row.arguments);
        EXPECT_EQ(line.caption, row.caption);
        EXPECT_EQ(line.rootName, row.rootName);
        EXPECT_EQ(line.mode, row.mode);
    }
}

// "-node 259" wrote to node 3 and "-node -1" to node 255: the low 8 bits of a number
// outside the byte name another device.
TEST(CommandLine, Addresses_NumbersFrom0To255OnlyDecimalOrHex)
{
    struct Row
    {
        const char *value;
        // nullopt where the value is rejected; 0x101 is refused like 256, even though its low byte
        // is 1.
        std::optional<quint8> address;
    };
    const Row rows[] = {
        // the byte's edges, decimal and in the hex forms
        {"0", quint8(0)},
        {"255", quint8(255)},
        {"$1F", quint8(0x1F)},
        {"0xFF", quint8(0xFF)},
        // outside the byte: ignored with a note, as a value that is no number
        {"256", std::nullopt},
        {"259", std::nullopt},
        {"300", std::nullopt},
        {"-1", std::nullopt},
        {"0x101", std::nullopt},
    };
    for (const Row &row : rows) {
        // Every value is tried with each of the three address options, which must share one rule.
        for (const QString option : {"-node", "-bus", "-ctrlr"}) {
            SCOPED_TRACE((option + " " + row.value).toStdString());
            const CommandLine line = parse({option, row.value});
            const std::optional<quint8> address = option == "-node" ? line.node
                                                  : option == "-bus" ? line.bus
                                                                     : line.controller;
            EXPECT_EQ(address, row.address);
            // An accepted address adds no warning, and a rejected one adds exactly one.
            EXPECT_EQ(line.warnings.size(), row.address ? 0 : 1);
        }
    }
    // The warning quotes the option as typed, capitals included, along with the rejected value.
    EXPECT_EQ(parse({"-NODE", "259"}).warnings,
              QStringList{"Параметр -NODE: значение \"259\" не является адресом от 0 до 255 и пропущено"});

    EXPECT_EQ(parse({"-node", "7", "-node", "9"}).node, quint8(9)) << "the later wins";
    // A rejected value leaves the earlier accepted address in place.
    EXPECT_EQ(parse({"-node", "7", "-node", "259"}).node, quint8(7)) << "an address ignored changes nothing";
    EXPECT_EQ(parse({"-ctrlr"}).controller, std::nullopt) << "no value";
}

TEST(CommandLine, AddressThatIsNoNumber_IsIgnoredWithAWarning)
{
    // Both -bus 3x and an empty -NODE value fail as no number, whose warning wording differs from
    // the out-of-range one; the later valid -ctrlr still parses.
    const CommandLine line = parse({"-bus", "3x", "-NODE", "", "-ctrlr", "1"});
    EXPECT_EQ(line.bus, std::nullopt);
    EXPECT_EQ(line.node, std::nullopt);
    EXPECT_EQ(line.controller, quint8(1));
    EXPECT_EQ(line.warnings, (QStringList{"Параметр -bus: значение \"3x\" не является числом и пропущено",
                                          "Параметр -NODE: значение \"\" не является числом и пропущено"}));
}

TEST(CommandLine, PortsAndRates_EveryValueInOrderWithItsCase)
{
    const CommandLine line = parse({"-PORT", "ttyUSB0", "-baudrate", "9600", "-port", "/dev/pts/3", "-baudrate",
                                    "0", "-port"});
    // Ports are kept as given, in order and with their case; the trailing -port with no value adds
    // nothing.
    EXPECT_EQ(line.ports, (QStringList{"ttyUSB0", "/dev/pts/3"}));
    // Rates are kept as text, so 0 is collected without any check.
    EXPECT_EQ(line.baudRates, (QStringList{"9600", "0"}));
}

TEST(CommandLine, DesignerLines_ParseAsTheDesignerMeansThem)
{
    // A dialog-mode editor line carries every option at once; each lands in its own field, and the
    // mode stays 0.
    const CommandLine editor = parse({"-dialog", "-argsbase", "base.mdb", "-caption", "ИПР", "(3)", "/caption",
                                      "-rootname", "ИПР", "(3)", "/rootname", "-open", "node.dcf", "-node", "3",
                                      "-bus", "2", "-ctrlr", "1", "-port", "ttyS0", "-baudrate", "115200"});
    EXPECT_TRUE(editor.dialog);
    EXPECT_EQ(editor.mode, 0);
    EXPECT_EQ(editor.caption, kTitle + " : ИПР (3)");
    EXPECT_EQ(editor.rootName, "ИПР (3)");
    EXPECT_EQ(editor.fileToOpen, "node.dcf");
    EXPECT_EQ(editor.argsBase, "base.mdb");
    EXPECT_EQ(editor.node, quint8(3));
    EXPECT_EQ(editor.bus, quint8(2));
    EXPECT_EQ(editor.controller, quint8(1));

    // The designer passes an empty port name when the machine has none.
    const CommandLine batch = parse({"-write", "-usereturncode", "-argsbase", "base.mdb", "-open", "node.dcf",
                                     "-node", "128", "-bus", "3", "-ctrlr", "1", "-port", "", "-baudrate", "57600"});
    EXPECT_EQ(batch.mode, 2);
    EXPECT_TRUE(batch.useReturnCode);
    EXPECT_EQ(batch.node, quint8(128));
    // An empty port name is kept as one entry, not dropped.
    EXPECT_EQ(batch.ports, QStringList{""});
    EXPECT_EQ(batch.baudRates, QStringList{"57600"});
}
