// Runs arbitrary reply texts through the request layer's end-of-section check, the
// check that a reply answers its read whole, and the value decoding. The first input
// byte picks the data type of the element; the rest is the reply. A reply that ends its
// section must answer its formula or table whole: the skip never stands on digits the
// length field does not count. A reply counting less than asked with digits after it is
// whole only when its data closes itself. An integer of at least its size that decodes
// must encode back to its last Size bytes: a padded reply never makes a wider write.

#include "dictionary/DictionaryConstants.h"
#include "dictionary/ReadReply.h"
#include "support/FakeSerialPort.h"
#include "platform/serial/SerialCapture.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static FakeSerialPort port;
    static SerialCapture capture(&port);
    static TDictionary dictionary;
    static tunexa::TDataTransfer transfer(&capture, &dictionary);
    if (dictionary.IndexCount() == 0) {
        dictionary.AddIndex(0x2100, 2)->SetDataType(Dictionary::kFormulaDataType);
        dictionary.AddIndex(0x2200, 2)->SetDataType(Dictionary::kArgTableDataType);
    }

    const QString reply = QString::fromLatin1(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const std::optional<ReadReply> parts = ReadReply::parse(reply);
    const TIndex *slotObject = parts ? dictionary.FindIndex(parts->index) : nullptr;
    if (transfer.IsSectionEnd(reply) && !(slotObject && parts->isWholeAnswerTo(*slotObject)))
        std::abort();
    if (!parts)
        return 0;

    const Dictionary::DataTypeInfo &type = Dictionary::kDataTypes[data[0] % Dictionary::kDataTypes.size()];
    TIndex element(0x2001, 2);
    element.SetDataType(type.code);
    if (type.valueKind == Dictionary::kStringKind)
        element.SetHighLimit(QStringLiteral("32"));
    const bool damaged = parts->isComplete() && parts->digitsAfter > 0 && parts->length < ReadReply::askedBytes(element);
    if (!parts->isWholeAnswerTo(element)) {
        if (parts->isComplete() && !damaged)
            std::abort();
        return 0;
    }
    if (damaged && !parts->closesItself(element))
        std::abort();

    element.ParameterValue = QStringLiteral("unchanged");
    const QString &replyData = parts->data;
    if (!transfer.DecodeValue(&element, replyData)) {
        if (element.ParameterValue != QLatin1String("unchanged"))
            std::abort();
        return 0;
    }
    if (type.valueKind == Dictionary::kIntegerKind && replyData.size() >= 2 * type.size
        && transfer.EncodeValue(&element).mid(2).compare(replyData.right(2 * type.size), Qt::CaseInsensitive) != 0)
        std::abort();
    return 0;
}
