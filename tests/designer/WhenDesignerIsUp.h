#pragma once
// For the stand-ins of Planora that act as a user once its first project is open:
// the action runs once, as soon as a structure window is shown and takes input.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

class WhenDesignerIsUp
{
public:
    explicit WhenDesignerIsUp(std::function<void()> action)
    {
        m_poll.setInterval(50);
        QObject::connect(&m_poll, &QTimer::timeout, [this, action = std::move(action)] {
            if (!windowsAreUp())
                return;
            m_poll.stop();
            action();
        });
        m_poll.start();
    }

private:
    static bool windowsAreUp()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("TfrmStructure") && window->isVisible() && window->isEnabled())
                return true;
        return false;
    }

    QTimer m_poll;
};
