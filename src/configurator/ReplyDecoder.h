#pragma once
// Decodes the replies of a read list into a dictionary: plain values into their object
// or sub-index, the entries of the argument table, and formula tokens, which arrive two
// per sub-index from sub-index 1 up to the end token and are then turned back into the
// formula's text over that dictionary's own table.
//
// Reply text: head of 14 characters (command, controller, bus, node, index 4 digits,
// sub-index 2), length n (2), then 2n hex digits of data:
//   010102032001000107      object 0x2001, sub-index 0, 1 byte: 07
// A list holds the table's replies before the formulas', so the table is complete when
// a formula's operands are looked up.

#include <QString>
#include <QStringList>

class FormulaCompiler;
class MessageLog;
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
    bool DecodeReplies(TDictionary &dictionary, const QStringList &replies);
    /// Decodes one reply; false for a reply of an object the dictionary does not hold
    /// (without a message) and for a sub-index it lacks or data that does not fit its
    /// element (with a message about that element). Data fits when the length field
    /// counts its bytes and the element's kind takes it (ValueEncoding::decode); a
    /// formula's sub-index brings at most its two tokens, a table entry its 4 bytes.
    bool DecodeReply(TDictionary &dictionary, const QString &reply);

private:
    struct Reply
    {
        quint16 index = 0;
        int sub = 0;
        /// Every digit after the length field.
        QString data;
        /// The length field counts the data's bytes.
        bool lengthAgrees = false;
    };

    static bool parse(const QString &text, Reply &reply);
    bool decodeTableEntry(TDictionary &dictionary, TIndex &object, const Reply &reply);
    bool decodeFormula(TDictionary &dictionary, TIndex &object, const Reply &reply);
    bool finishFormula(TDictionary &dictionary, TIndex &object);
    bool decodeValue(TDictionary &dictionary, TIndex &object, const Reply &reply);
    bool fail(const TDictionary &dictionary, const TElement &element, const QString &text);

    const FormulaCompiler &m_compiler;
    MessageLog &m_log;
};
