/*
 * Runs the five device operations inside one shared frame. Each public method takes the running
 * guard and checks the argument-table object when formulas are involved. It then calls prepare,
 * builds its request list through build, runs the list through readAndDecode or send (Compare
 * reads into a dictionary copy itself), and ends with finish. prepare and finish bracket the
 * transfer's callbacks and the cancel flag, so listFailed must run before finish to tell a
 * cancelled list from a failed one. Each outcome path logs one of the kTexts rows and sets the
 * run's return code, and replies are decoded by the owned ReplyDecoder.
 */
#include "configurator/DeviceOperations.h"

#include "configurator/ConfiguratorRun.h"
#include "configurator/DictionaryTree.h"
#include "configurator/FormulaCheck.h"
#include "configurator/MessageLog.h"
#include "configurator/OperationHost.h"
#include "configurator/PermanentReading.h"
#include "configurator/ReplyDecoder.h"
#include "dictionary/ResultCodes.h"
#include "configurator/RunFailure.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"
#include "platform/SystemError.h"

#include <array>

namespace tunexa {

namespace {

// AccessType value that the writes refuse (WriteSelected) or skip (WriteAll); the reads ignore it.
constexpr quint8 kReadOnlyAccess = 1;
// Object-column text for messages that concern no single element, used by the whole-tree
// operations.
const QString kNoObject = QStringLiteral("-");
const QString kDataErrors = QStringLiteral("Данные содержат ошибки");
const QString kNoTableObject = QStringLiteral("В файле есть формулы, но нет объекта таблицы аргументов");
const QString kDeviceValue = QStringLiteral("Значение в приборе: ");

/// What each operation logs at its end, in the order of DeviceOperation.
struct OperationTexts
{
    const char16_t *success;
    const char16_t *cancelled;
    const char16_t *failed;
};

// Indexed through textsOf by the DeviceOperation value, so each operation value passed in needs
// its row here, in the same order.
constexpr std::array<OperationTexts, 5> kTexts = {{
    {u"Все параметры прочитанны успешно", u"Операция чтения отменена пользователем", u"Ошибка чтения параметров"},
    {u"Все параметры записаны успешно", u"Операция записи отменена пользователем", u"Ошибка записи параметров"},
    {u"Параметр прочитан успешно", u"Операция чтения отменена пользователем", u"Ошибка чтения параметра"},
    {u"Параметр записан успешно", u"Операция записи отменена пользователем", u"Ошибка записи параметра"},
    {u"Все параметры в файле и в приборе совпадают", u"Операция сравнения отменена пользователем",
     u"Ошибка сравнения параметров"},
}};

const OperationTexts &textsOf(DeviceOperation operation)
{
    return kTexts[std::size_t(operation)];
}

bool isFormula(const TElement &element)
{
    return element.DataType == Dictionary::kFormulaDataType;
}

bool isArgTable(const TElement &element)
{
    return element.DataType == Dictionary::kArgTableDataType;
}

} // namespace

/// Marks an operation as running for its whole length, so that none starts inside it.
class DeviceOperations::Running
{
public:
    // m_started records whether the flag was clear on entry; the flag is set true either way, so a
    // refused nested attempt leaves it true.
    explicit Running(bool &running) : m_running(running), m_started(!running) { m_running = true; }
    ~Running()
    {
        // Only the instance that raised the flag lowers it; otherwise a refused second operation
        // would clear the flag of the one still running.
        if (m_started)
            m_running = false;
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

    /// False when another operation was running already.
    bool started() const { return m_started; }

private:
    bool &m_running;
    bool m_started;
};

// The decoder is built from the formula checker's compiler and the log, so decoded formula replies
// are compiled and reported like edited ones.
DeviceOperations::DeviceOperations(const Services &services)
    : m_dictionary(services.dictionary), m_transfer(services.transfer), m_formulas(services.formulas),
      m_log(services.log), m_host(services.host), m_progress(services.progress), m_stages(services.stages),
      m_run(services.run),
      m_decoder(std::make_unique<ReplyDecoder>(services.formulas.compiler(), services.log))
{
}

DeviceOperations::~DeviceOperations() = default;

// ---- the five operations --------------------------------------------------------------

bool DeviceOperations::ReadSelected(TElement *focused)
{
    // The guard lives to the end of the method, so it also covers the permanent reading's resume.
    const Running running(m_running);
    if (!running.started() || !focused)
        return false;
    // Commits the host's pending edit before the element's texts are used for requests.
    m_host.commitPending();
    // Paused before the table check, so the resume at the end runs on every path past the guard,
    // with result false when the table is unreachable.
    if (m_permanentReading)
        m_permanentReading->pause();
    // Copied before the list runs, for the failure and cancel messages.
    const QString name = focused->ParameterName;
    bool result = false;
    // With needed false, tableReachable passes at once, so a plain object or sub-index goes
    // straight to prepare.
    if (tableReachable(isFormula(*focused) || isArgTable(*focused))) {
        prepare(DeviceOperation::ReadSelected, OperationStage::Preparing);
        QStringList requests;
        const bool built = build(
            [&](QStringList &list) {
                // The formulas' tokens name the table's entries, and the entries' use
                // counts come from the tokens: neither is read without the other.
                if (isFormula(*focused) || isArgTable(*focused)) {
                    m_transfer.AddArgTableReadRequests(m_dictionary.ArgTable, list);
                    addFormulaReads(list);
                } else {
                    m_transfer.AddReadRequests(focused, list);
                }
            },
            requests);
        if (built)
            result = readAndDecode(DeviceOperation::ReadSelected, requests, focused, name,
                                   [&] { return readSelectedObjectText(*focused); });
        // Reads change the dictionary's values, so the tree is repainted.
        finish(true);
    }
    // The result tells the permanent reading whether the selected read succeeded.
    if (m_permanentReading)
        m_permanentReading->resume(result);
    return result;
}

bool DeviceOperations::WriteSelected(TElement *focused)
{
    const Running running(m_running);
    if (!running.started() || !focused)
        return false;
    m_host.commitPending();
    // refuseDataErrors sets the data-errors code, shows the messages and returns false.
    if (!m_host.validateElement(*focused))
        return refuseDataErrors();
    // Refused before prepare with true: the box is the whole outcome, no list runs, and there is
    // nothing for finish to undo.
    if (focused->AccessType == kReadOnlyAccess) {
        showRunError(&m_run, QStringLiteral("Данный параметр доступен только для чтения"));
        return true;
    }
    // The argument-table element is written as the table alone; only a formula also adds every
    // formula's write.
    const bool withTable = isFormula(*focused) || isArgTable(*focused);
    if (!tableReachable(withTable))
        return false;
    // The formulas' tokens name table entries: both go out rebuilt from the texts.
    if (isFormula(*focused) && !RebuildArgTable())
        return refuseDataErrors();

    prepare(DeviceOperation::WriteSelected, OperationStage::Preparing);
    QStringList requests;
    bool result = build(
        [&](QStringList &list) {
            if (withTable) {
                m_transfer.AddArgTableWriteRequests(m_dictionary.ArgTable, list);
                if (isFormula(*focused))
                    addFormulaWrites(list);
            } else {
                m_transfer.AddWriteRequests(focused, list);
            }
        },
        requests);
    if (result)
        result = send(DeviceOperation::WriteSelected, requests, focused, focused->ParameterName);
    // A write does not change the dictionary's values, so the tree is not repainted.
    finish(false);
    return result;
}

bool DeviceOperations::ReadAll()
{
    const Running running(m_running);
    // startWholeTree runs only when the guard started, so a refused call commits nothing.
    if (!running.started() || !startWholeTree())
        return false;
    prepare(DeviceOperation::ReadAll, OperationStage::Preparing);
    QStringList requests;
    bool result = build([this](QStringList &list) { addAllReads(list); }, requests);
    // The whole tree has no single object, so the dash serves both before and after decoding.
    if (result)
        result = readAndDecode(DeviceOperation::ReadAll, requests, nullptr, kNoObject, [] { return kNoObject; });
    finish(true);
    return result;
}

bool DeviceOperations::WriteAll()
{
    const Running running(m_running);
    if (!running.started() || !startWholeTree())
        return false;
    // Both run whatever the other found, so that every wrong value gets its message.
    const bool rebuilt = RebuildArgTable();
    const bool valid = m_host.checkAll();
    if (!rebuilt || !valid)
        return refuseDataErrors();

    prepare(DeviceOperation::WriteAll, OperationStage::Preparing);
    QStringList requests;
    bool result = build(
        [&](QStringList &list) {
            if (m_dictionary.HasFormulas)
                m_transfer.AddArgTableWriteRequests(m_dictionary.ArgTable, list);
            // The table, if any, goes first; read-only objects are left out of the list.
            for (TIndex *object : DictionaryTree::shownObjects(m_dictionary))
                if (object->AccessType != kReadOnlyAccess)
                    m_transfer.AddWriteRequests(object, list);
        },
        requests);
    if (result)
        result = send(DeviceOperation::WriteAll, requests, nullptr, kNoObject);
    finish(false);
    return result;
}

bool DeviceOperations::Compare()
{
    const Running running(m_running);
    if (!running.started() || !startWholeTree())
        return false;
    // Starts directly in the transfer stage, since the request count is only known after build.
    prepare(DeviceOperation::Compare, OperationStage::Transfer);
    QStringList requests;
    bool result = build([this](QStringList &list) { addAllReads(list); }, requests);
    if (result) {
        // Progress is begun again now that the number of requests is known.
        m_progress.begin(stageCaption(DeviceOperation::Compare, OperationStage::Transfer), int(requests.size()));
        TDictionary device;
        // The copy carries the file's structure, so the decoder overwrites only the copy, and
        // compareObjects can pair its indices with the file's by position.
        device.Assign(m_dictionary);
        QStringList replies;
        result = m_transfer.ReadList(requests, replies, &m_cancel->flag());
        if (!result) {
            listFailed(DeviceOperation::Compare, nullptr, kNoObject);
        } else if (!DecodeReplies(device, replies)) {
            result = false;
            m_run.setReturnCode(rcDecodeError);
        } else {
            // Both run: a table difference does not hide the values that differ.
            const bool sameTables = compareTables(device);
            const bool sameObjects = compareObjects(device);
            // When either comparison finds a difference, result stays true and no success message
            // is logged; compareTables may have set the arguments code.
            if (sameTables && sameObjects)
                succeeded(DeviceOperation::Compare, nullptr, kNoObject);
        }
    }
    finish(false);
    return result;
}

bool DeviceOperations::readAndDecode(DeviceOperation operation, const QStringList &requests, TElement *element,
                                     const QString &objectText, const std::function<QString()> &successText)
{
    // The progress maximum is the request count; each transfer step advances it through OnStep.
    startTransfer(operation, requests.size());
    QStringList replies;
    if (!m_transfer.ReadList(requests, replies, &m_cancel->flag()))
        return listFailed(operation, element, objectText);
    // The position is set to the full count, so the bar shows the transfer complete while
    // decoding.
    startDecoding(requests.size());
    if (!DecodeReplies(m_dictionary, replies)) {
        m_run.setReturnCode(rcDecodeError);
        return false;
    }
    // The object text of a read is made after the decoding: in debug mode it shows the values read.
    succeeded(operation, element, successText());
    return true;
}

bool DeviceOperations::send(DeviceOperation operation, const QStringList &requests, const TElement *element,
                            const QString &objectText)
{
    startTransfer(operation, requests.size());
    if (!m_transfer.WriteList(requests, &m_cancel->flag()))
        return listFailed(operation, element, objectText);
    succeeded(operation, element, objectText);
    return true;
}

// ---- formulas and replies -------------------------------------------------------------

bool DeviceOperations::RebuildArgTable()
{
    // Cleared first, so operands of a deleted or edited formula do not stay in the table.
    m_dictionary.ArgTable.Clear();
    bool all = true;
    for (TIndex *object : DictionaryTree::shownObjects(m_dictionary)) {
        if (!isFormula(*object))
            continue;
        // Every formula is marked changed, whether or not it compiles.
        object->Changed = true;
        // The compile comes before && so that every formula is compiled after a failure too; for
        // example, with formulas A, B, C where B fails, all three compile and the result is false.
        all = m_formulas.Compile(*object, object->ParameterValue, true).ok && all;
    }
    return all;
}

bool DeviceOperations::DecodeReplies(TDictionary &dictionary, const QStringList &replies)
{
    return m_decoder->DecodeReplies(dictionary, replies);
}

bool DeviceOperations::DecodeReply(TDictionary &dictionary, const QString &reply)
{
    return m_decoder->DecodeReply(dictionary, reply);
}

// ---- the common frame of an operation -------------------------------------------------

void DeviceOperations::prepare(DeviceOperation operation, OperationStage stage)
{
    // Copied into the connection at every operation, so a setTerminal between operations takes
    // effect on the next one.
    m_transfer.Connection->Terminal = m_terminal;
    m_transfer.OnStep = [this] { m_progress.step(); };
    m_transfer.OnError = [this](const QString &text) { reportTransferError(text); };
    m_stages.setOperation(operation);
    m_stages.setStage(stage);
    // A fresh cancel flag per operation; finish resets it, so no state carries over.
    m_cancel.emplace(m_progress);
    // Zero until build has made the list; startTransfer or Compare begins again with the real
    // count.
    m_progress.begin(stageCaption(operation, stage), 0);
}

void DeviceOperations::startTransfer(DeviceOperation operation, qsizetype lines)
{
    m_stages.setStage(OperationStage::Transfer);
    m_progress.begin(stageCaption(operation, OperationStage::Transfer), int(lines));
}

void DeviceOperations::startDecoding(qsizetype lines)
{
    m_stages.setStage(OperationStage::Decoding);
    m_progress.setPosition(int(lines));
}

void DeviceOperations::finish(bool repaintTree)
{
    m_host.showMessages();
    if (repaintTree)
        m_host.repaintTree();
    m_progress.end();
    // Cancel flag and callbacks are dropped so that steps or errors outside an operation reach no
    // progress window.
    m_cancel.reset();
    m_transfer.OnStep = nullptr;
    m_transfer.OnError = nullptr;
}

bool DeviceOperations::build(const std::function<void(QStringList &)> &builder, QStringList &list)
{
    try {
        builder(list);
        return true;
    } catch (const SystemError &error) {
        // A value that cannot be put into a request: nothing is sent.
        showRunError(&m_run, error.text());
        m_log.addMessage(MessageKind::Error, nullptr, error.text(), kNoObject);
        m_run.setReturnCode(rcDataErrors);
        // Cleared so that a partly built list is never sent.
        list.clear();
        return false;
    }
}

bool DeviceOperations::listFailed(DeviceOperation operation, const TElement *element, const QString &objectText)
{
    // Cancel decides between a warning with the cancelled code and an error with the
    // transfer-error code, each using the operation's own text row.
    if (m_cancel && m_cancel->isSet()) {
        m_log.addMessage(MessageKind::Warning, element, QString::fromUtf16(textsOf(operation).cancelled), objectText);
        m_run.setReturnCode(rcCancelled);
    } else {
        // A port that did not open left the link's 8; the operation's own code replaces it.
        m_log.addMessage(MessageKind::Error, element, QString::fromUtf16(textsOf(operation).failed), objectText);
        m_run.setReturnCode(rcTransferError);
    }
    return false;
}

void DeviceOperations::succeeded(DeviceOperation operation, const TElement *element, const QString &objectText)
{
    m_log.addMessage(MessageKind::Confirmation, element, QString::fromUtf16(textsOf(operation).success), objectText);
    m_run.setReturnCode(rcSuccess);
}

void DeviceOperations::reportTransferError(const QString &text)
{
    // The progress window shows the error, once, unless the run is a batch run.
    m_progress.reportError(text);
    // Sets the code at the moment of the error; a later listFailed or succeeded call sets it
    // again.
    m_run.setReturnCode(rcTransferError);
}

bool DeviceOperations::startWholeTree()
{
    // The pending edit is committed before the table check, as in the selected operations.
    m_host.commitPending();
    return tableReachable(m_dictionary.HasFormulas);
}

bool DeviceOperations::tableReachable(bool needed)
{
    // Without the argument-table object the table's requests would address object 0.
    const quint16 index = m_dictionary.ArgTable.IndexNumber;
    // Index 0 is taken as "no table object", and FindIndex is not asked.
    const TIndex *object = index != 0 ? m_dictionary.FindIndex(index) : nullptr;
    // With needed false the check always passes; with needed true it passes only when the object
    // at the table's index exists and has the argument-table type. A missing object or one of
    // another type is reported and refused.
    if (!needed || (object && isArgTable(*object)))
        return true;
    showRunError(&m_run, kNoTableObject);
    m_log.addMessage(MessageKind::Error, nullptr, kNoTableObject, kNoObject);
    m_run.setReturnCode(rcDataErrors);
    m_host.showMessages();
    return false;
}

bool DeviceOperations::refuseDataErrors()
{
    reportRunFailure(&m_run, kDataErrors, rcDataErrors);
    m_host.showMessages();
    return false;
}

void DeviceOperations::addAllReads(QStringList &list) const
{
    // The table comes first, so that it is complete when the formulas are decoded.
    if (m_dictionary.HasFormulas)
        m_transfer.AddArgTableReadRequests(m_dictionary.ArgTable, list);
    // Every shown object is read, read-only ones included, after the table.
    for (TIndex *object : DictionaryTree::shownObjects(m_dictionary))
        m_transfer.AddReadRequests(object, list);
}

void DeviceOperations::addFormulaReads(QStringList &list) const
{
    for (TIndex *object : DictionaryTree::shownObjects(m_dictionary))
        if (isFormula(*object))
            m_transfer.AddReadRequests(object, list);
}

void DeviceOperations::addFormulaWrites(QStringList &list) const
{
    for (TIndex *object : DictionaryTree::shownObjects(m_dictionary))
        if (isFormula(*object))
            m_transfer.AddWriteRequests(object, list);
}

QString DeviceOperations::readSelectedObjectText(const TElement &element) const
{
    // Outside debug mode the text is only the name, before or after decoding.
    if (!m_run.debugMode())
        return element.ParameterName;
    if (element.ElementKind != Dictionary::kObjectElement)
        return element.ParameterName + u'(' + element.ParameterValue + u')';
    // In debug mode, for example, an object "Motor" with shown sub-index values 1 and 2 gives
    // "Motor.        (1,2,)"; a sub-index "Speed" with value 10 gives "Speed(10)".
    QString text = element.ParameterName + QStringLiteral(".        (");
    for (const TSub *sub : DictionaryTree::shownSubs(static_cast<const TIndex &>(element)))
        text += sub->ParameterValue + u',';
    return text + u')';
}

bool DeviceOperations::compareTables(const TDictionary &device)
{
    // A file without formulas always passes; a file with formulas fails against a device
    // dictionary without them or with a different table.
    if (!m_dictionary.HasFormulas || (device.HasFormulas && m_dictionary.ArgTable.IsEqual(device.ArgTable)))
        return true;
    m_log.addMessage(MessageKind::Warning, nullptr, QStringLiteral("Таблицы аргументов в файле и приборе различаются"),
                     kNoObject);
    m_run.setReturnCode(rcArgumentsError);
    return false;
}

bool DeviceOperations::compareObjects(const TDictionary &device)
{
    bool equal = true;
    // Pairs the file's and the copy's indices by position, relying on the copy having the file's
    // structure from Assign.
    for (int i = 0; i < m_dictionary.IndexCount(); ++i) {
        const TIndex &file = *m_dictionary.GetIndex(i);
        const TIndex &read = *device.GetIndex(i);
        // Hidden and out-of-range objects are skipped before any comparison, so they never log.
        if (!DictionaryTree::isShownObject(file))
            continue;
        // A differing object hides the comparison of its sub-indices.
        if (!file.IsEqual(read)) {
            equal = false;
            m_log.addMessage(MessageKind::Warning, &file, kDeviceValue + read.FormatValue(read.ParameterValue),
                             file.ParameterName);
            continue;
        }
        for (int j = 0; j < file.SubCount(); ++j) {
            const TSub &fileSub = *file.GetSub(j);
            const TSub &readSub = *read.GetSub(j);
            if (!DictionaryTree::isShownSub(fileSub) || fileSub.IsEqual(readSub))
                continue;
            equal = false;
            m_log.addMessage(MessageKind::Warning, &fileSub, kDeviceValue + readSub.FormatValue(readSub.ParameterValue),
                             fileSub.ParameterName);
        }
    }
    return equal;
}

} // namespace tunexa
