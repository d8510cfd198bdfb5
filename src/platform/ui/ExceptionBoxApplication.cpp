/*
 * Runs each event's delivery inside ExceptionBox::guard; if delivery throws, handled stays false
 * and the event counts as unhandled.
 */
#include "platform/ui/ExceptionBoxApplication.h"

#include "platform/ExceptionBox.h"

ExceptionBoxApplication::ExceptionBoxApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ExceptionBoxApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    ExceptionBox::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
