#pragma once
// The progress window of the configurator's device operations: the operation's
// picture, a bar with its percentage, and Cancel. It never blocks: while it shows,
// the main window is disabled and the operation runs, because the serial link
// handles events while it waits. Closing it through the window manager cancels too.

#include "configurator/OperationProgress.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tunexa {

class TProcessCtrl;

class TfrmProgress : public QWidget, public OperationProgress
{
    Q_OBJECT

public:
    /// mainWindow is disabled while the window shows.
    TfrmProgress(QWidget *mainWindow, TProcessCtrl &process);

    void SetOperation(quint8 operation) override;
    void SetStage(quint8 stage) override;
    void SetMaximum(int maximum) override;
    void Show() override;
    /// One line of the request list handled.
    void Step();
    /// The request layer's error: the exception box (not in a batch run) and result code 4.
    void ShowTransferError(const QString &text);

    // Progress
    void begin(const QString &caption, int maximum) override;
    void setPosition(int position) override;
    void step() override { Step(); }
    bool isCanceled() const override { return CancelFlag && *CancelFlag; }
    void reportError(const QString &text) override { ShowTransferError(text); }
    /// Closes the window at the operation's end; any other close cancels.
    void end() override;
    void setCancelFlag(bool *flag) override { CancelFlag = flag; }

    void btnCancelClick();

    quint8 Operation = 0;
    quint8 Stage = 0;
    bool *CancelFlag = nullptr;
    /// 1 from Show until the window closes.
    int Tag = 0;

    QWidget *pnlImage;
    QLabel *imgOperation;
    QProgressBar *prbProgress;
    QLabel *lblPercent;
    QPushButton *btnCancel;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPercent();

    QWidget *m_mainWindow;
    TProcessCtrl &m_process;
    bool m_ending = false;
};

} // namespace tunexa
