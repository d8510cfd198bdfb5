#include "platform/ui/ExceptionBoxApplication.h"

#include "platform/DialogService.h"
#include "platform/SystemError.h"

ExceptionBoxApplication::ExceptionBoxApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ExceptionBoxApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        DialogService::instance().showError(SystemError::textOf(error));
    }
    return false;
}
