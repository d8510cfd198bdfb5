// Chronika started as the designer starts it, as a process of its own with the
// designer's command line: it reads the headers of the device the command line
// names at once (-autoread) and then waits in the read wizard for the user.

#include "support/DevsimProcess.h"
#include "devsim/JournalScenario.h"
#include "platform/IniDocument.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JournalScenario;

TEST(ChronikaProcess, DesignersControllerCommandLine_ReadsTheNamedDevicesHeadersAtStartUp)
{
    QTemporaryDir data;
    IniDocument::fromText(QStringLiteral("[Event_1]\nID=30\nText=Пожар\nType=Fire\n"))
        .saveToFile(data.filePath(QStringLiteral("EventsType2.ini")));
    Controller controller;
    controller.address = QStringLiteral("07.00.00");
    controller.fire.events = {{{2024, 5, 3, 10, 0, 1}, 5, 1, 0x30, {0x0A, 0, 3, 0, 0, 0}}};
    DevsimProcess devsim;
    ASSERT_TRUE(devsim.start(controllerScenario(controller))) << devsim.errorText().toStdString();

    QProcess chronika;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    chronika.setProcessEnvironment(environment);
    chronika.setProgram(QStringLiteral(TEST_BINARY_DIR "/bin/Chronika"));
    // One argument per value, as the designer passes them; the device text has a
    // blank of its own.
    chronika.setArguments({"-dialog", "-type", "2", "-device", "Пульт север (7)", "/device", "-dir",
                           data.path() + QStringLiteral("/"), "/dir", "-node", "0", "-bus", "0", "-ctrlr", "7",
                           "-port", devsim.slavePath(), "-baudrate", "115200", "-autoread"});
    chronika.start();
    ASSERT_TRUE(chronika.waitForStarted(30000)) << chronika.errorString().toStdString();

    // Both headers: the header object, the record selector and the newest record.
    const QList<DevsimFrame> frames = devsim.waitForFrames(6, 60000);
    QStringList requests;
    for (const DevsimFrame &frame : frames)
        requests.append(frame.text.left(frame.text.size() - 2));
    EXPECT_EQ(requests, QStringList({"0107000025010310", "020700002623010C001010020001", "0107000026230310",
                                     "0107000025010410", "020700002623010C001010010000", "0107000026230310"}))
        << devsim.logText().toStdString();
    EXPECT_EQ(chronika.state(), QProcess::Running) << chronika.readAllStandardError().toStdString();

    // The wizard now waits for a user; this test has none.
    chronika.kill();
    chronika.waitForFinished(30000);
}
