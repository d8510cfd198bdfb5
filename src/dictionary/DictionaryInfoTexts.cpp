/*
 * Pairs each information key of a device file with its section and the TDictionary string member
 * it fills, so the reader and the writer walk the same 22 entries through member pointers. Where
 * an entry is not written as stored, the writer puts the save's time, date or file name in place
 * of the field. absentInfoText gives both sides the same fallback for a missing key.
 */
#include "dictionary/DictionaryInfoTexts.h"

#include "dictionary/TDictionary.h"

const std::array<DictionaryInfoText, 22> &dictionaryInfoTexts()
{
    // ProductName must stay before NodeName, because the reader fills fields in this order and the
    // NodeName fallback reads the product name it has already set.
    static const std::array<DictionaryInfoText, 22> texts = {{
        {kFileInfoSection, "Description", &TDictionary::Description, true},
        {kFileInfoSection, "CreatedBy", &TDictionary::CreatedBy, true},
        {kFileInfoSection, "ModifiedBy", &TDictionary::ModifiedBy, true},
        {kFileInfoSection, "CreationTime", &TDictionary::CreationTime, false},
        {kFileInfoSection, "CreationDate", &TDictionary::CreationDate, false},
        {kFileInfoSection, "ModificationTime", &TDictionary::ModificationTime, false},
        {kFileInfoSection, "ModificationDate", &TDictionary::ModificationDate, false},
        {kFileInfoSection, "FileName", &TDictionary::FileName, false},
        {kFileInfoSection, "FileVersion", &TDictionary::FileVersion, true},
        {kFileInfoSection, "EDSVersion", &TDictionary::EDSVersion, true},
        {kDeviceInfoSection, "VendorName", &TDictionary::VendorName, true},
        {kDeviceInfoSection, "VendorNumber", &TDictionary::VendorNumber, true},
        {kDeviceInfoSection, "ProductName", &TDictionary::ProductName, true},
        {kDeviceInfoSection, "ProductNumber", &TDictionary::ProductNumber, true},
        {kDeviceInfoSection, "RevisionNumber", &TDictionary::RevisionNumber, true},
        {kDeviceInfoSection, "OrderCode", &TDictionary::OrderCode, true},
        {kCommissioningSection, "NodeID", &TDictionary::NodeID, true},
        {kCommissioningSection, "NodeName", &TDictionary::NodeName, true},
        {kCommissioningSection, "Baudrate", &TDictionary::Baudrate, true},
        {kCommissioningSection, "NetNumber", &TDictionary::NetNumber, true},
        {kCommissioningSection, "CANopenManager", &TDictionary::CANopenManager, true},
        {kCommissioningSection, "LSS_SerialNumber", &TDictionary::LSS_SerialNumber, true},
    }};
    return texts;
}

// The reader uses this as its default. The writer uses it as absentReadsAs, so an empty NodeName
// is written as an empty key instead of being deleted, and it reads back empty instead of taking
// the product name.
QString absentInfoText(const DictionaryInfoText &info, const TDictionary &dictionary)
{
    // A file without a node name is named after its product.
    return info.field == &TDictionary::NodeName ? dictionary.ProductName : QString();
}
