#pragma once
// How the serial link behaves in each program. All wait 2000 ms per attempt; the
// configurator sends a request up to 7 times, the reader and the designer 5 times.
// The designer shows no terminal, and any frame it receives ends its wait.
// SERIAL_ANSWER_TIME_MS=<ms> in the environment replaces the wait per attempt of every
// link: tests of the programs as processes wait for a device that keeps quiet without
// spending 7 x 2 s on it. Unset, the waits are the ones below.

struct LinkVariant
{
    static constexpr char kAnswerTimeVariable[] = "SERIAL_ANSWER_TIME_MS";

    int attempts;
    int timeoutMs;
    /// Sent and received frames go to the terminal lines when these are set.
    bool terminalEcho;
    /// Every delivered frame ends the current wait, matching or not.
    bool anyFrameEndsWait;

    static constexpr LinkVariant configurator() { return {7, 2000, true, false}; }
    static constexpr LinkVariant reader() { return {5, 2000, true, false}; }
    static constexpr LinkVariant designer() { return {5, 2000, false, true}; }
};
