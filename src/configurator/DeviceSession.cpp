/*
 * Holds one device file's session: the document, the serial port wrapped by a capture layer, and
 * the request layer built on that capture with the document's dictionary and the process.
 * ApplyCommandLine sets the database path that OpenDataBase reads, so it must run first. The
 * formula engine and the device operations exist only after OpenDataBase succeeds.
 */
#include "configurator/DeviceSession.h"

#include "configurator/CommandLine.h"
#include "configurator/DeviceOperations.h"
#include "configurator/FormulaEngine.h"
#include "configurator/TProcessCtrl.h"
#include "dictionary/TDictionary.h"
#include "platform/Paths.h"

namespace tunexa {

DeviceSession::DeviceSession(TProcessCtrl &process)
    : m_process(process), m_document(process), m_capture(&m_port), m_transfer(&m_capture, m_document.Dictionary(), &process)
{
}

DeviceSession::~DeviceSession() = default;

void DeviceSession::ApplyCommandLine(const CommandLine &line)
{
    if (line.debug)
        m_process.SetDebugMode(true);
    if (line.dialog)
        m_process.SetDialogMode(true);
    m_process.Mode = line.mode;
    m_process.UseReturnCode = line.useReturnCode;
    if (line.rootName)
        m_document.RootName = *line.rootName;
    if (line.bus)
        m_transfer.Bus = *line.bus;
    if (line.node)
        m_transfer.Node = *line.node;
    if (line.controller)
        m_transfer.Controller = *line.controller;
    // An empty -argsbase value falls back to ArgDef.mdb in the executable's folder.
    m_dataBasePath = line.argsBase.isEmpty() ? Paths::executableFolder() + QStringLiteral("ArgDef.mdb") : line.argsBase;
}

bool DeviceSession::OpenDataBase(OperationHost &host, Progress &progress, OperationStages &stages)
{
    m_engine = FormulaEngine::open(m_dataBasePath, *m_document.Dictionary(), m_process, m_document, host);
    // On failure no operations are made, so Operations stays null as well as Engine.
    if (!m_engine) {
        m_process.ReturnCode = rcDatabaseError;
        return false;
    }
    // Captures this and uses m_engine, so it works only while this session and its engine live.
    m_document.CompileFormula = [this](TElement &formula) { return m_engine->CompileHidden(formula); };
    m_operations = std::make_unique<DeviceOperations>(DeviceOperations::Services{
        *m_document.Dictionary(), m_transfer, m_engine->check(), m_document, host, progress, stages, m_process});
    return true;
}

bool DeviceSession::DataBaseFailed() const
{
    // False while no engine is open.
    return m_engine && m_engine->dataBase().overBound();
}

} // namespace tunexa
