#pragma once
// The dialog service of a program that runs without anybody watching (the
// configurator's batch mode): every box is written to the standard error and
// answered with Cancel, every file dialog is cancelled. A box on a display nobody
// sees would keep the program, and whoever waits for it, waiting for ever.

#include "platform/DialogService.h"

class ConsoleDialogService : public DialogService
{
public:
    Answer showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons) override;
    void showError(const QString &text) override;
    void flashWindow() override {}
    std::optional<QString> getOpenFileName(const FileRequest &request) override;
    std::optional<QString> getSaveFileName(const FileRequest &request) override;
};
