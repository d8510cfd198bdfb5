/*
 * Runs one journal read through the header reads, the read wizard, both record reads, and then the
 * merge and grid filling. Each device step is preceded by a cancel check that leaves through
 * cancelled(). Header and record failures are logged, and the read goes on unless no position was
 * read. The fresh logs reach ReaderJournals only after show() has filled the grids from them. The
 * request layer's progress and error callbacks live only as long as this call, through
 * TransferCallbacks.
 */
#include "journal/ReadLogsProcedure.h"

#include "journal/JournalGrid.h"
#include "journal/MergeLogs.h"
#include "journal/ReadWizard.h"
#include "journal/ReaderJournals.h"
#include "journal/ProgressStages.h"
#include "journal/TCustomLogReader.h"
#include "journal/TDataTransfer.h"
#include "journal/TLogReadersFactory.h"
#include "journal/TMsgsList.h"
#include "dictionary/TConnection.h"
#include "platform/CancelFlag.h"

#include <algorithm>
#include <memory>

namespace chronika {

namespace {

/// Leaves the request layer without callbacks into a procedure that has ended.
class TransferCallbacks
{
public:
    // The lambdas hold the progress by reference, so they must not outlive this object. The
    // destructor clears them on every return path of ReadLogs.
    TransferCallbacks(TDataTransfer &transfer, Progress &progress) : m_transfer(transfer)
    {
        m_transfer.OnStep = [&progress] { progress.step(); };
        m_transfer.OnError = [&progress](const QString &text) { progress.reportError(text); };
    }
    ~TransferCallbacks()
    {
        m_transfer.OnStep = nullptr;
        m_transfer.OnError = nullptr;
    }
    TransferCallbacks(const TransferCallbacks &) = delete;
    TransferCallbacks &operator=(const TransferCallbacks &) = delete;

private:
    TDataTransfer &m_transfer;
};

} // namespace

ReadLogsProcedure::ReadLogsProcedure(ReaderJournals &journals, TCustomLogReader *reader, int layoutType,
                                     TDataTransfer &transfer, TMsgsList &messages, Progress &progress,
                                     ReadWizard &wizard, Grids grids)
    : m_journals(journals), m_reader(reader), m_layoutType(layoutType), m_transfer(transfer), m_messages(messages),
      m_progress(progress), m_wizard(wizard), m_grids(grids)
{
}

bool ReadLogsProcedure::ReadLogs()
{
    if (!m_reader) {
        m_messages.Add(TEditorMsg::Error, TLogReadersFactory::NoReaderText(m_layoutType));
        return false;
    }
    m_transfer.Connection->Terminal = TerminalLines;
    const TransferCallbacks callbacks(m_transfer, m_progress);
    const CancelFlag cancel(m_progress);
    // m_cancel points into cancel, so it is valid only until ReadLogs returns. Every use of
    // *m_cancel happens within this call.
    m_cancel = &cancel.flag();
    // The header stage's maximum is the number of header requests of both journals.
    beginStage(ProgressStages::HeaderStage, m_reader->GetFireHeaderRequests() + m_reader->GetMainHeaderRequests());

    quint16 firePosition = 0;
    quint16 mainPosition = 0;
    DeviceTime fireTime;
    DeviceTime mainTime;
    auto fireLog = std::make_unique<TLog>(ReaderJournals::FireLogName());
    auto mainLog = std::make_unique<TLog>(ReaderJournals::MainLogName());

    if (*m_cancel)
        return cancelled();
    const Header fireHeader = readHeader(true, firePosition, fireTime);
    if (fireHeader == Header::Stop)
        return false;
    if (*m_cancel)
        return cancelled();
    const Header mainHeader = readHeader(false, mainPosition, mainTime);
    if (mainHeader == Header::Stop)
        return false;
    if (*m_cancel)
        return cancelled();

    // The header stage is ended before the wizard is shown.
    m_progress.end();
    // Each journal keeps its own limit: the wizard offers the larger one, and a
    // reader never reads more of a journal than that journal holds.
    const quint16 fireCapacity = m_reader->GetFireCapacity();
    const quint16 mainCapacity = m_reader->GetMainCapacity();
    if (!m_wizard.Execute(std::max(fireCapacity, mainCapacity), m_journals.LastMainTime, mainTime,
                          m_journals.LastFireTime, fireTime))
        return cancelled();
    const quint16 count = m_wizard.GetCount();
    // Example: a count of 300 with capacities 508 and 254 gives GetRequestsPerEvent() × (300 +
    // 254) steps.
    beginStage(ProgressStages::JournalsStage,
               m_reader->GetRequestsPerEvent() * (std::min(count, fireCapacity) + std::min(count, mainCapacity)));

    if (*m_cancel)
        return cancelled();
    // A failed record read is logged but does not stop the read. The other journal is still read,
    // and both are shown.
    const bool fireRead = m_reader->ReadFireEvents(fireLog.get(), firePosition, *m_cancel, count);
    if (!fireRead)
        m_messages.Add(TEditorMsg::Error, QStringLiteral("Ошибка чтения журнала пожаров"));
    if (*m_cancel)
        return cancelled();
    const bool mainRead = m_reader->ReadMainEvents(mainLog.get(), mainPosition, *m_cancel, count);
    if (!mainRead)
        m_messages.Add(TEditorMsg::Error, QStringLiteral("Ошибка чтения основного журнала"));
    if (*m_cancel)
        return cancelled();

    // A failed header with a nonzero position still lets its records be read, but that journal's
    // newest time is then not stored.
    const bool fireComplete = fireHeader == Header::Read && fireRead;
    const bool mainComplete = mainHeader == Header::Read && mainRead;
    if (fireComplete)
        m_journals.LastFireTime = fireTime;
    if (mainComplete)
        m_journals.LastMainTime = mainTime;

    // Three steps per record: one per merged record, one per row of the fire or main grid, and one
    // per row of the composite grid, which holds every record again.
    beginStage(ProgressStages::DrawingStage, 3 * (fireLog->Count() + mainLog->Count()));
    show(*fireLog, *mainLog);
    // The logs are moved only after show() has used them. The composite log was already stored
    // inside show().
    m_journals.FireLog = std::move(fireLog);
    m_journals.MainLog = std::move(mainLog);
    if (*m_cancel)
        return cancelled();

    if (fireComplete && mainComplete)
        m_messages.Add(TEditorMsg::Confirmation, SuccessText());
    else
        m_messages.Add(TEditorMsg::Warning, PartialText());
    m_progress.end();
    return true;
}

ReadLogsProcedure::Header ReadLogsProcedure::readHeader(bool fire, quint16 &position, DeviceTime &time)
{
    const bool read = fire ? m_reader->ReadFireHeader(position, time, *m_cancel)
                           : m_reader->ReadMainHeader(position, time, *m_cancel);
    if (read)
        return Header::Read;
    m_messages.Add(TEditorMsg::Error, fire ? QStringLiteral("Ошибка чтения заголовочных данных журнала пожаров")
                                           : QStringLiteral("Ошибка чтения заголовочных данных основного журнала"));
    // A position still 0 after a failed header stops the whole read with false. Any other position
    // lets it go on with Failed.
    if (position == 0) {
        m_progress.end();
        return Header::Stop;
    }
    if (ShowMessages)
        ShowMessages();
    return Header::Failed;
}

void ReadLogsProcedure::beginStage(quint8 stage, int maximum)
{
    m_progress.begin(ProgressStages::caption(stage), maximum);
}

void ReadLogsProcedure::show(TLog &fireLog, TLog &mainLog)
{
    auto compositeLog = std::make_unique<TLog>(ReaderJournals::CompositeLogName());
    MergeLogs(fireLog, mainLog, *compositeLog, *m_cancel, m_progress);
    m_journals.CompositeLog = std::move(compositeLog);
    const TGridStyle &style = *m_grids.style;
    JournalGrid::FillGrid(fireLog, *m_grids.fire, *m_cancel, style, m_progress);
    // Each later grid is filled only while no cancel is set.
    if (!*m_cancel)
        JournalGrid::FillGrid(mainLog, *m_grids.main, *m_cancel, style, m_progress);
    if (!*m_cancel)
        JournalGrid::FillGrid(*m_journals.CompositeLog, *m_grids.composite, *m_cancel, style, m_progress);
}

bool ReadLogsProcedure::cancelled()
{
    m_messages.Add(TEditorMsg::Warning, CancelText());
    m_progress.end();
    // A cancel is reported as a warning, not as a failure, so the caller gets true.
    return true;
}

} // namespace chronika
