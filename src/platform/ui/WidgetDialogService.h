#pragma once
// The dialog service of the programs: real message boxes over the active window,
// and the task-bar alert. Box texts are plain text: a name that looks like markup
// is shown as typed. The exception box, and a box given no caption, carry the
// program's title (the application name each main sets). Installed by each
// program's main; tests keep the recording service.

#include "platform/DialogService.h"

class WidgetDialogService : public DialogService
{
public:
    Answer showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons) override;
    void showError(const QString &text) override;
    void flashWindow() override;
    std::optional<QString> getOpenFileName(const FileRequest &request) override;
    std::optional<QString> getSaveFileName(const FileRequest &request) override;

    /// The least width of a box with this title, so that a window manager shows the
    /// title whole beside the title bar's buttons.
    static int titleWidth(const QString &title);
};
