#pragma once
// How the serial link behaves in each program. All wait 2000 ms per attempt; the
// configurator sends a request up to 7 times, the reader and the designer 5 times.
// The designer shows no terminal, and any frame it receives ends its wait.

struct LinkVariant
{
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
