#pragma once
// The run as the tests see it: a quiet flag, the result code the core set, and the
// boxes it showed (a recording dialog service is installed for the object's life).

#include "DialogService.h"
#include "RunFeedback.h"

#include <memory>

class RecordedRun
{
public:
    RecordedRun()
    {
        auto dialogs = std::make_unique<RecordingDialogService>();
        m_dialogs = dialogs.get();
        m_previous = DialogService::install(std::move(dialogs));
    }
    ~RecordedRun() { DialogService::install(std::move(m_previous)); }
    RecordedRun(const RecordedRun &) = delete;
    RecordedRun &operator=(const RecordedRun &) = delete;

    bool quiet = false;
    int returnCode = 0;

    RunFeedback feedback()
    {
        return {[this] { return quiet; }, [this](int code) { returnCode = code; }, {}};
    }
    const std::vector<RecordingDialogService::Shown> &boxes() const { return m_dialogs->shown; }

private:
    RecordingDialogService *m_dialogs = nullptr;
    std::unique_ptr<DialogService> m_previous;
};
