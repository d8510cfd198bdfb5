#pragma once
// How a program tells the user that a request to the device failed, as the progress
// windows of the configurator and the journal reader receive it from their request
// layer: the program's window flashes and the exception box shows the link's text,
// unless the run suppresses messages (a batch run); the run's result code becomes 4
// either way.

#include <QString>

class RunControl;

void reportTransferError(RunControl &run, const QString &text);
