#pragma once
// Decodes the replies of a read list into a dictionary: plain values into their object
// or sub-index, the entries of the argument table, and formula tokens, which arrive two
// per sub-index from sub-index 1 up to the end token and are then turned back into the
// formula's text over that dictionary's own table. A reply's parts: ReadReply.
// A list holds the table's replies before the formulas', so the table is complete when
// a formula's operands are looked up.
// A formula's text changes only when its reception arrived whole: a refused reply ends
// that reception, its later sub-indices are ignored until a new one starts at sub-index
// 1, and the object keeps its text with its changed mark set, as after any reception
// cut short, so that the window's checks compile the kept text again.

#include <QSet>
#include <QString>
#include <QStringList>

class FormulaCompiler;
class MessageLog;
struct ReadReply;
class TDictionary;
class TElement;
class TIndex;

class ReplyDecoder
{
public:
    ReplyDecoder(const FormulaCompiler &compiler, MessageLog &log);

    /// Decodes every reply in order, also after a failure; true when all succeeded.
    /// The dictionary's argument table is emptied first when the replies hold it, so
    /// that it is exactly the device's; a read without the table leaves it alone.
    /// Every formula reception starts afresh here.
    bool DecodeReplies(TDictionary &dictionary, const QStringList &replies);
    /// Decodes one reply; false for a reply of an object the dictionary does not hold
    /// (without a message) and for a sub-index it lacks or data that does not fit its
    /// element (with a message about that element). The data is the bytes the length
    /// field counts; fewer digits do not fit, and digits after them are ignored when
    /// the reply is whole without them (ReadReply::isWholeAnswerTo: a count of what the
    /// request asked, or data that closes itself), else the length field was damaged
    /// and nothing fits. Data fits when the element's kind takes it
    /// (ValueEncoding::decode); a formula's sub-index brings at most its two tokens, a
    /// table entry its 4 bytes.
    bool DecodeReply(TDictionary &dictionary, const QString &reply);

private:
    bool decodeTableEntry(TDictionary &dictionary, TIndex &object, const ReadReply &reply);
    bool decodeFormula(TDictionary &dictionary, TIndex &object, const ReadReply &reply);
    bool finishFormula(TDictionary &dictionary, TIndex &object);
    bool refuseReception(const TDictionary &dictionary, const TIndex &object);
    bool decodeValue(TDictionary &dictionary, TIndex &object, const ReadReply &reply);
    bool fail(const TDictionary &dictionary, const TElement &element, const QString &text);

    const FormulaCompiler &m_compiler;
    MessageLog &m_log;
    /// Formulas whose reception a refused reply ended; the next sub-index 1 takes it up.
    QSet<const TIndex *> m_refusedReceptions;
};
