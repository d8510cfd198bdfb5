#pragma once
// The small progress window of editing and project operations: the operation's
// caption and icon, a bar and the percentage. While it is shown the main window is
// disabled and no other designer window takes input; it has no close box, and a
// close asked by the window manager is ignored, since the operation cannot stop.

#include "model/InnerProgress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmInnerProgress : public QWidget, public InnerProgress
{
    Q_OBJECT

public:
    /// `mainForm` is disabled while the window is shown.
    explicit TfrmInnerProgress(QWidget *mainForm);

    /// 0 to 10, in the order of InnerProgress::Operation.
    void SetOperation(int index);
    void Reset();
    void Step();

    QProgressBar *progressBar() const { return prbProgress; }
    QString percentText() const;

    // InnerProgress
    void start(Operation operation, int maximum) override;
    void step() override { Step(); }
    void setPosition(int position, const QString &percentText) override;
    void finish() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *m_mainForm;
    int m_operation = 0;
    bool m_shown = false;
    QLabel *imgImage;
    QProgressBar *prbProgress;
    QLabel *lblPercent;
};
