/*
 * Starts the tests' private desktop in two steps: Xvfb first, reading the display number it picks,
 * then openbox on that display, waiting until openbox runs its start-up command. A failure at
 * either step records the reason and leaves the session without a display, so running() is false.
 * The destructor stops whichever processes were started. The current session is a plain global set
 * by the test program's main.
 */
#include "support/DesktopSession.h"
#include "support/WaitFor.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const DesktopSession *g_current = nullptr;

// Generous: a loaded two-core machine starts an X server in well under this.
constexpr int kStartMs = 30000;

// Asks the process to end and waits up to 5 s, then kills it and waits again; a null or finished
// process is left alone.
void stop(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

} // namespace

std::unique_ptr<DesktopSession> DesktopSession::start()
{
    std::unique_ptr<DesktopSession> session(new DesktopSession);
    // The window manager starts only after the server gave a display. If it fails, the display is
    // dropped so running() is false, and whyNot keeps the reason from the failing step.
    if (session->startServer() && !session->startWindowManager())
        session->m_display.reset();
    return session;
}

DesktopSession::~DesktopSession()
{
    // Clearing the global keeps current() from returning a destroyed session.
    if (g_current == this)
        g_current = nullptr;
    // The window manager is stopped before the server whose display it uses.
    stop(m_windowManager.get());
    stop(m_server.get());
}

const DesktopSession *DesktopSession::current() { return g_current; }
void DesktopSession::setCurrent(const DesktopSession *session) { g_current = session; }

bool DesktopSession::startServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_whyNot = QStringLiteral("Xvfb is not installed");
        return false;
    }
    // -displayfd 1: the server picks a free display and writes its number to our pipe,
    // so parallel test programs never share a display.
    m_server = std::make_unique<QProcess>();
    // Stdout is read for the display number alone; stderr is discarded.
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->setStandardErrorFile(QProcess::nullDevice());
    m_server->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")});
    QByteArray number;
    const QDeadlineTimer deadline(kStartMs);
    // Reads in 100 ms waits until a full line has arrived, the 30 s deadline passes or Xvfb exits.
    while (!number.contains('\n') && !deadline.hasExpired() && m_server->state() != QProcess::NotRunning) {
        m_server->waitForReadyRead(100);
        number += m_server->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_whyNot = QStringLiteral("Xvfb did not start");
        return false;
    }
    // An output of "1" followed by a newline gives the display ":1".
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool DesktopSession::startWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        m_whyNot = QStringLiteral("openbox is not installed");
        return false;
    }
    // openbox runs its start-up command once it manages the screen: that file is the signal.
    QTemporaryDir folder;
    const QString ready = folder.filePath(QStringLiteral("ready"));
    m_windowManager = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), *m_display);
    m_windowManager->setProcessEnvironment(environment);
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    m_windowManager->setStandardErrorFile(QProcess::nullDevice());
    m_windowManager->start(openbox, {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    // The wait also ends when openbox exits, so a crash does not cost the full 30 s.
    pollFor([&] { return QFileInfo::exists(ready) || m_windowManager->state() == QProcess::NotRunning; }, kStartMs);
    if (!QFileInfo::exists(ready)) {
        m_whyNot = QStringLiteral("openbox did not start");
        return false;
    }
    return true;
}
