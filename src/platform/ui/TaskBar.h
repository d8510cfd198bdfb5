#pragma once
// Windows that have no button on the desktop's task bar, as a tool window of the
// system's original platform has none: the configurator's progress window, which a
// batch run shows alone while the designer waits behind its own.

class QWidget;

namespace TaskBar {

/// Asks the window manager to leave the window off the task bar and the pager (the
/// EWMH states _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER). Call it
/// each time before the window is shown: a window manager forgets the states of a
/// hidden window. Outside an X11 session nothing happens.
void keepOff(QWidget &window);

} // namespace TaskBar
