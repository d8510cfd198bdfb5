/*
 * Ties one command over many nodes to an object's lifetime. Construction disables the windows and
 * opens the progress window, each step advances the bar and runs pending events, and destruction
 * undoes both.
 */
#include "designer/EditingRun.h"

#include "designer/DesignerWindows.h"
#include "model/EventPump.h"
#include "platform/Progress.h"

#include <algorithm>

EditingRun::EditingRun(DesignerWindows &windows, Progress *progress, EventPump *pump, InnerOperation operation,
                       int steps)
    : m_windows(windows), m_progress(progress), m_pump(pump)
{
    m_windows.setWindowsEnabled(false);
    if (m_progress)
        m_progress->begin(innerOperationCaption(operation), std::max(steps, 1));
}

EditingRun::~EditingRun()
{
    // Progress closes before the windows are enabled again, which is the reverse of the
    // constructor's order.
    if (m_progress)
        m_progress->end();
    m_windows.setWindowsEnabled(true);
}

void EditingRun::step()
{
    if (m_progress)
        m_progress->step();
    if (m_pump)
        m_pump->processEvents();
}
