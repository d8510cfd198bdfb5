#pragma once
// The progress of a batch run where there is no display: nobody sees the operation's
// picture, stages or bar, and nobody can cancel it.

#include "configurator/OperationStages.h"
#include "platform/Progress.h"

namespace tunexa {

class UnseenProgress : public NullProgress, public OperationStages
{
public:
    void setOperation(DeviceOperation) override {}
    void setStage(OperationStage) override {}
};

} // namespace tunexa
