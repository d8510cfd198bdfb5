#pragma once
// Writes a dictionary into an ini document that holds the file's content so far.

#include "platform/IniDocument.h"

#include <QDateTime>

class TDictionary;

namespace DictionaryWriter {

/// Writes every section the dictionary owns into the document, keys in a fixed
/// order: numbers normalised ("0x7", "0x0007", decimal limits), texts only when not
/// empty. A key the dictionary now holds empty, false or unset is removed from its
/// section, unless its absence would read as something else (a ParameterValue with a
/// default, a NodeName with a product name): that key is written empty. A file text
/// the dictionary cannot write back (an unknown AccessType, a DataType beyond one
/// byte, a limit that is no number) stays while the element holds what it reads as.
/// Sections and keys the dictionary does not know stay as they are.
/// `fileName` is the name without folder that [FileInfo] records; `now` stamps the
/// creation and modification time ("09:05AM", "03-07-2011").
void write(const TDictionary &dictionary, IniDocument &document, const QString &fileName, const QDateTime &now);

} // namespace DictionaryWriter
