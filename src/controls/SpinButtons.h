#pragma once
// The up-down arrows at the right edge of a spin edit. They never take the
// focus, so stepping leaves the caret and selection of the edit alone, and they
// repeat while held, as a spinner does.

#include <QWidget>

class QToolButton;

enum class SpinButton { Up, Down };

class SpinButtons : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButtons(QWidget *parent);

    QToolButton *button(SpinButton which) const;
    static int preferredWidth();

signals:
    void clicked(SpinButton which);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
