#include "configurator/BatchRun.h"

#include "configurator/CommandLine.h"
#include "configurator/DeviceOperations.h"
#include "configurator/TProcessCtrl.h"
#include "dictionary/TDictionary.h"
#include "platform/MessageKind.h"
#include "platform/SystemError.h"
#include "platform/serial/BaudRates.h"
#include "platform/serial/SerialPortNames.h"

namespace tunexa {

BatchRun::BatchRun(TProcessCtrl &process, Progress &progress, OperationStages &stages, QObject *parent)
    : QObject(parent), m_process(process), m_progress(progress), m_stages(stages), m_session(process)
{
    tmrStartUp.setSingleShot(true);
    tmrStartUp.setInterval(30);
    connect(&tmrStartUp, &QTimer::timeout, this, &BatchRun::tmrStartUpTimer);
}

BatchRun::~BatchRun() = default;

bool BatchRun::Start(const CommandLine &commandLine)
{
    DeviceDocument &document = m_session.Document();
    m_session.ApplyCommandLine(commandLine);
    choosePort(commandLine);
    if (!m_session.OpenDataBase(*this, m_progress, m_stages))
        return false;
    // A batch run must not reach a device at an address it was not given.
    if (!commandLine.warnings.isEmpty()) {
        m_process.ReturnCode = rcTransferError;
        return false;
    }
    // Nobody could answer an open dialog: a run without a file fails instead.
    if (commandLine.fileToOpen.isEmpty() || !document.LoadFile(commandLine.fileToOpen)) {
        m_process.ReturnCode = rcDataErrors;
        return false;
    }
    document.EditPending = false;
    tmrStartUp.start();
    return true;
}

void BatchRun::choosePort(const CommandLine &line)
{
    const QStringList listed = SerialPortNames::available();
    QString port = listed.value(0);
    for (const QString &wanted : line.ports) {
        const qsizetype found = SerialPortNames::indexOf(listed, wanted);
        port = found < 0 ? wanted : listed.at(found);
    }
    int rate = BaudRates::kDefaultRate;
    for (const QString &wanted : line.baudRates)
        rate = BaudRates::fromText(wanted).value_or(rate);
    m_session.Port().setPortName(port);
    m_session.Port().setBaudRate(rate);
}

void BatchRun::tmrStartUpTimer()
{
    tmrStartUp.stop();
    Run();
    emit finished();
}

void BatchRun::Run()
{
    DeviceDocument &document = m_session.Document();
    // An argument database that went over its bounds while the file was checked has
    // failed like one that cannot be connected: formulas can be neither read nor
    // written without it.
    if (m_session.DataBaseFailed()) {
        m_process.ReturnCode = rcDatabaseError;
        return;
    }
    // Whatever happens, the run ends with a code and the program closes: an error
    // box nobody sees would keep the designer waiting for ever.
    bool done = false;
    try {
        if (m_process.Mode == kBatchReadMode) {
            // A file that cannot be written back throws: the read did not arrive.
            done = m_session.Operations()->ReadAll();
            if (done)
                document.Dictionary()->SaveToFile(document.FileName);
        } else if (m_process.Mode == kBatchWriteMode) {
            done = m_session.Operations()->WriteAll();
        }
    } catch (const std::exception &error) {
        document.Messages().Add(MessageKind::Error, kNoNode, SystemError::textOf(error), document.FileName);
        m_process.ReturnCode = rcTransferError;
        return;
    } catch (...) {
        // Not a standard exception, so it has no text to log; it ends the run all the same.
        m_process.ReturnCode = rcTransferError;
        return;
    }
    if (!done && m_session.DataBaseFailed())
        m_process.ReturnCode = rcDatabaseError;
}

bool BatchRun::validateElement(TElement &element)
{
    return m_session.Document().ValidateElement(element);
}

bool BatchRun::checkAll()
{
    return m_session.Document().CheckAll();
}

void BatchRun::setElementState(const TElement &element, NodeState state)
{
    m_session.Document().SetElementState(element, state);
}

} // namespace tunexa
