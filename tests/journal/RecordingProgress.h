#pragma once
// A progress that records what an operation told it: the stages begun with their
// maxima, the steps of each stage, the errors and the ends. A test can have it
// press Cancel at a chosen step, as the user would while the request layer waits.

#include "journal/ReaderProgress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class RecordingProgress : public chronika::ReaderProgress
{
public:
    struct Stage
    {
        QString caption;
        int maximum;
        int steps = 0;
    };

    void begin(const QString &caption, int maximum) override
    {
        stages.push_back({caption, maximum});
        if (!showing && cancelFlag)
            *cancelFlag = false; // showing clears the flag, as the window does
        showing = true;
    }
    void setPosition(int position) override
    {
        if (!stages.empty())
            stages.back().steps = position;
    }
    void step() override
    {
        if (!stages.empty())
            ++stages.back().steps;
        ++totalSteps;
        if (cancelAtStep && totalSteps == cancelAtStep)
            pressCancel();
    }
    bool isCanceled() const override { return cancelFlag && *cancelFlag; }
    void reportError(const QString &text) override { errors.append(text); }
    void end() override
    {
        showing = false;
        ++ends;
        cancelFlag = nullptr;
    }
    void setCancelFlag(bool *flag) override { cancelFlag = flag; }

    /// Cancel as the window's button does it: the flag set, the window closed.
    void pressCancel()
    {
        if (cancelFlag)
            *cancelFlag = true;
        showing = false;
    }

    QStringList captions() const
    {
        QStringList result;
        for (const Stage &stage : stages)
            result.append(stage.caption);
        return result;
    }

    std::vector<Stage> stages;
    QStringList errors;
    bool *cancelFlag = nullptr;
    bool showing = false;
    int ends = 0;
    int totalSteps = 0;
    /// Presses Cancel on this step (counted over all stages); 0 never.
    int cancelAtStep = 0;
};
