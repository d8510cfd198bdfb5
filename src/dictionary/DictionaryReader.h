#pragma once
// Reads a device file, already held as an ini document, into a dictionary.

#include "platform/IniDocument.h"
#include "platform/Result.h"

class TDictionary;

namespace DictionaryReader {

// The object lists and the comment lines count their entries in Unsigned16 (CiA 306);
// a larger count is cut to this, so a broken count cannot make millions of objects.
inline constexpr int kMaxListEntries = 0xFFFF;
// Sub-index numbers are one byte: the search for sub-index sections ends at 0xFF.
inline constexpr int kSubIndexLimit = 256;

/// Fills a new dictionary from the document. Absent keys take their defaults, also
/// every key of an object listed without a section of its own; a present object list
/// entry, ObjectType, DataType or PDOMapping that is no integer, or a table object's
/// HighLimit that is no integer, fails with "[section] key" as the place. The
/// dictionary then holds what was read until there.
Result<void> read(const IniDocument &document, TDictionary &dictionary);

/// The same for the text of a file.
Result<void> readText(const QString &text, TDictionary &dictionary);

} // namespace DictionaryReader
