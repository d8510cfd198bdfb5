// Chronika started as the designer starts it, as a process of its own with the
// designer's command line: it reads the headers of the device the command line
// names at once (-autoread), then waits in the read wizard for the user.

#include "support/DevsimProcess.h"
#include "devsim/JournalScenario.h"
#include "platform/IniDocument.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JournalScenario;

namespace {

/// Starts Chronika with the arguments and returns the request texts devsim received
/// once it has the expected number; Chronika is then stopped (it waits for a user).
QStringList headerRequestsOfChronika(DevsimProcess &devsim, const QStringList &arguments, qsizetype expected)
{
    QProcess chronika;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    chronika.setProcessEnvironment(environment);
    chronika.start(QStringLiteral(TEST_BINARY_DIR "/bin/Chronika"), arguments);
    EXPECT_TRUE(chronika.waitForStarted(30000)) << chronika.errorString().toStdString();

    QStringList requests;
    for (const DevsimFrame &frame : devsim.waitForFrames(expected, 60000))
        requests.append(frame.text.left(frame.text.size() - 2));
    EXPECT_EQ(chronika.state(), QProcess::Running) << chronika.readAllStandardError().toStdString();
    chronika.kill();
    chronika.waitForFinished(30000);
    return requests;
}

} // namespace

TEST(ChronikaProcess, DesignersControllerCommandLine_ReadsTheNamedControllersHeaders)
{
    QTemporaryDir data;
    IniDocument::fromText(QStringLiteral("[Event_1]\nID=30\nText=Пожар\nType=Fire\n"))
        .saveToFile(data.filePath(QStringLiteral("EventsType2.ini")));
    Controller controller;
    controller.address = QStringLiteral("07.00.00");
    controller.fire.events = {{{2024, 5, 3, 10, 0, 1}, 5, 1, 0x30, {0x0A, 0, 3, 0, 0, 0}}};
    DevsimProcess devsim;
    ASSERT_TRUE(devsim.start(controllerScenario(controller))) << devsim.errorText().toStdString();

    // One argument per value, as the designer passes them.
    const QStringList requests = headerRequestsOfChronika(
        devsim,
        {"-dialog", "-type", "2", "-device", "Пульт север (7)", "/device", "-dir", data.path() + "/", "/dir", "-node",
         "0", "-bus", "0", "-ctrlr", "7", "-port", devsim.slavePath(), "-baudrate", "115200", "-autoread"},
        6);
    // Each header: the header object, the record selector and the newest record.
    EXPECT_EQ(requests, QStringList({"0107000025010310", "020700002623010C001010020001", "0107000026230310",
                                     "0107000025010410", "020700002623010C001010010000", "0107000026230310"}));
}

TEST(ChronikaProcess, DesignersBusUnitCommandLine_ReadsTheNamedBusUnitsHeaders)
{
    QTemporaryDir data;
    BusUnit unit;
    unit.address = QStringLiteral("01.03.80");
    unit.main.events = {{{2024, 4, 1, 7, 15, 0}, 1, 0xFE, 7, 0x01}};
    DevsimProcess devsim;
    ASSERT_TRUE(devsim.start(busUnitScenario(unit))) << devsim.errorText().toStdString();

    const QStringList requests = headerRequestsOfChronika(
        devsim,
        {"-dialog", "-type", "1", "-device", "Пульт (1)Шлейф (3)", "/device", "-dir", data.path() + "/", "/dir",
         "-node", "128", "-bus", "3", "-ctrlr", "1", "-port", devsim.slavePath(), "-baudrate", "115200", "-autoread"},
        12);
    // Each header: five words, then the newest record's time stamp (the empty fire
    // journal's at position 0, sub-index 254 of its first ring object).
    QStringList expected;
    for (const char *sub : {"01", "02", "03", "04", "05"})
        expected << QStringLiteral("01010380") + "4004" + QLatin1String(sub) + "02";
    expected << QStringLiteral("010103804005FE04");
    for (const char *sub : {"06", "07", "08", "09", "0A"})
        expected << QStringLiteral("01010380") + "4004" + QLatin1String(sub) + "02";
    expected << QStringLiteral("010103804009") + "0204";
    EXPECT_EQ(requests, expected);
}
