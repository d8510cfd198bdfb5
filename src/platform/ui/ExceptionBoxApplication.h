#pragma once
// The programs' application object. An error that ends an event's handling (a
// SystemError with the system's text, or any other exception) is shown in the
// exception box through the dialog service, and the event loop goes on.

#include <QApplication>

class ExceptionBoxApplication : public QApplication
{
public:
    ExceptionBoxApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
