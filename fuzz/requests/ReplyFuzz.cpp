// Runs arbitrary reply texts through the request layer's end-of-section check and
// the value decoding. The first input byte picks the data type of the element; the
// rest is the reply. An integer of at least its size that decodes must encode back to
// its last Size bytes: a padded reply never makes a wider write.

#include "dictionary/DictionaryConstants.h"
#include "support/FakeSerialPort.h"
#include "platform/serial/SerialCapture.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"

#include <cstdint>
#include <cstdlib>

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
    transfer.IsSectionEnd(reply);

    const Dictionary::DataTypeInfo &type = Dictionary::kDataTypes[data[0] % Dictionary::kDataTypes.size()];
    TIndex element(0x2001, 2);
    element.SetDataType(type.code);
    element.ParameterValue = QStringLiteral("unchanged");
    const QString replyData = reply.mid(16);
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
