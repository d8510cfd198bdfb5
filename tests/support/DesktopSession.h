#pragma once
// A desktop of its own for the tests that only a window manager can answer: where a
// window lands with its frame, which window is active after a dialog. It runs an
// X server in memory (Xvfb, 1280x1024) with openbox on it, the desktop the
// programs are used on; without either program the session is not there and
// those tests skip.

#include <QString>

#include <memory>
#include <optional>

class QProcess;

class DesktopSession
{
public:
    /// Starts Xvfb and openbox and waits until openbox manages the screen; a
    /// session that is not running says why.
    static std::unique_ptr<DesktopSession> start();
    ~DesktopSession();

    bool running() const { return m_display.has_value(); }
    QString display() const { return m_display.value_or(QString()); }
    QString whyNot() const { return m_whyNot; }

    /// The session the test program runs in (set by its main), or nullptr.
    static const DesktopSession *current();
    static void setCurrent(const DesktopSession *session);

private:
    DesktopSession() = default;
    bool startServer();
    bool startWindowManager();

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    std::optional<QString> m_display;
    QString m_whyNot;
};

/// Skips the test where no desktop session runs, with the reason.
#define REQUIRE_DESKTOP_SESSION()                                                              \
    do {                                                                                       \
        const DesktopSession *session_ = DesktopSession::current();                            \
        if (!session_ || !session_->running())                                                 \
            GTEST_SKIP() << "no desktop session: "                                             \
                         << (session_ ? session_->whyNot() : QStringLiteral("not started"))    \
                                .toStdString();                                                \
    } while (false)
