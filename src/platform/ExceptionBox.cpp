/*
 * Runs the work inside a catch-all that reports any escaping exception through the current dialog
 * service's error box, and returns false when one escaped.
 */
#include "platform/ExceptionBox.h"

#include "platform/DialogService.h"
#include "platform/SystemError.h"

namespace ExceptionBox {

bool guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        DialogService::instance().showError(SystemError::textOf(error));
    } catch (...) {
        DialogService::instance().showError(QString());
    }
    return false;
}

} // namespace ExceptionBox
