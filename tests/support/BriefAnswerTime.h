#pragma once
// For a test whose device keeps quiet, where only how the waiting ends matters: while
// the object lives, every link of this process and of the programs it starts waits
// 100 ms per attempt instead of 2 s. The attempts stay; the production waits are
// pinned by LinkVariant.ProductionAttemptsAndTimeouts and the devsim tests of the link.

#include "dictionary/LinkVariant.h"
#include "support/ScopedEnvironmentVariable.h"

class BriefAnswerTime : public ScopedEnvironmentVariable
{
public:
    static constexpr int kMs = 100;

    BriefAnswerTime() : ScopedEnvironmentVariable(LinkVariant::kAnswerTimeVariable, QByteArray::number(kMs)) {}
};
