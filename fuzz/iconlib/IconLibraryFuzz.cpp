// Icon libraries arrive inside other people's project files: any bytes must give
// a library or an error, never a crash, a hang or a huge allocation.
#include "platform/IconLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto library = IconLibrary::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!library)
        return 0;
    for (int i = 0; i < library->count() && i < 64; ++i) {
        (void)library->icon(i, QSize(32, 32));
        (void)library->icon(i, QSize(16, 16));
    }
    return 0;
}
