#pragma once
// The run as the tests see it: a quiet flag, a debug flag, the result code the core
// set, and the boxes it showed (a recording dialog service is installed for the
// object's life).

#include "configurator/ConfiguratorRun.h"
#include "platform/DialogService.h"

#include <memory>

class RecordedRun : public ConfiguratorRun
{
public:
    RecordedRun()
    {
        auto dialogs = std::make_unique<RecordingDialogService>();
        m_dialogs = dialogs.get();
        m_previous = DialogService::install(std::move(dialogs));
    }
    ~RecordedRun() override { DialogService::install(std::move(m_previous)); }
    RecordedRun(const RecordedRun &) = delete;
    RecordedRun &operator=(const RecordedRun &) = delete;

    bool quiet = false;
    bool debug = false;
    int returnCode = 0;

    bool suppressesMessages() const override { return quiet; }
    void setReturnCode(int code) override { returnCode = code; }
    bool debugMode() const override { return debug; }
    const std::vector<RecordingDialogService::Shown> &boxes() const { return m_dialogs->shown; }
    RecordingDialogService &dialogs() const { return *m_dialogs; }

private:
    RecordingDialogService *m_dialogs = nullptr;
    std::unique_ptr<DialogService> m_previous;
};
