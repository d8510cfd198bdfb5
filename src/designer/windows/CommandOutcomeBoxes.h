#pragma once
// The boxes a window shows for what a command of the core has to tell the user.

struct CommandOutcome;
class QWidget;

/// The information box under the window's title, then the exception box; none for
/// an outcome with nothing to tell.
void showCommandOutcome(const QWidget &window, const CommandOutcome &outcome);
