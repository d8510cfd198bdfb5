#pragma once
// The reader's progress window: a small tool window over the main window with the
// stage's caption and picture, a bar with its percentage and Cancel. It is
// modeless: while it shows, the main window is disabled, and the operation runs on
// the GUI thread, whose waits for the device keep this window live.

#include "platform/CancelableProgress.h"
#include "platform/ui/PercentBar.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace chronika {

class TProcessCtrl;

class TfrmProgress : public QWidget, public CancelableProgress
{
    Q_OBJECT

public:
    TfrmProgress(TProcessCtrl &processCtrl, QWidget *mainWindow);

    /// Caption, picture and Cancel of the stage; the bar back at 0. Another stage
    /// only resets the bar and hides the pictures.
    void SetStage(quint8 stage);
    quint8 Stage() const { return m_stage; }
    /// One step of the bar. The bar paints itself when it moves visibly; a changed
    /// percentage is painted at the next turn of the event loop, or at once when
    /// the loop has not turned for a frame of the screen.
    void Step();
    /// The request layer's error: flashes the task-bar button and shows the text in
    /// the exception box (unless the run control suppresses boxes), then sets the
    /// result code of a transfer error.
    void ShowTransferError(const QString &text);
    bool IsShowing() const { return m_showing; }

    // Progress: begin() with a stage's caption shows that stage; another caption
    // shows it with Cancel and without a picture.
    void begin(const QString &caption, int maximum) override;
    void setPosition(int position) override;
    void step() override { Step(); }
    void reportError(const QString &text) override { ShowTransferError(text); }
    void end() override;

    QProgressBar *prbProgress;
    QLabel *lblPercent;
    QPushButton *btnCancel;
    QLabel *imgReadCur;
    QLabel *imgReadAll;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnCancelClick();
    void FormShow();
    void FormClose();
    void repaintBar();
    /// Closes without counting as the user's Cancel.
    void closeWindow();

    TProcessCtrl &m_processCtrl;
    QWidget *m_mainWindow;
    PercentBar m_percentBar;
    quint8 m_stage = 0;
    bool m_showing = false;
    bool m_closingItself = false;
};

} // namespace chronika
