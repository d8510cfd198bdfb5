#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

bool hasFrame(const QWidget &window)
{
    return window.frameGeometry() != window.geometry();
}

bool isFramed(const QWidget &window)
{
    return window.isVisible() && hasFrame(window);
}

/// The frame around the client area (left, top, right, bottom), taken from a window
/// of ours that the window manager has framed already; none before the first one.
QMargins knownFrameMargins(const QWidget &window)
{
    if (hasFrame(window))
        return {window.geometry().left() - window.frameGeometry().left(),
                window.geometry().top() - window.frameGeometry().top(),
                window.frameGeometry().right() - window.geometry().right(),
                window.frameGeometry().bottom() - window.geometry().bottom()};
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && isFramed(*other) && other->windowType() == window.windowType())
            return knownFrameMargins(*other);
    return {};
}

/// A window manager frames a window only once it is shown, and its title bar may
/// differ from our guess: once the real frame is known, the window is centred once
/// more. It does this a single time, before the user can have moved the window.
class RecentreWhenFramed : public QObject
{
public:
    /// One per window: a second placement before the frame is known replaces the first.
    static void watch(QWidget &window, const QPoint &centre)
    {
        auto *existing = dynamic_cast<RecentreWhenFramed *>(
            window.findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
        if (existing)
            existing->m_centre = centre;
        else
            new RecentreWhenFramed(window, centre);
    }

private:
    static constexpr const char *kName = "recentreWhenFramed";

    RecentreWhenFramed(QWidget &window, const QPoint &centre)
        : QObject(&window), m_window(&window), m_centre(centre)
    {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && isFramed(*m_window)
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                || event->type() == QEvent::Show || event->type() == QEvent::WindowActivate
                || event->type() == QEvent::Expose)) {
            QRect frame = m_window->frameGeometry();
            if (frame.center() != m_centre) {
                frame.moveCenter(m_centre);
                m_window->move(frame.topLeft());
            }
            m_window->removeEventFilter(this);
            setObjectName(QString());
            deleteLater();
        }
        return false;
    }

    QPointer<QWidget> m_window;
    QPoint m_centre;
};

} // namespace

namespace WindowPlacement {

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        centreOn(window, screen->availableGeometry().center());
}

void centreOn(QWidget &window, const QPoint &centre)
{
    // move() places the frame's top-left corner, so centre the frame, not the client
    // area; before the window manager has framed the window its frame is a guess.
    const bool framed = isFramed(window);
    QRect frame = window.geometry().marginsAdded(knownFrameMargins(window));
    frame.moveCenter(centre);
    window.move(frame.topLeft());
    if (!framed)
        RecentreWhenFramed::watch(window, centre);
}

void placeInsideScreen(QWidget &popup, const QPoint &wanted)
{
    const QScreen *screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect place(wanted, popup.frameGeometry().size());
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (place.right() > area.right())
            place.moveRight(area.right());
        if (place.bottom() > area.bottom())
            place.moveBottom(area.bottom());
        if (place.left() < area.left())
            place.moveLeft(area.left());
        if (place.top() < area.top())
            place.moveTop(area.top());
    }
    popup.move(place.topLeft());
}

} // namespace WindowPlacement
