#pragma once
// Windows of the programs a test starts (the configurator a designer runs, say), on
// the test's desktop session: found by their title and used as a user uses them,
// through the X server. Its own connection to the display, so a helper thread can
// use it while the test's own thread waits for the program.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

struct xcb_connection_t;

class ForeignWindows
{
public:
    /// Connects to the display of the environment (DISPLAY).
    ForeignWindows();
    ~ForeignWindows();
    ForeignWindows(const ForeignWindows &) = delete;
    ForeignWindows &operator=(const ForeignWindows &) = delete;

    bool connected() const { return m_connection != nullptr; }

    /// The windows the window manager manages (_NET_CLIENT_LIST), in mapping order.
    QList<uint32_t> managedWindows();

    QString title(uint32_t window);
    /// The process that owns the window (_NET_WM_PID), 0 when not set.
    uint32_t processId(uint32_t window);
    /// The names of the atoms of a property such as _NET_WM_STATE or _NET_WM_WINDOW_TYPE.
    QStringList atomNames(uint32_t window, const char *property);
    /// The names of the atoms of a property once they include the one named, waiting
    /// up to the time-out; the names last read when it never comes.
    QStringList waitForAtom(uint32_t window, const char *property, const QString &name, int timeoutMs);
    /// The client area, in the window's own coordinates.
    QRect clientRect(uint32_t window);
    /// A left click at the point of the client area: a press and a release.
    void click(uint32_t window, const QPoint &point);

private:
    uint32_t atom(const char *name);
    QByteArray property(uint32_t window, const char *name, uint32_t type);

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
};
