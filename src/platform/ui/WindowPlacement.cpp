#include "platform/ui/WindowPlacement.h"

#include "platform/ui/WindowFrame.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

/// Where the frame is to stand, given the margins the frame has around the client area.
using FrameTarget = std::function<QRect(const QMargins &)>;

/// The frame of another window of ours framed already, one of the same type if
/// there is one: the best guess for a window not framed yet; none before the first.
QMargins guessedFrameMargins(const QWidget &window)
{
    QMargins guess;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window)
            continue;
        const std::optional<QMargins> frame = windowManagerFrame(*other);
        if (!frame)
            continue;
        if (other->windowType() == window.windowType())
            return *frame;
        if (guess.isNull())
            guess = *frame;
    }
    return guess;
}

/// The frame moved inside the area; one larger than the area keeps its top-left
/// corner, and so its title bar, on it.
QRect keptInside(QRect frame, const QRect &area)
{
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

/// The frame moved inside the available area of the screen at the point (the primary
/// screen where none is); as it was when there is no screen at all.
QRect keptOnScreenAt(const QRect &frame, const QPoint &point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? keptInside(frame, screen->availableGeometry()) : frame;
}

void place(QWidget &window, const FrameTarget &target);

/// A window manager frames a window only once it is shown, and its title bar may
/// differ from our guess: once the real frame is known, the window is placed once
/// more. It does this a single time, before the user can have moved the window.
/// The frame becomes known with one of the window's events or a little later, so it
/// looks at every event and, for a while after the window is shown, at short intervals.
class PlaceWhenFramed : public QObject
{
public:
    /// One per window: a second placement before the frame is known replaces the first.
    static void watch(QWidget &window, FrameTarget target)
    {
        auto *existing = dynamic_cast<PlaceWhenFramed *>(
            window.findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
        if (existing)
            existing->m_target = std::move(target);
        else
            new PlaceWhenFramed(window, std::move(target));
    }

private:
    static constexpr const char *kName = "placeWhenFramed";
    static constexpr int kLookIntervalMs = 50;
    /// A window manager frames a window in well under this.
    static constexpr int kPatienceMs = 5000;

    PlaceWhenFramed(QWidget &window, FrameTarget target)
        : QObject(&window), m_window(&window), m_target(std::move(target))
    {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
        m_look.setInterval(kLookIntervalMs);
        connect(&m_look, &QTimer::timeout, this, &PlaceWhenFramed::look);
        if (window.isVisible())
            startLooking();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            startLooking();
            look();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Expose:
            look();
            break;
        default:
            break;
        }
        return false;
    }

    void startLooking()
    {
        m_deadline.setRemainingTime(kPatienceMs);
        m_look.start();
    }

    void look()
    {
        if (!m_window || m_placed)
            return;
        if (!isFramed(*m_window)) {
            if (m_deadline.hasExpired())
                m_look.stop();
            return;
        }
        m_placed = true;
        m_look.stop();
        m_window->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
        place(*m_window, m_target);
    }

    QPointer<QWidget> m_window;
    FrameTarget m_target;
    QTimer m_look;
    QDeadlineTimer m_deadline;
    bool m_placed = false;
};

/// Puts the window where the target says. A window framed before is placed exactly;
/// otherwise the frame is guessed and the window placed again once it is framed.
void place(QWidget &window, const FrameTarget &target)
{
    // The client area is placed, not the frame: moving the frame of a created window
    // goes by QWidget's copy of the margins.
    if (const std::optional<QMargins> own = windowManagerFrame(window)) {
        window.setGeometry(target(*own).marginsRemoved(*own));
        return;
    }
    const QMargins guess = guessedFrameMargins(window);
    const QRect frame = target(guess);
    if (window.testAttribute(Qt::WA_WState_Created)) {
        window.setGeometry(frame.marginsRemoved(guess));
    } else {
        // Not made yet: the window system is asked to put the frame itself there.
        window.resize(frame.marginsRemoved(guess).size());
        window.move(frame.topLeft());
    }
    PlaceWhenFramed::watch(window, target);
}

/// Puts the window's frame, as large as it is, where `move` puts it, kept on the screen.
void placeOnScreen(QWidget &window, const std::function<void(QRect &)> &move)
{
    const QSize client = window.size();
    place(window, [client, move](const QMargins &margins) {
        QRect frame = QRect(QPoint(), client).marginsAdded(margins);
        move(frame);
        return keptOnScreenAt(frame, frame.center());
    });
}

/// Centres its window on the screen whenever the program shows it.
class CentreWhenShown : public QObject
{
public:
    static void install(QWidget &window)
    {
        if (!window.findChild<QObject *>(kName, Qt::FindDirectChildrenOnly))
            new CentreWhenShown(window);
    }

private:
    static constexpr const char *kName = "centreWhenShown";

    explicit CentreWhenShown(QWidget &window) : QObject(&window)
    {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            WindowPlacement::centreOnScreen(*static_cast<QWidget *>(watched));
        return false;
    }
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
    placeOnScreen(window, [centre](QRect &frame) { frame.moveCenter(centre); });
}

void moveFrameTo(QWidget &window, const QPoint &topLeft)
{
    placeOnScreen(window, [topLeft](QRect &frame) { frame.moveTopLeft(topLeft); });
}

void centreOnScreenWhenShown(QWidget &window)
{
    CentreWhenShown::install(window);
}

void spanTopOfScreen(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int clientHeight = window.height();
    place(window, [area, clientHeight](const QMargins &margins) {
        return QRect(area.left(), area.top(), area.width(), clientHeight + margins.top() + margins.bottom());
    });
}

void placeInsideScreen(QWidget &popup, const QPoint &wanted)
{
    popup.move(keptOnScreenAt(QRect(wanted, popup.frameGeometry().size()), wanted).topLeft());
}

} // namespace WindowPlacement
