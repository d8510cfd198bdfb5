#pragma once
// The configurator's work on one device file, with its main window or without one (a
// batch run): the document, the serial port and the request layer at the device's
// address, and, once the argument database is open, the formula engine and the device
// operations over them. The main window shows and drives it; a batch run drives it
// alone. Nothing here has a widget.

#include "configurator/DeviceDocument.h"
#include "dictionary/TDataTransfer.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SystemSerialPort.h"

#include <QString>

#include <memory>

class FormulaEngine;
class OperationHost;
class OperationStages;
class Progress;

namespace tunexa {

class DeviceOperations;
class TProcessCtrl;
struct CommandLine;

class DeviceSession
{
public:
    explicit DeviceSession(TProcessCtrl &process);
    ~DeviceSession();
    DeviceSession(const DeviceSession &) = delete;
    DeviceSession &operator=(const DeviceSession &) = delete;

    DeviceDocument &Document() { return m_document; }
    SystemSerialPort &Port() { return m_port; }
    TDataTransfer &Transfer() { return m_transfer; }

    /// What the command line says of the run and the device: the modes (-debug,
    /// -dialog, -read, -write, -usereturncode), the request address, the root's name,
    /// and the argument database (-argsbase, else ArgDef.mdb beside the program).
    void ApplyCommandLine(const CommandLine &line);

    /// Opens the argument database and makes the formula engine and the device
    /// operations: they ask host for the checks and marks and show their progress
    /// through progress and stages. False, with the result code 6, when the database
    /// is missing or cannot be connected (the engine shows its box unless in a batch run).
    bool OpenDataBase(OperationHost &host, Progress &progress, OperationStages &stages);
    /// Null until the database is open.
    FormulaEngine *Engine() const { return m_engine.get(); }
    DeviceOperations *Operations() const { return m_operations.get(); }
    /// The database went over its bounds (an endless view) since it opened: formulas
    /// can be neither read nor written, as without a database.
    bool DataBaseFailed() const;

private:
    TProcessCtrl &m_process;
    DeviceDocument m_document;
    SystemSerialPort m_port;
    SerialCapture m_capture;
    TDataTransfer m_transfer;
    QString m_dataBasePath;
    std::unique_ptr<FormulaEngine> m_engine;
    std::unique_ptr<DeviceOperations> m_operations;
};

} // namespace tunexa
