// Plan files arrive inside other people's project files: any bytes must read as a
// plan, never crash, and what we write from it must read back the same.
#include "PlanFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PlanFileContent content = PlanFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!(PlanFile::parse(PlanFile::write(content)) == content))
        std::abort();
    return 0;
}
