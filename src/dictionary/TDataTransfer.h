#pragma once
// The configurator's request layer between its dictionary and the serial link: it
// turns objects into read and write request texts, runs request lists with progress
// and error callbacks and a cancel flag, and converts reply data into values.
//
// Request text, upper-case hex: command ("01" read, "02" write), controller, bus,
// node (2 digits each), index (4), sub-index (2), length (2), data (writes only).
//   0101020320050002       read UNSIGNED16 0x2005.00 at controller 1, bus 2, node 3
//   0101020320050002002A   its reply: the 14-character head, length 02, data 002A
//   02010203200500020064   write 100 into it; the reply is the head alone
// A list may hold the line "Section Break" after the requests of a formula or of the
// argument table: only their first part matters, and a reply that ends it (a free
// table entry 00000000, a formula's end token FFFF) skips the rest of the section.
// Replies are therefore matched to objects by index and sub-index, not by position.

#include "dictionary/TConnection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SerialCapture;
class TArgTable;
class TDictionary;
class TElement;
class TIndex;

namespace tunexa {

class TDataTransfer
{
public:
    /// The line that closes a section of a request list.
    static const QString SectionBreak;

    /// The link is created over the window's capture and owned; runControl may be null.
    TDataTransfer(SerialCapture *capture, TDictionary *dictionary, RunControl *runControl = nullptr);
    ~TDataTransfer();
    TDataTransfer(const TDataTransfer &) = delete;
    TDataTransfer &operator=(const TDataTransfer &) = delete;

    /// Appends the read requests of one element: one for a plain object or sub-index,
    /// one per visible sub-index of an array or record (sub-index 0, the count, is
    /// never asked), one per sub-index of a formula closed by a Section Break. The
    /// argument table object gets none (AddArgTableReadRequests). Nothing for null.
    /// Throws SystemError, adding nothing, when a string's length does not fit the
    /// length field, and for an element the device file does not describe enough to
    /// exchange it: an object with neither object code nor data type (one the file lists
    /// without describing it), a variable or sub-index without a data type, a formula
    /// without a size (HighLimit empty or no number).
    void AddReadRequests(const TElement *element, QStringList &list) const;
    /// Appends the write requests of one element: arrays and records write their
    /// visible, writable sub-indices; a formula sends its tokens two per sub-index.
    /// Throws SystemError, adding nothing, on a value that cannot be sent (see
    /// EncodeValue), on a formula longer than the 508 tokens a read can bring back,
    /// and on an element the file does not describe enough (as AddReadRequests).
    void AddWriteRequests(const TElement *element, QStringList &list) const;
    /// Reads entry k at sub-index k + 1 for every entry, then a Section Break.
    void AddArgTableReadRequests(const TArgTable &table, QStringList &list) const;
    /// Writes the entries up to and including the first free text "00000000", which
    /// ends the table on the device (the constant 0 has the same text and is kept
    /// after every other entry in use). Throws SystemError when an entry in use lies
    /// beyond that end: the device would never give it back.
    void AddArgTableWriteRequests(const TArgTable &table, QStringList &list) const;

    /// Sends every request of the list (Section Break lines are not sent). True when
    /// all succeeded and *cancel stayed false. A failed request calls OnError with the
    /// link's error text; a cancel stops quietly. The port is open only meanwhile.
    bool WriteList(const QStringList &list, const bool *cancel);
    /// As WriteList, collecting the replies in order into replies (cleared first); a
    /// reply that ends its section skips the rest of that section, which gets no reply.
    bool ReadList(const QStringList &requests, QStringList &replies, const bool *cancel);

    /// Length field and data of the element's value. Throws SystemError on an integer
    /// text that is no number or needs more than Size bytes, a raw value that is not
    /// exactly 2 x Size hex digits, or a string longer than the length field allows.
    QString EncodeValue(const TElement *element) const;
    /// Stores reply data into the element's value; false, value unchanged, when the
    /// data does not fit the element's kind (ValueEncoding::decode): an integer whose
    /// number does not fit its type ("002A" for UNSIGNED8 is 42, "012A" no value), a
    /// raw value not of its Size (when known), digits that are not hex pairs.
    bool DecodeValue(TElement *element, const QString &data) const;
    /// Whether a read reply ends its section: a free entry of the argument table or a
    /// formula sub-index holding the end token, within the data its length counts.
    bool IsSectionEnd(const QString &reply) const;

    std::unique_ptr<TConnection> Connection;
    TDictionary *Dictionary;
    quint8 Bus = 0;
    quint8 Node = 0;
    quint8 Controller = 0;
    std::function<void()> OnStep;
    std::function<void(const QString &text)> OnError;

private:
    QString prefix(const char *command, quint16 index) const;
    void appendReadRequests(const TElement *element, QStringList &list) const;
    void appendWriteRequests(const TElement *element, QStringList &list) const;
    void addArrayReadRequests(const TIndex &object, QStringList &list) const;
    void addArrayWriteRequests(const TIndex &object, QStringList &list) const;
    void addFormulaWriteRequests(const TElement &element, quint16 index, QStringList &list) const;
    /// Sends one line; false after reporting a failure.
    bool sendLine(const QString &line, const bool *cancel);
    /// The end of the section that request i belongs to (its Section Break), or -1
    /// when the requests after i up to a Section Break are not all to the same object.
    static qsizetype sectionBreakAfter(const QStringList &requests, qsizetype i);
    void step() const;
};

} // namespace tunexa
