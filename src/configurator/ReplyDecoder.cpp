#include "configurator/ReplyDecoder.h"

#include "configurator/DictionaryTree.h"
#include "configurator/FormulaCompiler.h"
#include "configurator/FormulaTokens.h"
#include "configurator/MessageLog.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/ReadReply.h"
#include "dictionary/TDictionary.h"
#include "dictionary/ValueEncoding.h"

#include <algorithm>
#include <optional>

namespace {

/// Each argument-table entry and each formula sub-index is 4 bytes: 8 hex digits.
constexpr qsizetype kSlotDigits = 2 * ReadReply::kSlotBytes;
/// Each formula token is 2 bytes: 4 hex digits.
constexpr qsizetype kTokenDigits = 2 * ReadReply::kTokenBytes;

const QString kValueError = QStringLiteral("Ошибка декодирования параметра");
const QString kFormulaDamaged = QStringLiteral("Нарушение целостности формулы при передаче");
const QString kFormulaError = QStringLiteral("Ошибка декодирования формулы");

} // namespace

ReplyDecoder::ReplyDecoder(const FormulaCompiler &compiler, MessageLog &log) : m_compiler(compiler), m_log(log)
{
}

bool ReplyDecoder::DecodeReplies(TDictionary &dictionary, const QStringList &replies)
{
    TArgTable &table = dictionary.ArgTable;
    const bool holdsTable = table.IndexNumber != 0 && std::any_of(replies.begin(), replies.end(), [&table](const QString &text) {
        const std::optional<ReadReply> reply = ReadReply::parse(text);
        return reply && reply->index == table.IndexNumber;
    });
    if (holdsTable)
        table.Clear();
    m_refusedReceptions.clear();
    bool all = true;
    for (const QString &reply : replies)
        all = DecodeReply(dictionary, reply) && all;
    // A list reads each formula from its sub-index 1; nothing is taken up across lists,
    // and the compare's copy of the dictionary goes away after its list.
    m_refusedReceptions.clear();
    return all;
}

bool ReplyDecoder::DecodeReply(TDictionary &dictionary, const QString &text)
{
    const std::optional<ReadReply> reply = ReadReply::parse(text);
    if (!reply)
        return false;
    TIndex *object = dictionary.FindIndex(reply->index);
    if (!object)
        return false;
    switch (object->DataType) {
    case Dictionary::kArgTableDataType:
        return decodeTableEntry(dictionary, *object, *reply);
    case Dictionary::kFormulaDataType:
        return decodeFormula(dictionary, *object, *reply);
    default:
        return decodeValue(dictionary, *object, *reply);
    }
}

bool ReplyDecoder::decodeTableEntry(TDictionary &dictionary, TIndex &object, const ReadReply &reply)
{
    TArgTable &table = dictionary.ArgTable;
    const int entry = reply.subIndex - 1;
    if (entry < 0 || entry >= table.EntryCount() || !reply.isWholeAnswerTo(object) || reply.data.size() != kSlotDigits)
        return fail(dictionary, object, kValueError);
    table.SetArgumentText(entry, reply.data);
    return true;
}

bool ReplyDecoder::decodeFormula(TDictionary &dictionary, TIndex &object, const ReadReply &reply)
{
    // A reception starts at sub-index 1; a reply that belongs to none is ignored, and
    // so is one after a refused reply: tokens on both sides of a gap are no formula.
    if (reply.subIndex == 1) {
        object.Tokens.clear();
        object.Changed = true;
        m_refusedReceptions.remove(&object);
    }
    if (!object.Changed || m_refusedReceptions.contains(&object))
        return true;
    // A sub-index holds two tokens; more would give the formula tokens that the
    // object has no room for, and a part of a token is a damaged one. One token with
    // digits after it lost the other to a damaged length field, unless it ends the formula.
    if (!reply.isWholeAnswerTo(object) || reply.data.size() > kSlotDigits || reply.data.size() % kTokenDigits != 0)
        return refuseReception(dictionary, object);
    TArgTable &table = dictionary.ArgTable;
    for (qsizetype digit = 0; digit + kTokenDigits <= reply.data.size(); digit += kTokenDigits) {
        const auto token = ValueEncoding::hexField(QStringView(reply.data).mid(digit, kTokenDigits));
        if (!token)
            return refuseReception(dictionary, object);
        object.Tokens.append(quint16(*token));
        if (*token == FormulaToken::End)
            return finishFormula(dictionary, object);
        if (const auto slot = FormulaToken::slotOf(quint16(*token)); slot && *slot < table.EntryCount())
            table.SetArgumentUseCount(*slot, table.GetArgument(*slot).UseCount + 1);
    }
    // The last sub-index ends the formula even without an end token: the device has
    // no more room. Both of its tokens count, so a formula that fills its object
    // comes back whole.
    if (reply.subIndex >= object.Size) {
        object.Tokens.append(FormulaToken::End);
        return finishFormula(dictionary, object);
    }
    return true;
}

bool ReplyDecoder::finishFormula(TDictionary &dictionary, TIndex &object)
{
    object.Changed = false;
    QString text;
    if (!m_compiler.TokensToText(object.Tokens, dictionary.ArgTable, text))
        return fail(dictionary, object, kFormulaError);
    object.ParameterValue = text;
    return true;
}

bool ReplyDecoder::refuseReception(const TDictionary &dictionary, const TIndex &object)
{
    // The tokens taken so far stay with their use counts, which the check that
    // compiles the kept text releases again.
    m_refusedReceptions.insert(&object);
    return fail(dictionary, object, kFormulaDamaged);
}

bool ReplyDecoder::decodeValue(TDictionary &dictionary, TIndex &object, const ReadReply &reply)
{
    // Requests name a sub-index by its number, which differs from its place in the
    // object's list when the file numbers its sub-indices with gaps.
    TElement *element = &object;
    if (reply.subIndex != 0) {
        const auto found = std::find_if(object.Subs.begin(), object.Subs.end(),
                                        [&reply](const auto &sub) { return sub->SubIndex == reply.subIndex; });
        if (found == object.Subs.end())
            return fail(dictionary, object, kValueError);
        element = found->get();
    }
    if (!reply.isWholeAnswerTo(*element) || !ValueEncoding::decode(*element, reply.data))
        return fail(dictionary, *element, kValueError);
    return true;
}

bool ReplyDecoder::fail(const TDictionary &dictionary, const TElement &element, const QString &text)
{
    m_log.addMessage(MessageKind::Error, &element, text, DictionaryTree::parameterPath(dictionary, element));
    return false;
}
