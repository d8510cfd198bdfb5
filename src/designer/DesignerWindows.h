#pragma once
// What the structure editing needs of the designer's windows as a whole: the main
// window's refresh fan-out, and switching every designer window off while a
// command that works on many nodes lets the event loop run, so that nobody changes
// the same nodes from another window meanwhile.

class TAddrNode;

class DesignerWindows
{
public:
    virtual ~DesignerWindows() = default;

    /// Every structure window refills its list; with `rebuild` it rebuilds its tree first.
    virtual void RefreshStructureWindows(bool rebuild) = 0;
    /// Every structure window shows the node's new name in its tree.
    virtual void RefreshNodeCaption(TAddrNode *node) = 0;
    /// Every plan window redraws; with `rebuild` it also rebuilds its lists.
    virtual void RefreshPlanWindows(bool rebuild) = 0;
    /// Disables (false) or enables again (true) every designer window.
    virtual void setWindowsEnabled(bool enabled) = 0;
};
