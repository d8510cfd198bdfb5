#pragma once
// The designer from start to end: the lock, the main window with the model, the
// companion programs written beside the designer, the first project (recovered or
// new), the event loop, and the way back down.

#include "designer/CompanionPrograms.h"

class SoundPlayer;

#include <vector>

namespace planora {

/// Exit codes of the designer.
enum ExitCode { kExitNormal = 0, kExitLocked = 1, kExitStartFailed = 2 };

/// Runs the designer in the application that exists, playing event sounds on the
/// player; returns the exit code.
int runDesigner(std::vector<CompanionPrograms::Program> companions, SoundPlayer &soundPlayer);

} // namespace planora
