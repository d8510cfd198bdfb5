#pragma once
// What the request tests share: objects made the way the device file reader makes
// them, and the decoding of a read's replies into a dictionary, matched to objects by
// index and sub-index as the configurator does after a read.

#include "dictionary/DictionaryConstants.h"
#include "DictionaryTestSupport.h"
#include "platform/NumberText.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"

#include <gtest/gtest.h>

#include <map>

namespace requesttest {

// Data types and object codes by their names (DOMAIN itself is a macro of <math.h>)
inline constexpr quint8 BOOLEAN = 0x01, INTEGER8 = 0x02, INTEGER16 = 0x03, INTEGER32 = 0x04, UNSIGNED8 = 0x05,
                        UNSIGNED16 = 0x06, UNSIGNED32 = 0x07, REAL32 = 0x08, VISIBLE_STRING = 0x09,
                        OCTET_STRING = 0x0A, DOMAIN_TYPE = 0x0F, INTEGER24 = 0x10, INTEGER64 = 0x15,
                        FORMULA = 0xF0, ARGTABLE = 0xA0;
inline constexpr quint8 VAR = 7, ARRAY = 8, RECORD = 9;
inline constexpr quint8 RO = 1, RW = 3;

/// Describes an element in the order the device file reader fills it.
inline void describe(TElement &element, quint8 objectType, quint8 dataType, const QString &highLimit,
                     const QString &value, quint8 access = RW)
{
    element.ObjectType = objectType;
    element.SetDataType(dataType);
    element.AccessType = access;
    element.SetLowLimit(QString());
    element.SetHighLimit(highLimit);
    element.SetDefaultValue(QString());
    element.ParameterValue = value;
}

inline TIndex *addObject(TDictionary &dictionary, quint16 index, quint8 dataType, const QString &value = {},
                         const QString &highLimit = {})
{
    TIndex *object = dictionary.AddIndex(index, Dictionary::kManufacturerCategory);
    describe(*object, VAR, dataType, highLimit, value);
    return object;
}

inline TSub *addSub(TIndex &object, quint8 subIndex, quint8 dataType, const QString &value, quint8 access = RW)
{
    TSub *sub = object.AddSub(subIndex);
    describe(*sub, VAR, dataType, QString(), value, access);
    return sub;
}

/// Stores the replies of a read into the dictionary: values of plain objects and
/// sub-indices, formula tokens up to the end token, argument-table texts, and the
/// use counts of the table from the tokens received.
inline void applyReplies(const tunexa::TDataTransfer &transfer, TDictionary &dictionary, const QStringList &replies)
{
    std::map<quint16, std::map<int, QString>> formulaData; // index -> sub-index -> data
    for (const QString &reply : replies) {
        SCOPED_TRACE(reply.toStdString());
        const quint16 index = quint16(reply.mid(8, 4).toUInt(nullptr, 16));
        const int subIndex = reply.mid(12, 2).toInt(nullptr, 16);
        const QString data = reply.mid(16, 2 * reply.mid(14, 2).toInt(nullptr, 16));
        if (index == dictionary.ArgTable.IndexNumber) {
            dictionary.ArgTable.SetArgumentText(subIndex - 1, data);
            continue;
        }
        TIndex *object = dictionary.FindIndex(index);
        ASSERT_NE(object, nullptr) << "a reply for an object the dictionary does not hold";
        if (object->DataType == FORMULA) {
            formulaData[index][subIndex] = data;
            continue;
        }
        TElement *element = object;
        if (object->ObjectType == ARRAY || object->ObjectType == RECORD) {
            element = nullptr;
            for (const auto &sub : object->Subs)
                if (sub->SubIndex == subIndex)
                    element = sub.get();
            ASSERT_NE(element, nullptr) << "a reply for sub-index " << subIndex << " that the object lacks";
        }
        EXPECT_TRUE(transfer.DecodeValue(element, data));
    }
    std::map<int, int> useCounts;
    for (const auto &[index, subs] : formulaData) {
        QList<quint16> tokens;
        for (const auto &[subIndex, data] : subs) {
            for (int digit = 0; digit + 4 <= data.size(); digit += 4) {
                tokens.append(quint16(data.mid(digit, 4).toUInt(nullptr, 16)));
                if (tokens.last() == 0xFFFF)
                    break;
            }
            if (!tokens.isEmpty() && tokens.last() == 0xFFFF)
                break;
        }
        for (const quint16 token : tokens)
            if (token >= 0x100 && token != 0xFFFF)
                ++useCounts[token - 0x100];
        dictionary.FindIndex(index)->Tokens = tokens;
    }
    for (const auto &[entry, count] : useCounts)
        dictionary.ArgTable.SetArgumentUseCount(entry, count);
}

} // namespace requesttest
