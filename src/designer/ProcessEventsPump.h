#pragma once
// Lets the application handle pending events while the project loads or saves on
// the GUI thread, so that the progress window repaints.

#include "model/EventPump.h"

class ProcessEventsPump : public EventPump
{
public:
    void processEvents() override;
};
