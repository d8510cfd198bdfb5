// devsim: a simulated device on a pseudo-terminal for the tests and benchmarks.
// Usage: devsim <scenario file> [<log file>]
// Prints the slave path of its pseudo-terminal as the first line on stdout, then
// answers requests until it is terminated or a "close" fault closes the line.

#include "devsim/Scenario.h"
#include "devsim/SimulatedDevice.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: devsim <scenario file> [<log file>]\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "devsim: cannot read %s\n", qPrintable(args[1]));
        return 2;
    }
    Scenario scenario;
    QString error;
    if (!Scenario::parse(QString::fromUtf8(file.readAll()), scenario, error)) {
        std::fprintf(stderr, "devsim: %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 2;
    }
    SimulatedDevice device(std::move(scenario), args.size() == 3 ? args[2] : QString());
    if (!device.start(error)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(&device, &SimulatedDevice::lineClosed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    std::printf("%s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);
    return app.exec();
}
