#pragma once
// The designer's progress window of device operations: a log of what happened,
// the step that runs now, the operation's icon, a bar with its percentage, and the
// buttons to save the log, to close and to cancel. While it is shown every designer
// window is disabled; they come back when the user closes it with "Закрыть". It has
// no close box: a close by the window manager is ignored until the run is over.
//
// A run reports through the progress shape: a stage is the line under the log
// that says what runs now, with the steps of the run's one bar, which keeps its
// place from stage to stage; the end fills the bar, and the window stays for the
// log until the user closes it.

#include "platform/CancelableProgress.h"
#include "platform/ui/PercentBar.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace planora {
class TfrmMain;
}

class TfrmProgress : public QWidget, public CancelableProgress
{
    Q_OBJECT

public:
    /// The window has no parent: a disabled parent would disable it too.
    explicit TfrmProgress(planora::TfrmMain &mainForm);

    /// 0 read system, 1 write system, 2 read selected, 3 write selected: the icon.
    void SetOperation(int kind);
    /// 0 "Подготовка данных"; 1 "Чтение данных" or "Запись данных" by the operation.
    void SetStage(int stage);
    void Step();
    /// Flashes the task-bar button and shows the link's error text in the error box.
    void ShowTransferError(const QString &text);

    /// Shows the window for a run of that operation, stage 0, with Save and Close
    /// disabled; a run that can be cancelled shows "Отмена" in place of "Закрыть".
    void startRun(int operation, bool cancellable);
    /// The run is over: Save and Close enabled, the window in front.
    void finishRun();

    /// A log line: the time of day, then the text, which begins with " - ".
    void addLogLine(const QString &text);
    /// The line under the log that says what runs now.
    void setCurrent(const QString &text);

    // Progress
    void begin(const QString &caption, int maximum) override;
    void setPosition(int position) override;
    void step() override { Step(); }
    void reportError(const QString &text) override { ShowTransferError(text); }
    /// The bar at its end and "100%".
    void end() override;

    QStringList logLines() const;
    QString currentText() const;
    QString percentText() const;
    QProgressBar *progressBar() const { return prbProgress; }
    QPushButton *saveButton() const { return btnSaveLog; }
    QPushButton *closeButton() const { return btnClose; }
    QPushButton *cancelButton() const { return btnCancel; }
    int operation() const { return m_operation; }
    int stage() const { return m_stage; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnSaveLogClick();
    void btnCloseClick();
    void btnCancelClick();
    void FormClose();
    void setDesignerEnabled(bool enabled);

    planora::TfrmMain &m_mainForm;
    PercentBar m_percentBar;
    int m_operation = 0;
    int m_stage = 0;
    bool m_shown = false;
    bool m_closing = false;
    /// The window the run was started from: active again when the log is closed.
    QPointer<QWidget> m_startedFrom;

    QPlainTextEdit *memLog;
    QLabel *lblCurrent;
    QLabel *imgImage;
    QProgressBar *prbProgress;
    QLabel *lblPercent;
    QPushButton *btnSaveLog;
    QPushButton *btnClose;
    QPushButton *btnCancel;
};
