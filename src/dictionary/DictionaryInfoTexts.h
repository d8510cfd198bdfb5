#pragma once
// The 22 information texts of a device file, [FileInfo], [DeviceInfo] and
// [DeviceComissioning] (one "m", as every file of our devices spells it), in the
// order they are read and written.

#include <QString>

#include <array>

class TDictionary;

struct DictionaryInfoText
{
    const char *section;
    const char *key;
    QString TDictionary::*field;
    /// False for the times and the file name: a save writes the time and name of the
    /// save, never the stored texts.
    bool writtenAsStored;
};

const std::array<DictionaryInfoText, 22> &dictionaryInfoTexts();

/// What a reader takes for the text when its key is absent: the product name for
/// NodeName, else the empty text.
QString absentInfoText(const DictionaryInfoText &info, const TDictionary &dictionary);

inline constexpr const char *kFileInfoSection = "FileInfo";
inline constexpr const char *kDeviceInfoSection = "DeviceInfo";
inline constexpr const char *kCommissioningSection = "DeviceComissioning";
