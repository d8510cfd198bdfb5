/*
 * Builds the two arrow buttons of a spin edit and sends their clicks on as one signal that says
 * which arrow was hit. The buttons repeat while held and refuse the focus.
 */
#include "controls/SpinButtons.h"

#include <QToolButton>

namespace {

QToolButton *makeArrow(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRaise(false);
    return button;
}

} // namespace

SpinButtons::SpinButtons(QWidget *parent)
    : QWidget(parent)
    , m_up(makeArrow(this, Qt::UpArrow))
    , m_down(makeArrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    connect(m_up, &QToolButton::clicked, this, [this] { emit clicked(SpinButton::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit clicked(SpinButton::Down); });
}

QToolButton *SpinButtons::button(SpinButton which) const
{
    return which == SpinButton::Up ? m_up : m_down;
}

int SpinButtons::preferredWidth()
{
    return 16;
}

void SpinButtons::resizeEvent(QResizeEvent *)
{
    // The lower arrow takes the odd pixel: with a height of 21, the up arrow gets 10 pixels and
    // the down arrow 11.
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}
