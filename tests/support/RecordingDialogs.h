#pragma once
// Installs a RecordingDialogService for the object's life and puts the previous
// service back afterwards: `dialogs->answers.push_back(...)` scripts the next
// questions, `dialogs->shown` holds every box shown meanwhile.

#include "platform/DialogService.h"

#include <memory>

class RecordingDialogs
{
public:
    RecordingDialogs()
    {
        auto recording = std::make_unique<RecordingDialogService>();
        m_recording = recording.get();
        m_previous = DialogService::install(std::move(recording));
    }
    ~RecordingDialogs() { DialogService::install(std::move(m_previous)); }
    RecordingDialogs(const RecordingDialogs &) = delete;
    RecordingDialogs &operator=(const RecordingDialogs &) = delete;

    RecordingDialogService *operator->() const { return m_recording; }
    RecordingDialogService &operator*() const { return *m_recording; }

private:
    RecordingDialogService *m_recording = nullptr;
    std::unique_ptr<DialogService> m_previous;
};
