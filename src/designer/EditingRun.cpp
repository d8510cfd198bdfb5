#include "designer/EditingRun.h"

#include "designer/DesignerWindows.h"
#include "model/EventPump.h"

#include <algorithm>

EditingRun::EditingRun(DesignerWindows &windows, InnerProgress *progress, EventPump *pump,
                       InnerProgress::Operation operation, int steps)
    : m_windows(windows), m_progress(progress), m_pump(pump)
{
    m_windows.setWindowsEnabled(false);
    if (m_progress)
        m_progress->start(operation, std::max(steps, 1));
}

EditingRun::~EditingRun()
{
    if (m_progress)
        m_progress->finish();
    m_windows.setWindowsEnabled(true);
}

void EditingRun::step()
{
    if (m_progress)
        m_progress->step();
    if (m_pump)
        m_pump->processEvents();
}
