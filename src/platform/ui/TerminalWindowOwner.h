#pragma once
// The main window a terminal window belongs to. The terminal tells it when it is
// shown and closed, so the owner's terminal button stays pressed and its menu item
// checked exactly while the terminal is on screen.

class TerminalWindowOwner
{
public:
    virtual ~TerminalWindowOwner() = default;

    /// True when the terminal window was shown, false when it was closed.
    virtual void terminalWindowShown(bool shown) = 0;
};
