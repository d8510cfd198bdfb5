#pragma once
// The run control of a test: whether the run is quiet (a batch run without message
// boxes) and the last result code the code under test left.

#include "dictionary/RunControl.h"

class RecordingRunControl : public RunControl
{
public:
    bool quiet = false;
    int returnCode = 0;

    bool suppressesMessages() const override { return quiet; }
    void setReturnCode(int code) override { returnCode = code; }
};
