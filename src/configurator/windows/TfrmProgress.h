#pragma once
// The progress window of the configurator's device operations: the operation's
// picture, a bar with its percentage, and Cancel. It never blocks: while it shows,
// the main window is disabled and the operation runs, because the serial link
// handles events while it waits. Closing it any other way than the operation's own
// end (the window manager's close, Alt+F4) cancels too.

#include "configurator/OperationStages.h"
#include "platform/Progress.h"
#include "platform/ui/PercentBar.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tunexa {

class TProcessCtrl;

class TfrmProgress : public QWidget, public Progress, public OperationStages
{
    Q_OBJECT

public:
    /// mainWindow is disabled while the window shows.
    TfrmProgress(QWidget *mainWindow, TProcessCtrl &process);

    // OperationStages
    /// The operation's picture.
    void setOperation(DeviceOperation operation) override;
    /// Caption, Cancel button and bar of the stage; decoding shows 100%.
    void setStage(OperationStage stage) override;

    // Progress
    /// The first begin of an operation shows the window: the main window is disabled,
    /// the cancel flag cleared, the bar at 0%. Each begin sets the caption and the
    /// bar's maximum.
    void begin(const QString &caption, int maximum) override;
    void setPosition(int position) override;
    /// One line of the request list handled.
    void step() override;
    bool isCanceled() const override { return CancelFlag && *CancelFlag; }
    /// The request layer's error: the exception box (not in a batch run) and result code 4.
    void reportError(const QString &text) override;
    /// Closes the window at the operation's end.
    void end() override;
    void setCancelFlag(bool *flag) override { CancelFlag = flag; }

    void btnCancelClick();

    DeviceOperation Operation = DeviceOperation::ReadAll;
    OperationStage Stage = OperationStage::Preparing;
    bool *CancelFlag = nullptr;
    /// 1 from the first begin until the window closes.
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
    void showWindow();
    void repaintPercent();

    QWidget *m_mainWindow;
    TProcessCtrl &m_process;
    PercentBar m_percentBar;
    bool m_ending = false;
};

} // namespace tunexa
