#pragma once
// The small progress window of editing and project operations: the operation's
// caption and icon, a bar and the percentage. While it is shown the main window is
// disabled and no other designer window takes input; it has no close box and no
// Cancel, and any close but its own at the end of the operation is ignored (the
// window manager's, say), since the operation cannot stop half-way.

#include "platform/Progress.h"
#include "platform/ui/PercentBar.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmInnerProgress : public QWidget, public Progress
{
    Q_OBJECT

public:
    /// `mainForm` is disabled while the window is shown. The window has no parent:
    /// a disabled parent would disable it too.
    explicit TfrmInnerProgress(QWidget *mainForm);

    /// Caption and icon of the operation (0 to 10, in the order of InnerOperation).
    void SetOperation(int index);
    int operation() const { return m_operation; }
    void Reset();
    void Step();

    QProgressBar *progressBar() const { return prbProgress; }
    QString percentText() const;

    // Progress: a stage is one operation, captioned by its InnerOperation caption.
    void begin(const QString &caption, int maximum) override;
    void setPosition(int position) override;
    void step() override { Step(); }
    bool isCanceled() const override { return false; }
    void reportError(const QString &text) override;
    void end() override;
    void setCancelFlag(bool *) override {}

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *m_mainForm;
    PercentBar m_percentBar;
    int m_operation = 0;
    bool m_shown = false;
    bool m_ending = false;
    QLabel *imgImage;
    QProgressBar *prbProgress;
    QLabel *lblPercent;
};
