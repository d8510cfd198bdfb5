#pragma once
// The configurator's run control: interactive or batch mode, the result code that
// becomes the exit code, and the dialog and debug modes the command line sets. One
// object lives for the whole process; every part may read the mode and set the code.

#include "configurator/ConfiguratorRun.h"
#include "dictionary/ResultCodes.h"

#include <QtGlobal>

#include <functional>

namespace tunexa {

// Values of Mode
inline constexpr quint8 kInteractiveMode = 0;
inline constexpr quint8 kBatchReadMode = 1;
inline constexpr quint8 kBatchWriteMode = 2;

class TProcessCtrl : public ConfiguratorRun
{
public:
    /// 0 interactive, 1 batch read, 2 batch write; non-zero suppresses every box.
    quint8 Mode = kInteractiveMode;
    /// The last code set wins.
    qint32 ReturnCode = rcSuccess;
    bool UseReturnCode = false;
    bool DialogMode = false;
    bool DebugMode = false;

    /// Stores the mode and lets the main window show or hide what it affects.
    void SetDialogMode(bool v);
    void SetDebugMode(bool v);
    std::function<void(bool)> OnDialogModeChanged;
    std::function<void(bool)> OnDebugModeChanged;

    /// ReturnCode with -usereturncode, else 0.
    int ExitCode() const { return UseReturnCode ? ReturnCode : rcSuccess; }

    bool suppressesMessages() const override { return Mode != kInteractiveMode; }
    void setReturnCode(int code) override { ReturnCode = code; }
    bool debugMode() const override { return DebugMode; }
};

} // namespace tunexa
