#pragma once
// How the configurator's core tells the run about a failure it must not hide: an
// error box for the user unless the run suppresses messages (a batch run), and the
// program's result code.

#include "dictionary/ResultCodes.h"

#include <QString>

class RunControl;

/// Shows text as an error box unless the run suppresses messages; a null run shows it.
void showRunError(RunControl *run, const QString &text);

/// Shows text as an error box (not when the run suppresses messages) and sets the
/// result code. Without a run control the box is shown and no code is kept.
void reportRunFailure(RunControl *run, const QString &text, int returnCode);
