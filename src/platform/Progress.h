#pragma once
// The progress and cancel of every long operation (opening a project, a request
// list, reading journals): the operation names a stage and its number of steps,
// advances, asks whether the user cancelled and reports errors. Each program's
// progress window adapts it once; tests record what it was told.
//
// Cancel is a flag of the running operation: the operation hands it to the window
// (setCancelFlag, or a CancelFlag for one scope), the window's Cancel sets it, and
// the request layers read the same flag while they wait for a device
// (`const bool *` in TConnection and tunexa::TDataTransfer, `const bool &` in the
// journal reader), so Cancel ends even a wait for a silent device at once.

#include <QString>

class Progress
{
public:
    virtual ~Progress() = default;

    /// Starts a stage: the caption the user reads and its number of steps
    /// (0 when it is not known; a window then shows no percentage).
    virtual void begin(const QString &caption, int maximum) = 0;
    /// Moves to an absolute position within the stage's maximum.
    virtual void setPosition(int position) = 0;
    /// One step of the stage done.
    virtual void step() = 0;
    /// True once the user asked to stop; the operation ends at its next safe point.
    virtual bool isCanceled() const = 0;
    /// An error the operation reports; whether it goes on is the operation's choice.
    virtual void reportError(const QString &text) = 0;
    /// The operation is over; a window may close.
    virtual void end() = 0;
    /// The running operation's cancel flag, which the window's Cancel sets and
    /// isCanceled() reads; null lets go of it. A window without Cancel ignores it.
    virtual void setCancelFlag(bool *flag) = 0;
};

/// Shows nothing and never cancels: for operations run where nobody watches.
class NullProgress : public Progress
{
public:
    void begin(const QString &, int) override {}
    void setPosition(int) override {}
    void step() override {}
    bool isCanceled() const override { return false; }
    void reportError(const QString &) override {}
    void end() override {}
    void setCancelFlag(bool *) override {}
};
