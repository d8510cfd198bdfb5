#pragma once
// The inner progress window of a command given in one window: when the command is
// over, that window is the active one again. The progress window belongs to no
// window (a disabled owner would disable it too), so the window manager, once it
// closes, activates whichever window it likes, often the main window's strip; the
// user's keys would then miss the window they were working in.

#include "platform/Progress.h"

#include <QPointer>
#include <QWidget>

class ProgressGivingBack : public Progress
{
public:
    ProgressGivingBack(Progress &progress, QWidget &window) : m_progress(progress), m_window(&window) {}

    void begin(const QString &caption, int maximum) override { m_progress.begin(caption, maximum); }
    void setPosition(int position) override { m_progress.setPosition(position); }
    void step() override { m_progress.step(); }
    bool isCanceled() const override { return m_progress.isCanceled(); }
    void reportError(const QString &text) override { m_progress.reportError(text); }
    /// Activates the window once the command has enabled the windows again.
    void end() override;
    void setCancelFlag(bool *flag) override { m_progress.setCancelFlag(flag); }

private:
    Progress &m_progress;
    QPointer<QWidget> m_window;
};
