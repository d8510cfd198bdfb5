/*
 * Passes each refresh request on to the main window, and sets the enabled state of every window in
 * the main window's window list.
 */
#include "designer/windows/MainWindowFanOut.h"

#include "designer/windows/TfrmMain.h"

#include <QWidget>

void MainWindowFanOut::RefreshStructureWindows(bool rebuild)
{
    m_mainForm.RefreshStructureWindows(rebuild);
}

void MainWindowFanOut::RefreshNodeCaption(TAddrNode *node)
{
    m_mainForm.RefreshNodeCaption(node);
}

void MainWindowFanOut::RefreshPlanWindows(bool rebuild)
{
    m_mainForm.RefreshPlanWindows(rebuild);
}

void MainWindowFanOut::setWindowsEnabled(bool enabled)
{
    // Entries whose window is null or is not a widget are skipped.
    for (const WindowList::Entry &entry : m_mainForm.windowList().entries())
        if (auto *window = qobject_cast<QWidget *>(entry.window.data()))
            window->setEnabled(enabled);
}
