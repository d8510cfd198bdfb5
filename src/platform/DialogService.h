#pragma once
// Message boxes, questions and the task-bar alert go through this service, so that
// the core and the tests never need a display. The programs install the widget
// implementation (platform_ui); tests install a scripted one.

#include <QString>

#include <memory>
#include <vector>

class DialogService
{
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Yes, No, Cancel, Ok };
    enum class Buttons { Ok, YesNo, YesNoCancel };

    virtual ~DialogService() = default;

    /// A message box with the caption of the window that shows it.
    virtual Answer showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons) = 0;
    /// The exception box: shows the text of an error that ends an operation.
    virtual void showError(const QString &text) = 0;
    /// Flashes the task-bar button of the active window.
    virtual void flashWindow() = 0;

    static DialogService &instance();
    /// Installs a service; the previous one is returned so tests can restore it.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);
};

/// Answers every box with a fixed answer and records what was shown; the default
/// service until a program installs its own.
class RecordingDialogService : public DialogService
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        Icon icon;
    };

    Answer answer = Answer::Ok;
    std::vector<Shown> shown;
    int flashes = 0;

    Answer showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons) override;
    void showError(const QString &text) override;
    void flashWindow() override { ++flashes; }
};
