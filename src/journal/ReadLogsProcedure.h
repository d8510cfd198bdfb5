#pragma once
// The read command: both headers, the read wizard, the records of both journals,
// the merge into the composite journal and the three grids, every step reported in
// the message log.
//
// A read changes what the user sees only when it completes: the journals are read
// into fresh logs that replace the shown ones just before the grids are filled, so
// after a cancel or an early stop the grids and the export still show the same,
// previous read. A journal's newest time is kept as "read" only when its header
// and its records were read without an error.

#include "journal/DeviceTime.h"

#include <QString>

#include <functional>

class GridSurface;
class Progress;
class TCustomLogReader;
class TGridStyle;
class TLog;

namespace chronika {

class ReadWizard;
class TDataTransfer;
class TMsgsList;
struct ReaderJournals;

class ReadLogsProcedure
{
public:
    struct Grids
    {
        GridSurface *fire;
        GridSurface *main;
        GridSurface *composite;
        const TGridStyle *style;
    };

    /// reader is null for a layout without a reader (layoutType names it).
    ReadLogsProcedure(ReaderJournals &journals, TCustomLogReader *reader, int layoutType, TDataTransfer &transfer,
                      TMsgsList &messages, Progress &progress, ReadWizard &wizard, Grids grids);

    /// False when there was nothing to read with or no header position; a cancel
    /// and a read with errors return true.
    bool ReadLogs();

    /// Receives the frames sent and received, for the terminal window.
    std::function<void(const QString &line)> TerminalLines;
    /// Shows the message panel, when a header error lets the read go on.
    std::function<void()> ShowMessages;

    static QString SuccessText() { return QStringLiteral("Журналы событий прочитаны успешно"); }
    static QString PartialText() { return QStringLiteral("Журналы событий прочитаны с ошибками"); }
    static QString CancelText() { return QStringLiteral("Операция чтения отменена пользователем"); }

private:
    enum class Header { Failed, Stop, Read };
    Header readHeader(bool fire, quint16 &position, DeviceTime &time);
    bool cancelled();
    void beginStage(quint8 stage, int maximum);
    void show(TLog &fireLog, TLog &mainLog);

    ReaderJournals &m_journals;
    TCustomLogReader *m_reader;
    int m_layoutType;
    TDataTransfer &m_transfer;
    TMsgsList &m_messages;
    Progress &m_progress;
    ReadWizard &m_wizard;
    Grids m_grids;
    /// The running read's cancel flag: the progress window's Cancel sets it.
    const bool *m_cancel = nullptr;
};

} // namespace chronika
