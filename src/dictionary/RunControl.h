#pragma once
// What the serial link asks of a program's run control: whether message boxes are
// suppressed (a batch run) and where to leave the result code of a failed port.
// The configurator's and the reader's TProcessCtrl implement it; the designer has none.

#include "dictionary/ResultCodes.h"

class RunControl
{
public:
    virtual ~RunControl() = default;

    /// True while the program runs without message boxes (a non-zero mode).
    virtual bool suppressesMessages() const = 0;
    virtual void setReturnCode(int code) = 0;
};
