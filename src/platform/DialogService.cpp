/*
 * Keeps the process-wide dialog service in one function-local pointer that starts out holding a
 * RecordingDialogService. instance() dereferences that pointer, and install() swaps a new service
 * in and returns the old one. The recording service logs what it shows and which files are asked
 * for, and answers from its queues.
 */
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
    // A box with only an Ok button returns Ok without using up a queued answer.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    Answer given = answer;
    if (!answers.empty()) {
        given = answers.front();
        answers.pop_front();
    }
    // Ok, the default answer, is turned into Yes, so a question never gets a button it does not
    // show.
    return given == Answer::Ok ? Answer::Yes : given;
}

void RecordingDialogService::showError(const QString &text)
{
    shown.push_back({QString(), text, Icon::Error});
}

namespace {

std::optional<QString> takeFile(std::deque<std::optional<QString>> &queue)
{
    // An empty queue and a queued empty optional both mean a cancelled dialog, but only the queued
    // one uses up an entry.
    if (queue.empty() || !queue.front()) {
        if (!queue.empty())
            queue.pop_front();
        return std::nullopt;
    }
    const QString file = *queue.front();
    queue.pop_front();
    return file;
}

} // namespace

std::optional<QString> RecordingDialogService::getOpenFileName(const FileRequest &request)
{
    fileRequests.push_back(request);
    return takeFile(openFiles);
}

std::optional<QString> RecordingDialogService::getSaveFileName(const FileRequest &request)
{
    fileRequests.push_back(request);
    return takeFile(saveFiles);
}
