#pragma once
// The progress of one device operation as the configurator shows it: the shared
// progress shape (step, cancel, errors, end) plus the operation's picture and its
// stages. The progress window implements it; tests record it.
//
// An operation uses it in this order: SetOperation, SetStage(kPreparingStage),
// its cancel flag (a CancelFlag over this), Show; build the request list; SetStage(kTransferStage),
// SetMaximum(the list's line count); run the list with step() and reportError() as
// the request layer's callbacks; SetStage(kDecodingStage); decode; end().

#include "platform/Progress.h"

#include <QtGlobal>

namespace tunexa {

class OperationProgress : public Progress
{
public:
    /// The picture of the operation (kReadAllOperation ... kCompareOperation).
    virtual void SetOperation(quint8 operation) = 0;
    /// Caption, Cancel button and bar of the stage (kPreparingStage ... kDecodingStage).
    virtual void SetStage(quint8 stage) = 0;
    virtual void SetMaximum(int maximum) = 0;
    /// Shows the window without blocking and clears the cancel flag; the main
    /// window is disabled meanwhile.
    virtual void Show() = 0;
};

} // namespace tunexa
