#pragma once
// What the project commands ask of the main window: its caption, and opening and
// closing the windows that show a project.

#include <QString>

class ProjectWindows
{
public:
    virtual ~ProjectWindows() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    /// The components box and a first structure window for a project just opened.
    virtual void openProjectWindows() = 0;
    /// Closes the components box and every listed window and restarts the window
    /// numbering; false when a window refused to close.
    virtual bool closeProjectWindows() = 0;
};
