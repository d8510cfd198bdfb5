#pragma once
// The journal reader's run control: created before the application and deleted
// after the message loop. The reader never sets Mode, so the serial link and the
// progress window always show their errors; the result code is kept but never
// becomes the exit code, which is always 0.

#include "dictionary/RunControl.h"

#include <QtGlobal>

#include <functional>

namespace chronika {

class TProcessCtrl : public RunControl
{
public:
    /// Sets DebugMode and lets the main window show or hide its debug controls.
    void SetDebugMode(bool v);

    /// Non-zero would suppress error boxes.
    quint8 Mode = 0;
    /// 4 after a transfer error, 8 after a port that could not be opened.
    qint32 ReturnCode = 0;
    /// Accepted on the command line; it has no effect.
    bool UseReturnCode = false;
    bool DebugMode = false;
    /// Read the journals right after start-up.
    bool AutoRead = false;

    /// Called by SetDebugMode with the new value.
    std::function<void(bool debug)> OnDebugModeChanged;

    // RunControl
    bool suppressesMessages() const override { return Mode != 0; }
    void setReturnCode(int code) override { ReturnCode = code; }
};

} // namespace chronika
