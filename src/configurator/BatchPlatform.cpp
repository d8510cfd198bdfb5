#include "configurator/BatchPlatform.h"

namespace BatchPlatform {

std::optional<QByteArray> choose(const QProcessEnvironment &environment)
{
    const auto named = [&environment](const char *name) {
        return !environment.value(QLatin1String(name)).isEmpty();
    };
    if (named("QT_QPA_PLATFORM"))
        return std::nullopt;
    // The toolkit tries the platforms in order and takes the first that starts.
    if (named("DISPLAY"))
        return QByteArray("xcb;offscreen");
    if (named("WAYLAND_DISPLAY"))
        return QByteArray("wayland;xcb;offscreen");
    return QByteArray("offscreen");
}

} // namespace BatchPlatform
