/*
 * Runs the node editor and journal reader as child programs through ChildRunner, optionally
 * minimising the designer's windows for the length of the run. RunAndWait scopes a
 * MinimisedDesigner around the runner call, so the windows are back before it reports. The Open
 * methods build the command line, return false without a message for a null node, and show the
 * error box only when the child never started.
 */
#include "designer/ChildPrograms.h"

#include "designer/ChildCommandLine.h"
#include "designer/ChildRunner.h"
#include "platform/DialogService.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace {

const QString kEditorFailed = QStringLiteral("Не удается открыть редактор");
const QString kJournalFailed = QStringLiteral("Не удается открыть журнал событий");

/// The designer's visible windows go to the task bar for the life of the object
/// and come back, the first of them in front.
class MinimisedDesigner
{
public:
    MinimisedDesigner()
    {
        // Only windows that are visible and not already minimised are recorded, so the destructor
        // restores just those and leaves windows the user had minimised alone.
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->windowState() != Qt::WindowMinimized) {
                m_windows.emplace_back(window);
                window->showMinimized();
            }
        }
    }

    ~MinimisedDesigner()
    {
        // QPointer turns a window deleted during the child's run into null, which is skipped here
        // and below.
        for (const QPointer<QWindow> &window : m_windows)
            if (window)
                window->showNormal();
        // The first recorded window, in topLevelWindows order, is the one raised and activated.
        if (!m_windows.empty() && m_windows.front()) {
            m_windows.front()->raise();
            m_windows.front()->requestActivate();
        }
    }

    MinimisedDesigner(const MinimisedDesigner &) = delete;
    MinimisedDesigner &operator=(const MinimisedDesigner &) = delete;

private:
    std::vector<QPointer<QWindow>> m_windows;
};

bool runInteractive(const ChildCommandLine &line, const QString &failure)
{
    // The exit is ignored: a Crashed or Stopped child still counts as started, so the user sees an
    // error only for NotStarted.
    ChildExit exit;
    if (ChildPrograms::RunAndWait(line, exit, true))
        return true;
    DialogService::instance().showError(failure);
    return false;
}

} // namespace

bool ChildPrograms::RunAndWait(const ChildCommandLine &line, ChildExit &exit, bool minimise)
{
    ChildExit result;
    if (minimise) {
        // Destroyed at the end of this block, so the windows are restored before the result is
        // checked.
        const MinimisedDesigner minimised;
        result = ChildRunner::instance().run(line);
    } else {
        result = ChildRunner::instance().run(line);
    }
    if (!result.started())
        return false;
    exit = result;
    return true;
}

bool ChildPrograms::OpenNodeEditor(TAddrNode *node, const QString &portName, int baudRate)
{
    if (!node)
        return false;
    return runInteractive(ChildCommandLine::editor(*node, portName, baudRate), kEditorFailed);
}

bool ChildPrograms::OpenControllerJournal(TAddrNode *controller, const QString &portName, bool autoRead,
                                          int baudRate)
{
    if (!controller)
        return false;
    return runInteractive(ChildCommandLine::controllerJournal(*controller, portName, autoRead, baudRate),
                          kJournalFailed);
}

bool ChildPrograms::OpenBusUnitJournal(TAddrNode *controller, TAddrNode *busUnit, bool autoRead, int baudRate,
                                       const QString &portName)
{
    if (!controller || !busUnit)
        return false;
    return runInteractive(ChildCommandLine::busUnitJournal(*controller, *busUnit, autoRead, baudRate, portName),
                          kJournalFailed);
}
