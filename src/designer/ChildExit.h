#pragma once
// How a child program ended. A crash is its own outcome, apart from every exit code,
// so that a configurator killed by a signal never reads as a batch result; so is a
// child that the designer ended (or did not start) because it is itself asked to end.

#include <QtGlobal>

struct ChildExit
{
    enum class Outcome { NotStarted, Exited, Crashed, Stopped };

    Outcome outcome = Outcome::NotStarted;
    /// The exit code; meaningful for Exited only.
    quint32 code = 0;

    bool started() const { return outcome != Outcome::NotStarted; }

    static ChildExit notStarted() { return {}; }
    static ChildExit exited(quint32 code) { return {Outcome::Exited, code}; }
    static ChildExit crashed() { return {Outcome::Crashed, 0}; }
    static ChildExit stopped() { return {Outcome::Stopped, 0}; }
};
