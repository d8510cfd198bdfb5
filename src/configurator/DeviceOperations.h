#pragma once
// The five device operations of the configurator's Action menu. Each reads or
// writes through the main window's request layer, reports in the message log, sets
// the run control's result code, and returns true on success. The main window runs
// them from its menu items and tool buttons, and batch mode from the start-up timer.

namespace tunexa {

class DeviceOperations
{
public:
    virtual ~DeviceOperations() = default;

    /// The object or sub-index of the focused tree node.
    virtual bool ReadSelected() = 0;
    virtual bool WriteSelected() = 0;
    /// Every object of the tree.
    virtual bool ReadAll() = 0;
    virtual bool WriteAll() = 0;
    /// Reads the device into a copy and logs every difference from the file.
    virtual bool Compare() = 0;
};

} // namespace tunexa
