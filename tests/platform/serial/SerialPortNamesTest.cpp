/*
 * Checks how SerialPortNames splits the extra-ports environment variable, and that it appends
 * those paths after the system's own port names.
 */
#include "platform/serial/SerialPortNames.h"

#include <QSerialPortInfo>

#include <gtest/gtest.h>

TEST(SerialPortNames, ExtraPorts_SplitAtColonsWithoutEmptiesOrRepeats)
{
    struct Row
    {
        const char *value;
        QStringList paths;
    };
    // Empty pieces from leading, doubled or trailing colons are removed, a repeated path is kept
    // once, and spaces around a path are trimmed.
    const std::vector<Row> rows = {
        {"", {}},
        {"/dev/pts/3", {"/dev/pts/3"}},
        {"/dev/pts/3:/tmp/vport", {"/dev/pts/3", "/tmp/vport"}},
        {"::/dev/pts/3::/dev/pts/3:", {"/dev/pts/3"}},
        {" /dev/pts/4 ", {"/dev/pts/4"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(SerialPortNames::parseExtraPorts(QString::fromLatin1(row.value)), row.paths);
    }
}

TEST(SerialPortNames, Available_ListsSystemPortsThenExtraPaths)
{
    // The variable is saved here and put back at the end, because the test overwrites it and then
    // unsets it; it is set again only when it held something.
    const QByteArray saved = qgetenv(SerialPortNames::kExtraPortsVariable);
    qputenv(SerialPortNames::kExtraPortsVariable, "/dev/pts/97:/tmp/simulated");

    QStringList expected;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        expected.append(info.portName());
    expected.removeDuplicates();
    expected += {"/dev/pts/97", "/tmp/simulated"};
    EXPECT_EQ(SerialPortNames::available(), expected);

    qunsetenv(SerialPortNames::kExtraPortsVariable);
    EXPECT_FALSE(SerialPortNames::available().contains("/tmp/simulated"));
    if (!saved.isEmpty())
        qputenv(SerialPortNames::kExtraPortsVariable, saved);
}
