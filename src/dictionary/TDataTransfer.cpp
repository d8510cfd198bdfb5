#include "dictionary/TDataTransfer.h"

#include "dictionary/DictionaryConstants.h"
#include "platform/NumberText.h"
#include "platform/SystemError.h"
#include "dictionary/ReadReply.h"
#include "dictionary/TArgTable.h"
#include "dictionary/TDictionary.h"
#include "dictionary/TIndex.h"
#include "dictionary/TSub.h"
#include "dictionary/ValueEncoding.h"

namespace tunexa {

namespace {

constexpr quint8 kArrayObject = 8;
constexpr quint8 kRecordObject = 9;
/// Sub-index 0 counts the entries and 0xFF describes the object's structure
/// (CiA 301): neither is a parameter, so neither is read or written.
constexpr int kLastParameterSub = 0xFE;
/// Tokens are sent two per sub-index and read from sub-indices 1 to 254 at most.
constexpr int kMaxFormulaTokens = 2 * kLastParameterSub;
constexpr quint8 kReadOnlyAccess = 1;

bool isArrayOrRecord(const TElement &element)
{
    return element.ObjectType == kArrayObject || element.ObjectType == kRecordObject;
}

bool isObject(const TElement &element)
{
    return element.ElementKind == Dictionary::kObjectElement;
}

/// Where a plain element lives on the device: its object's index and its sub-index
/// (0 for an object itself).
struct ElementAddress
{
    quint16 index;
    int sub;
};

ElementAddress addressOf(const TElement &element)
{
    if (isObject(element))
        return {static_cast<const TIndex &>(element).IndexNumber, 0};
    const auto &sub = static_cast<const TSub &>(element);
    return {sub.ParentIndex, sub.SubIndex};
}

QString hex2(int value)
{
    return NumberText::hexText(quint64(value), 2);
}

/// The length field of each formula sub-index and argument-table entry.
QString slotLength()
{
    return hex2(ReadReply::kSlotBytes);
}

/// The object a request line addresses: controller, bus, node and index.
QStringView objectOf(const QString &request)
{
    return QStringView(request).mid(2, 10);
}

void throwIfFailed(const Result<QString> &result)
{
    if (!result)
        throw SystemError(result.errorText());
}

/// What the device file leaves out of an element that a device exchange needs, or
/// nothing. An object listed without a section of its own, or with one that names
/// neither object code nor data type, is not described at all; a variable without a
/// data type has no size and no kind a device could take (its read asked for 00 bytes
/// and its write sent none); a formula without a size (HighLimit empty, no number or 0)
/// has no sub-index to read, so its read brought nothing back and reported success,
/// and nothing says how many sub-indices a write may fill on the device.
QString missingDescription(const TElement &element)
{
    if (isObject(element) && element.ObjectType == 0 && element.DataType == 0)
        return QStringLiteral("в файле прибора нет его описания (ни типа объекта, ни типа данных)");
    if (isArrayOrRecord(element))
        return {};
    if (element.DataType == 0)
        return QStringLiteral("в файле прибора не указан тип данных (DataType)");
    if (element.DataType == Dictionary::kFormulaDataType && element.Size == 0)
        return QStringLiteral("в файле прибора не указан размер формулы (HighLimit «%1»)").arg(element.HighLimit);
    return {};
}

void throwIfUndescribed(const TElement &element)
{
    const QString missing = missingDescription(element);
    if (!missing.isEmpty())
        throw SystemError(ValueEncoding::elementPlace(element) + QStringLiteral(": ") + missing
                          + QStringLiteral(", обмен с прибором невозможен"));
}

} // namespace

const QString TDataTransfer::SectionBreak = QStringLiteral("Section Break");

TDataTransfer::TDataTransfer(SerialCapture *capture, TDictionary *dictionary, RunControl *runControl)
    : Connection(std::make_unique<TConnection>(capture, LinkVariant::configurator(), runControl)),
      Dictionary(dictionary)
{
}

TDataTransfer::~TDataTransfer() = default;

QString TDataTransfer::prefix(const char *command, quint16 index) const
{
    return QLatin1String(command) + hex2(Controller) + hex2(Bus) + hex2(Node) + NumberText::hexText(index, 4);
}

void TDataTransfer::AddReadRequests(const TElement *element, QStringList &list) const
{
    // Built apart, so that a refused element adds nothing at all.
    QStringList requests;
    appendReadRequests(element, requests);
    list += requests;
}

void TDataTransfer::AddWriteRequests(const TElement *element, QStringList &list) const
{
    QStringList requests;
    appendWriteRequests(element, requests);
    list += requests;
}

void TDataTransfer::appendReadRequests(const TElement *element, QStringList &list) const
{
    if (!element)
        return;
    throwIfUndescribed(*element);
    if (isArrayOrRecord(*element)) {
        if (isObject(*element))
            addArrayReadRequests(static_cast<const TIndex &>(*element), list);
        return;
    }
    const auto [index, sub] = addressOf(*element);
    if (element->DataType == Dictionary::kArgTableDataType)
        return;
    if (element->DataType == Dictionary::kFormulaDataType) {
        for (int i = 1; i <= element->Size && i <= kLastParameterSub; ++i)
            list.append(prefix("01", index) + hex2(i) + slotLength());
        list.append(SectionBreak);
        return;
    }
    const Result<QString> length = ValueEncoding::lengthField(element->Size, *element);
    throwIfFailed(length);
    list.append(prefix("01", index) + hex2(sub) + *length);
}

void TDataTransfer::addArrayReadRequests(const TIndex &object, QStringList &list) const
{
    for (const std::unique_ptr<TSub> &sub : object.Subs) {
        if (sub->SubIndex == 0 || sub->SubIndex > kLastParameterSub || sub->Hidden)
            continue;
        throwIfUndescribed(*sub);
        const Result<QString> length = ValueEncoding::lengthField(sub->Size, *sub);
        throwIfFailed(length);
        list.append(prefix("01", object.IndexNumber) + hex2(sub->SubIndex) + *length);
    }
}

void TDataTransfer::appendWriteRequests(const TElement *element, QStringList &list) const
{
    if (!element)
        return;
    throwIfUndescribed(*element);
    if (isArrayOrRecord(*element)) {
        if (isObject(*element))
            addArrayWriteRequests(static_cast<const TIndex &>(*element), list);
        return;
    }
    const auto [index, sub] = addressOf(*element);
    if (element->DataType == Dictionary::kArgTableDataType)
        return;
    if (element->DataType == Dictionary::kFormulaDataType) {
        addFormulaWriteRequests(*element, index, list);
        return;
    }
    list.append(prefix("02", index) + hex2(sub) + EncodeValue(element));
}

void TDataTransfer::addArrayWriteRequests(const TIndex &object, QStringList &list) const
{
    for (const std::unique_ptr<TSub> &sub : object.Subs) {
        if (sub->SubIndex == 0 || sub->SubIndex > kLastParameterSub || sub->Hidden
            || sub->AccessType == kReadOnlyAccess)
            continue;
        throwIfUndescribed(*sub);
        list.append(prefix("02", object.IndexNumber) + hex2(sub->SubIndex) + EncodeValue(sub.get()));
    }
}

void TDataTransfer::addFormulaWriteRequests(const TElement &element, quint16 index, QStringList &list) const
{
    const QList<quint16> &tokens = element.Tokens;
    if (tokens.size() > kMaxFormulaTokens)
        throw SystemError(ValueEncoding::elementPlace(element)
                          + QStringLiteral(": формула из %1 лексем длиннее %2, которые может хранить прибор")
                                .arg(tokens.size())
                                .arg(kMaxFormulaTokens));
    // Two tokens per sub-index; an odd last token goes alone with length 02.
    for (qsizetype t = 0; t < tokens.size(); t += 2) {
        QString data = NumberText::hexText(tokens[t], 4);
        if (t + 1 < tokens.size())
            data += NumberText::hexText(tokens[t + 1], 4);
        list.append(prefix("02", index) + hex2(int(t / 2) + 1) + hex2(int(data.size() / 2)) + data);
    }
}

void TDataTransfer::AddArgTableReadRequests(const TArgTable &table, QStringList &list) const
{
    for (int k = 0; k < table.EntryCount(); ++k)
        list.append(prefix("01", table.IndexNumber) + hex2(k + 1) + slotLength());
    list.append(SectionBreak);
}

void TDataTransfer::AddArgTableWriteRequests(const TArgTable &table, QStringList &list) const
{
    // The device's table ends at its first 00000000, and a read stops there. That
    // text is also the code of the constant 0, which therefore has to be the last
    // entry in use; a table with anything in use beyond it cannot be sent whole.
    int last = table.EntryCount() - 1;
    for (int k = 0; k < table.EntryCount(); ++k) {
        if (TArgTable::IsFree(table.GetArgument(k).Text)) {
            last = k;
            break;
        }
    }
    for (int k = last + 1; k < table.EntryCount(); ++k) {
        if (table.GetArgument(k).UseCount > 0)
            throw SystemError(QStringLiteral("Таблица аргументов: аргумент %1 «%2» стоит после конца таблицы "
                                             "(аргумента %3 «00000000»); прибор его не сохранит")
                                  .arg(k)
                                  .arg(table.GetArgument(k).Text)
                                  .arg(last));
    }
    for (int k = 0; k <= last; ++k)
        list.append(prefix("02", table.IndexNumber) + hex2(k + 1) + slotLength() + table.GetArgument(k).Text);
}

QString TDataTransfer::EncodeValue(const TElement *element) const
{
    const Result<QString> encoded = ValueEncoding::encode(*element);
    throwIfFailed(encoded);
    return *encoded;
}

bool TDataTransfer::DecodeValue(TElement *element, const QString &data) const
{
    return element && ValueEncoding::decode(*element, data);
}

bool TDataTransfer::IsSectionEnd(const QString &reply) const
{
    const std::optional<ReadReply> parts = ReadReply::parse(reply);
    if (!Dictionary || !parts || !parts->isComplete())
        return false;
    const TIndex *object = Dictionary->FindIndex(parts->index);
    if (!object || !ReadReply::isSlotObject(*object))
        return false;
    // Only the digits the length counts: an end token after them is none, and the
    // decoding refuses a reply whose shorter count has digits after it.
    return parts->closesItself(*object);
}

bool TDataTransfer::WriteList(const QStringList &list, const bool *cancel)
{
    const auto cancelled = [cancel] { return cancel && *cancel; };
    if (!Connection->Open())
        return false;
    for (const QString &line : list) {
        if (cancelled())
            break;
        if (line != SectionBreak && !sendLine(line, cancel))
            return false;
        if (cancelled())
            break;
        step();
    }
    Connection->Close();
    return !cancelled();
}

bool TDataTransfer::ReadList(const QStringList &requests, QStringList &replies, const bool *cancel)
{
    const auto cancelled = [cancel] { return cancel && *cancel; };
    replies.clear();
    if (!Connection->Open())
        return false;
    for (qsizetype i = 0; i < requests.size() && !cancelled(); ++i) {
        if (requests[i] == SectionBreak) {
            step();
            continue;
        }
        if (!sendLine(requests[i], cancel))
            return false;
        if (cancelled())
            break;
        step();
        replies.append(Connection->GetReply());
        if (!IsSectionEnd(replies.last()))
            continue;
        const qsizetype end = sectionBreakAfter(requests, i);
        if (end < 0)
            continue;
        // The skipped requests count as progress; the Section Break that ends them does not.
        for (qsizetype skipped = i + 1; skipped < end; ++skipped)
            step();
        i = end;
    }
    Connection->Close();
    return !cancelled();
}

bool TDataTransfer::sendLine(const QString &line, const bool *cancel)
{
    if (Connection->SendRequest(line, cancel))
        return true;
    if (OnError)
        OnError(Connection->GetError());
    Connection->Close();
    return false;
}

qsizetype TDataTransfer::sectionBreakAfter(const QStringList &requests, qsizetype i)
{
    // A section is the run of requests to one object closed by a Section Break; an
    // ending reply elsewhere (an argument table read as a plain array) skips nothing.
    for (qsizetype j = i + 1; j < requests.size(); ++j) {
        if (requests[j] == SectionBreak)
            return j;
        if (objectOf(requests[j]) != objectOf(requests[i]))
            return -1;
    }
    return -1;
}

void TDataTransfer::step() const
{
    if (OnStep)
        OnStep();
}

} // namespace tunexa
