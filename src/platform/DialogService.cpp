#include "platform/DialogService.h"

namespace {

std::unique_ptr<DialogService> &current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<RecordingDialogService>();
    return service;
}

} // namespace

DialogService &DialogService::instance()
{
    return *current();
}

std::unique_ptr<DialogService> DialogService::install(std::unique_ptr<DialogService> service)
{
    std::swap(current(), service);
    return service;
}

DialogService::Answer RecordingDialogService::showMessage(const QString &caption, const QString &text, Icon icon,
                                                          Buttons buttons)
{
    shown.push_back({caption, text, icon});
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return answer == Answer::Ok ? Answer::Yes : answer;
}

void RecordingDialogService::showError(const QString &text)
{
    shown.push_back({QString(), text, Icon::Error});
}
