// Random bytes as a device file: loading never crashes or hangs, and a file that
// loaded saves to a file that loads again.
#include "dictionary/TDictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// Saving repeats the load's work per object; huge lists are the benchmark's business.
constexpr int kLargestSaved = 5000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!folder().isValid())
        std::abort();
    const QString input = folder().filePath(QStringLiteral("input.eds"));
    const QString output = folder().filePath(QStringLiteral("output.eds"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TDictionary dictionary;
    if (!dictionary.LoadFromFile(input) || dictionary.IndexCount() > kLargestSaved)
        return 0;
    QFile::remove(output);
    dictionary.SaveToFile(output);
    TDictionary reloaded;
    if (!reloaded.LoadFromFile(output) || reloaded.IndexCount() != dictionary.IndexCount())
        std::abort();
    return 0;
}
