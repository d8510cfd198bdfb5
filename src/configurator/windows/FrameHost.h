#pragma once
// What the property frames use of the configurator's main window: the open file,
// the flags of an edit in progress, and the checks an edit triggers.

#include <QString>

class QWidget;

namespace tunexa {

class DeviceDocument;
class TProcessCtrl;

class FrameHost
{
public:
    virtual ~FrameHost() = default;

    virtual DeviceDocument &Document() = 0;
    virtual TProcessCtrl &Process() = 0;

    /// True while the program fills the editors itself: their change handlers
    /// then mark nothing.
    virtual bool ProgrammaticChange() const = 0;
    virtual void SetProgrammaticChange(bool on) = 0;
    /// Marks an edit as not checked yet.
    virtual void SetEditPending(bool on) = 0;
    virtual void SetModified(bool modified) = 0;
    /// Checks the edit in progress, if any.
    virtual void CommitPending() = 0;
    /// Checks the value of the focused node (a formula is compiled).
    virtual bool ValidateCurrent() = 0;
    /// The value editor shown for the focused node, or nullptr.
    virtual QWidget *CurrentEditor() const = 0;
    /// True when the focused node's object may be written (not ro).
    virtual bool CanRestoreDefault() const = 0;
    /// Moves the tree's focus to the next node in depth-first order and shows it.
    virtual void FocusNextNode() = 0;
};

} // namespace tunexa
