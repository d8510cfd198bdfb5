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

bool showsProgressWindow(const QProcessEnvironment &environment)
{
    const QString named = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    const QString platforms = named.isEmpty() ? QString::fromLatin1(choose(environment).value_or(QByteArray())) : named;
    // The first platform tried, without its options ("offscreen:fontengine=..."):
    // these two always start, so no later one is ever tried.
    const QString first = platforms.section(u';', 0, 0).section(u':', 0, 0).trimmed();
    return first != QLatin1String("offscreen") && first != QLatin1String("minimal");
}

} // namespace BatchPlatform
