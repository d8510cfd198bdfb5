#pragma once
// The programs' application object over one of Qt's application classes: an error
// that ends an event's handling (a SystemError with the system's text, any other
// exception, or anything else thrown) is shown in the exception box through the
// dialog service (ExceptionBox), and the event loop goes on. The widget programs use
// ExceptionBoxApplication (platform/ui); a run without widgets, such as the
// configurator's batch run where there is no display, uses ExceptionBoxCoreApplication.

#include "platform/ExceptionBox.h"

#include <QCoreApplication>

template <class Application>
class ExceptionBoxEvents : public Application
{
public:
    ExceptionBoxEvents(int &argc, char **argv) : Application(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool handled = false;
        ExceptionBox::guard([&] { handled = Application::notify(receiver, event); });
        return handled;
    }
};

using ExceptionBoxCoreApplication = ExceptionBoxEvents<QCoreApplication>;
