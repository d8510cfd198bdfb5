/*
 * Checks PortMenus, which fills a menu and a popup with the same port names, checks the chosen
 * name, and sets it on the serial port and a tool button; it offers the baud rates the same way.
 * The port list is the system's ports followed by extra paths from an environment variable that
 * the fixture sets, so the expected list is known. The tests cover refilling, matching by name,
 * names given as they are, long names, ampersands, an empty list and choosing a rate.
 */
#include "platform/ui/PortMenus.h"

#include "support/FakeSerialPort.h"
#include "platform/serial/SerialPortNames.h"

#include <QAction>
#include <QMenu>
#include <QSerialPortInfo>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Returns the system port names in their listed order, each kept once, which is how
// SerialPortNames::available puts them before the extra paths.
QStringList systemPorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (!names.contains(info.portName()))
            names.append(info.portName());
    return names;
}

QStringList captionsOf(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *item : menu->actions())
        captions.append(item->text());
    return captions;
}

// A window with its port and menus; the extra ports stand in for the machine's.
class PortMenusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = qgetenv(SerialPortNames::kExtraPortsVariable);
        setExtraPorts("/dev/pts/91:/tmp/vport");
    }
    // Puts back the value saved in SetUp, so later tests see the variable as it was.
    void TearDown() override { qputenv(SerialPortNames::kExtraPortsVariable, m_saved); }

    static void setExtraPorts(const char *value) { qputenv(SerialPortNames::kExtraPortsVariable, value); }
    static QStringList expectedPorts() { return systemPorts() + QStringList{"/dev/pts/91", "/tmp/vport"}; }

    QWidget window;
    FakeSerialPort port;
    // Declared after the window and the port, so both exist when the menus take their addresses,
    // and destroyed before them.
    PortMenus menus{&port, &window};

private:
    QByteArray m_saved;
};

} // namespace

TEST_F(PortMenusTest, Fill_ListsEveryPortInBothMenusAndTakesTheFirst)
{
    menus.fill();

    EXPECT_EQ(menus.portCaptions(), expectedPorts());
    EXPECT_EQ(captionsOf(menus.portMenu()), captionsOf(menus.portPopup()));
    EXPECT_EQ(port.portName(), expectedPorts().first());
    EXPECT_EQ(menus.portButton()->text(), expectedPorts().first());
    ASSERT_NE(menus.checkedPortItem(), nullptr);
    EXPECT_EQ(menus.checkedPortItem()->data().toString(), expectedPorts().first());
}

TEST_F(PortMenusTest, Refill_KeepsTheChosenPortWhileItExists)
{
    menus.fill();
    ASSERT_TRUE(menus.selectPort("/tmp/vport"));
    menus.fill();
    EXPECT_EQ(port.portName(), "/tmp/vport");

    setExtraPorts("/dev/pts/91");
    menus.fill();
    // Once the extras shrink, /tmp/vport is no longer listed, so fill falls back to the first name
    // of the new list.
    EXPECT_EQ(port.portName(), expectedPorts().first()) << "a port that went away gives way to the first";
}

TEST_F(PortMenusTest, SelectPort_MatchesRegardlessOfCaseOrChangesNothing)
{
    setExtraPorts("/dev/pts/91:/tmp/VPort");
    menus.fill();
    const QString first = port.portName();

    // The match ignores case but takes the item's own caption, so the port gets /tmp/VPort and not
    // the spelling typed here.
    EXPECT_TRUE(menus.selectPort("/TMP/vport"));
    EXPECT_EQ(port.portName(), "/tmp/VPort") << "the item's own caption is taken";
    EXPECT_TRUE(menus.portButton()->text().endsWith("VPort")) << menus.portButton()->text().toStdString();
    EXPECT_EQ(menus.checkedPortItem()->data().toString(), "/tmp/VPort");

    // An unknown name returns false and leaves the chosen port as it was.
    EXPECT_FALSE(menus.selectPort("/dev/ttyNONE"));
    EXPECT_EQ(port.portName(), "/tmp/VPort");
    EXPECT_NE(first, QString());
}

TEST_F(PortMenusTest, PortGivenAsIs_IsUsedWithNoItemChecked)
{
    menus.fill();
    // A name that is not in the list is used as given and no item is checked, so checkedPortItem
    // returns null.
    menus.usePortAsGiven("/dev/ttyACM7");
    EXPECT_EQ(port.portName(), "/dev/ttyACM7");
    EXPECT_TRUE(menus.portButton()->toolTip().endsWith("/dev/ttyACM7"));
    EXPECT_EQ(menus.checkedPortItem(), nullptr);
}

// A device path chosen as the port widened the button, and the tool bar pushed
// its last buttons into the overflow: the button keeps the width of the usual
// names, the path cut at the front, whole in the tool tip.
TEST_F(PortMenusTest, LongPortName_IsCutShortOnTheButtonAndWholeInItsToolTip)
{
    menus.usePortAsGiven("ttyUSB0");
    EXPECT_EQ(menus.portButton()->text(), "ttyUSB0");
    EXPECT_EQ(menus.portButton()->toolTip(), QStringLiteral("Порт подключения"));
    // The width for a short name is the yardstick for the long path below.
    const int usualWidth = menus.portButton()->sizeHint().width();

    menus.usePortAsGiven("/dev/pts/12");
    EXPECT_EQ(port.portName(), "/dev/pts/12");
    const QString shown = menus.portButton()->text();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026)) && shown.endsWith("12")) << shown.toStdString();
    EXPECT_EQ(menus.portButton()->toolTip(), QStringLiteral("Порт подключения: /dev/pts/12"));
    // The allowance is the width of two digits.
    EXPECT_LE(menus.portButton()->sizeHint().width(),
              usualWidth + QFontMetrics(menus.portButton()->font()).horizontalAdvance(QStringLiteral("10")))
        << "no wider than for the usual names";
}

TEST_F(PortMenusTest, ClickedPortItem_IsCheckedInBothMenus)
{
    menus.fill();
    QAction *item = menus.portPopup()->actions().last();
    item->trigger();
    EXPECT_EQ(port.portName(), "/tmp/vport");
    EXPECT_TRUE(menus.portMenu()->actions().last()->isChecked());
    EXPECT_TRUE(menus.portButton()->text().endsWith("vport")) << menus.portButton()->text().toStdString();

    item->trigger(); // a second click on the checked item keeps it chosen
    EXPECT_TRUE(item->isChecked());
}

TEST_F(PortMenusTest, PortNameWithAmpersand_IsNoHotKey)
{
    setExtraPorts("/tmp/a&b");
    menus.fill();
    EXPECT_TRUE(menus.selectPort("/tmp/a&b"));
    EXPECT_EQ(port.portName(), "/tmp/a&b");
    // The name matches as typed, while the caption doubles the ampersand so Qt shows it instead of
    // taking it for a hot key.
    EXPECT_EQ(menus.portMenu()->actions().last()->text(), "/tmp/a&&b");
}

TEST_F(PortMenusTest, NoPorts_SingleItemDashesAndEmptyName)
{
    // listPorts is replaced so it returns nothing, so the menus show only the notice item and the
    // port name is cleared.
    menus.listPorts = [] { return QStringList(); };
    int noPortSignals = 0;
    QObject::connect(&menus, &PortMenus::noPorts, [&] { ++noPortSignals; });
    port.setPortName("COM1");

    menus.fill();

    EXPECT_EQ(captionsOf(menus.portMenu()), QStringList{"COM-порты отсутствуют"});
    EXPECT_EQ(captionsOf(menus.portPopup()), QStringList{"COM-порты отсутствуют"});
    EXPECT_EQ(menus.portButton()->text(), "---");
    EXPECT_EQ(port.portName(), QString());
    EXPECT_EQ(noPortSignals, 1);
    EXPECT_FALSE(menus.selectPort("COM-порты отсутствуют")) << "the notice is no port";
}

TEST_F(PortMenusTest, BaudRates_NineRatesWith115200CheckedAndChosenInBothMenus)
{
    EXPECT_EQ(captionsOf(menus.baudMenu()),
              (QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "56000", "57600", "115200"}));
    EXPECT_EQ(captionsOf(menus.baudPopup()), captionsOf(menus.baudMenu()));
    EXPECT_EQ(menus.checkedBaudItem()->text(), "115200");
    EXPECT_EQ(port.baudRate(), 115200);

    // Index 3 of the nine rates is 9600; choosing it in the popup also checks the same item in the
    // menu.
    menus.baudPopup()->actions().at(3)->trigger();
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(menus.baudButton()->text(), "9600");
    EXPECT_TRUE(menus.baudMenu()->actions().at(3)->isChecked());
}

TEST_F(PortMenusTest, SelectBaudRate_OnlyListedRates)
{
    // Only an exact listed rate is accepted. Zero, an unlisted rate, an empty string and a
    // trailing space are all refused and leave the rate at 115200.
    for (const char *refused : {"0", "9601", "", "115200 "}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(menus.selectBaudRate(refused));
        EXPECT_EQ(port.baudRate(), 115200);
    }
    EXPECT_TRUE(menus.selectBaudRate("57600"));
    EXPECT_EQ(port.baudRate(), 57600);
    EXPECT_EQ(menus.baudButton()->text(), "57600");
}
