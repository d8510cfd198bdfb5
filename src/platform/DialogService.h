#pragma once
// Message boxes, questions, file dialogs, the exception box and the task-bar alert
// go through this service, so that the core and the tests never need a display. The programs install the widget
// implementation (platform_ui); tests install a scripted one.

#include <QString>

#include <deque>
#include <memory>
#include <optional>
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

    /// A question with the system's buttons and the question icon; the answer the user gave
    /// (Cancel also when the box was closed).
    Answer confirm(const QString &caption, const QString &text, Buttons buttons = Buttons::YesNo)
    {
        return showMessage(caption, text, Icon::Question, buttons);
    }

    /// What an open or save dialog offers: its caption, the folder or file it starts from,
    /// and a filter in the Qt form ("Проекты (*.prj);;Все файлы (*)").
    struct FileRequest
    {
        QString caption;
        QString start;
        QString filter;
        QString defaultSuffix; ///< added by a save dialog to a name typed without one
    };
    /// The chosen existing file, or nothing when the user cancelled.
    virtual std::optional<QString> getOpenFileName(const FileRequest &request) = 0;
    /// The chosen target file, or nothing when the user cancelled. The dialog has already
    /// asked whether to overwrite an existing file.
    virtual std::optional<QString> getSaveFileName(const FileRequest &request) = 0;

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

    /// Answer to every question while `answers` is empty (Ok becomes Yes on a question).
    Answer answer = Answer::Ok;
    /// Answers given to the next questions, first in first out.
    std::deque<Answer> answers;
    std::vector<Shown> shown;
    int flashes = 0;

    /// Files chosen by the next open and save dialogs, first in first out; an empty
    /// optional or an empty queue is a cancelled dialog.
    std::deque<std::optional<QString>> openFiles;
    std::deque<std::optional<QString>> saveFiles;
    std::vector<FileRequest> fileRequests;

    Answer showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons) override;
    void showError(const QString &text) override;
    void flashWindow() override { ++flashes; }
    std::optional<QString> getOpenFileName(const FileRequest &request) override;
    std::optional<QString> getSaveFileName(const FileRequest &request) override;
};
