#pragma once
// The window's end of an operation's cancel flag, for a progress window that
// offers Cancel: it holds the flag the running operation handed it, its Cancel
// sets the flag, and isCanceled() reads it.

#include "platform/Progress.h"

class CancelableProgress : public Progress
{
public:
    bool isCanceled() const override { return m_cancelFlag && *m_cancelFlag; }
    void setCancelFlag(bool *flag) override { m_cancelFlag = flag; }

protected:
    /// The user's Cancel (true), or a run's start that clears what a former run
    /// left (false); nothing while no operation holds a flag.
    void setCanceled(bool canceled)
    {
        if (m_cancelFlag)
            *m_cancelFlag = canceled;
    }

private:
    bool *m_cancelFlag = nullptr;
};
