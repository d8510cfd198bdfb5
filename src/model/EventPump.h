#pragma once
// Lets the GUI handle pending events while a long operation runs on its thread, so
// that the progress window repaints.

class EventPump
{
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
};
