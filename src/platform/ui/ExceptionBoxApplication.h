#pragma once
// The programs' application object. An error that ends an event's handling (a
// SystemError with the system's text, any other exception, or anything else thrown)
// is shown in the exception box through the dialog service (ExceptionBox), and the
// event loop goes on.

#include <QApplication>

class ExceptionBoxApplication : public QApplication
{
public:
    ExceptionBoxApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
