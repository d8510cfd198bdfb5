// Random bytes as an ini file: loading never crashes, and what was loaded survives
// a save and a second load unchanged.
#include "platform/IniDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniDocument first = IniDocument::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray saved = first.toBytes();
    const IniDocument second = IniDocument::fromBytes(saved);
    if (second.toBytes() != saved)
        std::abort();
    for (const QString &section : first.sectionNames())
        for (const QString &key : first.keyNames(section))
            (void)first.readInteger(section, key, 0);
    return 0;
}
