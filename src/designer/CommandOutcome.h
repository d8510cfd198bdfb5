#pragma once
// What a command of the designer's core has to tell the user once it is done: a
// refusal or notice for an information box, an error for the exception box; both
// empty when all went well. The window that gave the command shows it.

#include <QString>

struct CommandOutcome
{
    QString information;
    QString error;
};
