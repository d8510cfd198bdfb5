#pragma once
// The configurator's five operations on the device: read the selected object, write it,
// read all, write all, and compare the file with the device. Each builds a request list
// over the dictionary's tree objects, runs it with the progress window and the terminal,
// decodes the replies, logs its outcome and sets the run's result code:
//
//   code  read selected / read all / write ... / compare
//   0     success (compare: file and device agree entirely)
//   1     Cancel was pressed during the list
//   2     the values do not pass the check before a write
//   4     the list failed (a silent device, a port that does not open)
//   5     a reply cannot be decoded (reads and compare)
//   7     compare: the argument tables of file and device differ
//
// One operation runs at a time: the serial link's wait processes events, so a timer or
// a second command could otherwise start another list in the middle of this one.

#include "configurator/OperationStages.h"
#include "dictionary/TConnection.h"
#include "platform/CancelFlag.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ConfiguratorRun;
class FormulaCheck;
class MessageLog;
class OperationHost;
class PermanentReading;
class ReplyDecoder;
class TDictionary;
class TElement;

namespace tunexa {

class TDataTransfer;

class DeviceOperations
{
public:
    /// What the operations work with; all of it outlives them.
    struct Services
    {
        TDictionary &dictionary;
        TDataTransfer &transfer;
        FormulaCheck &formulas;
        MessageLog &log;
        OperationHost &host;
        Progress &progress;
        OperationStages &stages;
        ConfiguratorRun &run;
    };

    explicit DeviceOperations(const Services &services);
    ~DeviceOperations();
    DeviceOperations(const DeviceOperations &) = delete;
    DeviceOperations &operator=(const DeviceOperations &) = delete;

    /// Reads the focused object or sub-index; a formula or the argument table reads the
    /// table and every formula of the tree, whose tokens name its entries.
    bool ReadSelected(TElement *focused);
    /// Writes the focused element after checking it; a formula writes the rebuilt table
    /// and every formula. A read-only element is refused with a box and true.
    bool WriteSelected(TElement *focused);
    /// Reads the table and every object of the tree, whatever its access.
    bool ReadAll();
    /// Writes the rebuilt table and every object of the tree that is not read-only,
    /// after checking all values.
    bool WriteAll();
    /// Reads everything into a copy of the dictionary and logs each difference; the
    /// file's dictionary is not changed. True when the list and the decoding succeeded,
    /// whether or not differences were found.
    bool Compare();

    /// Empties the argument table and compiles every formula of the tree into it again,
    /// so the table holds exactly their operands. False when any formula fails.
    bool RebuildArgTable();
    bool DecodeReplies(TDictionary &dictionary, const QStringList &replies);
    bool DecodeReply(TDictionary &dictionary, const QString &reply);

    /// True while an operation runs.
    bool isRunning() const { return m_running; }
    /// Where the serial link echoes the frames of every operation (the terminal window).
    void setTerminal(TConnection::TerminalLines lines) { m_terminal = std::move(lines); }
    /// The permanent reading that a read of the selected object pauses and stops.
    void setPermanentReading(PermanentReading *reading) { m_permanentReading = reading; }

private:
    class Running;

    void prepare(DeviceOperation operation, OperationStage stage);
    void startTransfer(DeviceOperation operation, qsizetype lines);
    void startDecoding(qsizetype lines);
    void finish(bool repaintTree);
    /// Runs a read list and decodes its replies; logs the outcome and sets the code.
    bool readAndDecode(DeviceOperation operation, const QStringList &requests, TElement *element,
                       const QString &objectText, const std::function<QString()> &successText);
    /// Runs a write list; logs the outcome and sets the code.
    bool send(DeviceOperation operation, const QStringList &requests, const TElement *element,
              const QString &objectText);
    /// Builds a list; false after reporting a value or object that cannot be sent.
    bool build(const std::function<void(QStringList &)> &builder, QStringList &list);
    /// Logs a list that failed: cancelled (1) or not (4); false.
    bool listFailed(DeviceOperation operation, const TElement *element, const QString &objectText);
    void succeeded(DeviceOperation operation, const TElement *element, const QString &objectText);
    void reportTransferError(const QString &text);

    /// Commits the pending edit and checks that the table can be reached when the file
    /// has formulas; false after reporting it.
    bool startWholeTree();
    bool tableReachable(bool needed);
    bool refuseDataErrors();
    void addAllReads(QStringList &list) const;
    void addFormulaReads(QStringList &list) const;
    void addFormulaWrites(QStringList &list) const;
    QString readSelectedObjectText(const TElement &element) const;
    bool compareTables(const TDictionary &device);
    bool compareObjects(const TDictionary &device);

    TDictionary &m_dictionary;
    TDataTransfer &m_transfer;
    FormulaCheck &m_formulas;
    MessageLog &m_log;
    OperationHost &m_host;
    Progress &m_progress;
    OperationStages &m_stages;
    ConfiguratorRun &m_run;
    std::unique_ptr<ReplyDecoder> m_decoder;
    TConnection::TerminalLines m_terminal;
    PermanentReading *m_permanentReading = nullptr;
    bool m_running = false;
    /// The running operation's cancel flag, handed to the progress window.
    std::optional<CancelFlag> m_cancel;
};

} // namespace tunexa
