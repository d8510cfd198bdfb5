#pragma once
// One editing command that works on many nodes, while it runs: the inner-progress
// window shows its operation and one step per node, the event loop runs after each
// step so that windows repaint, and every designer window stays disabled so that
// nobody changes the same nodes meanwhile. Ending the run, also by an exception,
// closes the progress window and enables the windows again.

#include "model/InnerOperation.h"

class DesignerWindows;
class EventPump;
class Progress;

class EditingRun
{
public:
    EditingRun(DesignerWindows &windows, Progress *progress, EventPump *pump, InnerOperation operation, int steps);
    ~EditingRun();
    EditingRun(const EditingRun &) = delete;
    EditingRun &operator=(const EditingRun &) = delete;

    /// One node done: the bar moves on and pending events run.
    void step();

private:
    DesignerWindows &m_windows;
    Progress *m_progress;
    EventPump *m_pump;
};
