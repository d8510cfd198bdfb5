#pragma once
// A dialog service that shows nothing: every box goes as one line into a log file,
// and every question is answered No, every file dialog cancelled. Tests that run
// the designer as a process install it through the environment variable
// PLANORA_DIALOG_LOG, to see which boxes a run showed.
//
// A line: kind, caption and text, separated by tabs, with line breaks of the text
// written as "\n":   question<TAB>ОРНИКА - Зодчик<TAB>Сохранить изменения?

#include "platform/DialogService.h"

#include <QFile>

class DialogLog : public DialogService
{
public:
    static inline const char *const kVariable = "PLANORA_DIALOG_LOG";

    explicit DialogLog(const QString &fileName);

    Answer showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons) override;
    void showError(const QString &text) override;
    void flashWindow() override;
    std::optional<QString> getOpenFileName(const FileRequest &request) override;
    std::optional<QString> getSaveFileName(const FileRequest &request) override;

    /// Splits a log line into kind, caption and text.
    static QStringList parseLine(const QString &line);

private:
    void write(const QString &kind, const QString &caption, const QString &text);

    QFile m_file;
};
