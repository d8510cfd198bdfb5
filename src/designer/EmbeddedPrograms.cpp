/*
 * Exposes the two embedded executables as views over the bytes between their begin and end
 * symbols, without copying them.
 */
#include "designer/EmbeddedPrograms.h"

// Defined in EmbeddedPrograms.S, which the build generates.
extern "C" {
extern const char planora_embedded_tunexa_begin[];
extern const char planora_embedded_tunexa_end[];
extern const char planora_embedded_chronika_begin[];
extern const char planora_embedded_chronika_end[];
}

namespace EmbeddedPrograms {

QByteArrayView tunexa()
{
    // The view covers begin up to but not including end, so its size is end minus begin.
    return QByteArrayView(planora_embedded_tunexa_begin, planora_embedded_tunexa_end);
}

QByteArrayView chronika()
{
    return QByteArrayView(planora_embedded_chronika_begin, planora_embedded_chronika_end);
}

} // namespace EmbeddedPrograms
