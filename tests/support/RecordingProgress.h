#pragma once
// A progress window for tests: it records every stage, position, step, error and
// end it is told of, and cancels as the window's Cancel would, when the test calls
// cancel() (from the onPosition or onStep hook to stop at a chosen point).

#include "platform/Progress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class RecordingProgress : public Progress
{
public:
    struct Stage
    {
        QString caption;
        int maximum;
    };

    std::vector<Stage> stages;  ///< every begin(), in order
    std::vector<int> positions; ///< every setPosition(), in order
    int steps = 0;              ///< step() calls, all stages together
    QStringList errors;         ///< every reportError()
    int ends = 0;               ///< end() calls
    bool *cancelFlag = nullptr; ///< the running operation's flag

    /// Called after each setPosition() and step().
    std::function<void(int position)> onPosition;
    std::function<void()> onStep;

    /// The window's Cancel: sets the operation's flag, or the window's own state
    /// when the operation handed it none.
    void cancel()
    {
        if (cancelFlag)
            *cancelFlag = true;
        else
            m_canceled = true;
    }

    void begin(const QString &caption, int maximum) override { stages.push_back({caption, maximum}); }
    void setPosition(int position) override
    {
        positions.push_back(position);
        if (onPosition)
            onPosition(position);
    }
    void step() override
    {
        ++steps;
        if (onStep)
            onStep();
    }
    bool isCanceled() const override { return cancelFlag ? *cancelFlag : m_canceled; }
    void reportError(const QString &text) override { errors.append(text); }
    void end() override { ++ends; }
    void setCancelFlag(bool *flag) override { cancelFlag = flag; }

private:
    bool m_canceled = false;
};
