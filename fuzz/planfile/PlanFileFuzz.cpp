// Plan files arrive inside other people's project files: any bytes must read as a
// plan and never crash. A value may lose control characters on its first write (an
// ini value is one line); from then on, what we write must read back the same.
#include "model/PlanFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PlanFileContent read = PlanFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const PlanFileContent written = PlanFile::parse(PlanFile::write(read));
    if (read.objects.size() != written.objects.size() || !(PlanFile::parse(PlanFile::write(written)) == written))
        std::abort();
    return 0;
}
