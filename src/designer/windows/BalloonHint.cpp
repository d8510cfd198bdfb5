/*
 * A frameless tool-tip window: the picture at the left spans two rows, with the bold header above
 * the text at the right. `showAt` fills the labels, fits the size, then places the balloon against
 * the tip point. A click or mouse movement over the frame hides it. The labels let mouse events
 * through, so this also holds over them.
 */
#include "designer/windows/BalloonHint.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

// Half a device picture and a little more.
constexpr int kClearance = 20;

} // namespace

BalloonHint::BalloonHint(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("JvBalloonHint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    // Mouse tracking makes movement without a held button reach `mouseMoveEvent`, which is what
    // hides the balloon on hover.
    setMouseTracking(true);

    m_picture = new QLabel(this);
    m_header = new QLabel(this);
    m_header->setTextFormat(Qt::PlainText);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    for (QLabel *label : {m_picture, m_header, m_text}) {
        label->setForegroundRole(QPalette::ToolTipText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 10, 8);
    layout->setHorizontalSpacing(8);
    layout->addWidget(m_picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_header, 0, 1);
    layout->addWidget(m_text, 1, 1);
}

void BalloonHint::showAt(QPoint globalTip, const QPixmap &picture, const QString &header, const QString &text)
{
    m_tip = globalTip;
    m_picture->setPixmap(picture);
    // A null picture hides its label, so only the header and text take room.
    m_picture->setVisible(!picture.isNull());
    m_header->setText(header);
    m_text->setText(text);
    // The size is fitted before placing, because the position below uses the new height.
    adjustSize();
    // Above the point, clear of a device picture centred on it, so that the mouse
    // over the device does not touch the balloon; below it at the top of a screen.
    QPoint at(globalTip.x() - 10, globalTip.y() - kClearance - height());
    // For example, with a tip at y 30, a screen top at 0 and a height of 50, y becomes 30 - 20 -
    // 50 = -40, which is above the screen, so it moves to 30 + 20 = 50. In both cases x is 10 left
    // of the tip.
    if (const QScreen *screen = QGuiApplication::screenAt(globalTip); screen && at.y() < screen->geometry().top())
        at.setY(globalTip.y() + kClearance);
    move(at);
    show();
    // Brought in front of other windows without activating itself, because
    // `WA_ShowWithoutActivating` is set.
    raise();
}

QString BalloonHint::header() const
{
    return m_header->text();
}

QString BalloonHint::text() const
{
    return m_text->text();
}

void BalloonHint::mousePressEvent(QMouseEvent *)
{
    hide();
}

void BalloonHint::mouseMoveEvent(QMouseEvent *)
{
    hide();
}
