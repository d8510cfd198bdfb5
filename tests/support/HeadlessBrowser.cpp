/*
 * Runs Chromium once per page with --dump-dom and reads back two things: the serialised document
 * from standard output and the page's console messages from the log on standard error. Each run
 * gets a temporary home and profile, and its own process group so that a run past its bound can be
 * killed with its helpers. Whenever no usable page comes out, the failure text carries what the
 * browser printed.
 */
#include "support/HeadlessBrowser.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <signal.h>
#include <unistd.h>

namespace {

// Lines the browser logs for the page's console: "[...:INFO:CONSOLE:3] "text", source: ...".
// The console's own level is not in the line, so every message counts.
constexpr QStringView kConsoleTag = u":CONSOLE";

QStringList consoleMessages(const QString &log)
{
    QStringList messages;
    for (const QString &line : log.split(u'\n')) {
        const qsizetype tag = line.indexOf(kConsoleTag);
        const qsizetype end = tag < 0 ? -1 : line.indexOf(QStringLiteral("] "), tag);
        if (end >= 0)
            messages << line.mid(end + 2).trimmed();
    }
    return messages;
}

QStringList arguments(const QString &profile, const QString &filePath)
{
    return {QStringLiteral("--headless"),
            QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"),
            QStringLiteral("--user-data-dir=") + profile,
            // The console goes to the log at the level INFO, which the default level keeps.
            QStringLiteral("--enable-logging=stderr"),
            QStringLiteral("--log-level=0"),
            QStringLiteral("--dump-dom"),
            QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toString(QUrl::FullyEncoded)};
}

QString printed(const QByteArray &errors, const QByteArray &output)
{
    return QStringLiteral("\n--- what chromium printed:\n") + QString::fromLocal8Bit(errors) +
           QString::fromLocal8Bit(output.left(4000));
}

} // namespace

QString HeadlessBrowser::programPath()
{
    return QStringLiteral("/usr/bin/chromium");
}

bool HeadlessBrowser::installed()
{
    return QFileInfo(programPath()).isExecutable();
}

BrowserPage HeadlessBrowser::load(const QString &filePath, std::chrono::milliseconds bound)
{
    BrowserPage page;
    QTemporaryDir home;
    if (!home.isValid()) {
        page.failure = QStringLiteral("no temporary folder for the browser's profile: ") + home.errorString();
        return page;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All these variables point into the temporary folder, so nothing is read from or left in the
    // user's home.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.insert(QLatin1String(name), home.path());

    QProcess browser;
    browser.setProcessEnvironment(environment);
    // A group of its own, so that a browser past its bound goes with its helper processes.
    browser.setChildProcessModifier([] { ::setpgid(0, 0); });
    browser.start(programPath(), arguments(home.filePath(QStringLiteral("profile")), filePath));
    // The bound applies to starting and again to finishing, so a run can take up to twice the
    // bound.
    if (!browser.waitForStarted(int(bound.count()))) {
        page.failure = QStringLiteral("chromium did not start: ") + browser.errorString();
        return page;
    }
    const bool ended = browser.waitForFinished(int(bound.count()));
    // On a time-out, the negative pid signals the whole group set up by setpgid, and the wait
    // after it reaps the killed process.
    if (!ended) {
        ::kill(-pid_t(browser.processId()), SIGKILL);
        browser.waitForFinished(-1);
    }
    const QByteArray output = browser.readAllStandardOutput();
    const QByteArray errors = browser.readAllStandardError();
    // The checks run in order of precedence, so a time-out hides the exit status of the killed
    // browser; a bound of 90000 ms reports as 90 s.
    if (!ended)
        page.failure = QStringLiteral("chromium did not end within %1 s").arg(bound.count() / 1000);
    else if (browser.exitStatus() != QProcess::NormalExit)
        page.failure = QStringLiteral("chromium crashed");
    else if (browser.exitCode() != 0)
        page.failure = QStringLiteral("chromium ended with code %1").arg(browser.exitCode());
    else if (output.isEmpty())
        page.failure = QStringLiteral("chromium printed no document");
    if (!page.failure.isEmpty()) {
        page.failure += printed(errors, output);
        return page;
    }
    page.dom = QString::fromUtf8(output);
    // The console is parsed only on success, so a failed page has an empty dom and console.
    page.console = consoleMessages(QString::fromLocal8Bit(errors));
    return page;
}
