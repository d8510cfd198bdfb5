#pragma once
// The configurator's run control: interactive or batch mode, the result code that
// becomes the exit code, and the dialog and debug modes the command line sets. One
// object lives for the whole process; every part may read the mode and set the code.

#include "configurator/RunFailure.h"
#include "dictionary/RunControl.h"

#include <QtGlobal>

#include <functional>

namespace tunexa {

// Result codes; the designer reads them as the exit code of a batch run.
inline constexpr int rcSuccess = 0;
inline constexpr int rcCancelled = 1;
inline constexpr int rcDataErrors = 2;
inline constexpr int rcTransferError = 4;
inline constexpr int rcDecodeError = 5;
// rcDatabaseError (6) and rcArgumentsError (7): configurator/RunFailure.h;
// rcPortUnavailable (8): dictionary/RunControl.h.

// Values of Mode
inline constexpr quint8 kInteractiveMode = 0;
inline constexpr quint8 kBatchReadMode = 1;
inline constexpr quint8 kBatchWriteMode = 2;

class TProcessCtrl : public RunControl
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
};

} // namespace tunexa
