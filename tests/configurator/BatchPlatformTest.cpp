/*
 * Checks BatchPlatform's two decisions against environments built from explicit variable lists:
 * which Qt platform list a batch run should set, and whether a progress window can be shown there.
 * Each table row runs under SCOPED_TRACE with its name, so a failing row is named and the
 * remaining rows still run.
 */
#include "configurator/BatchPlatform.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using Variables = std::initializer_list<std::pair<const char *, const char *>>;

// Starts from an empty QProcessEnvironment rather than the system one, so the machine's own
// DISPLAY or QT_QPA_PLATFORM never leaks into a row; a row with no pairs stands for a machine with
// no display at all.
QProcessEnvironment environmentOf(Variables variables)
{
    QProcessEnvironment environment;
    for (const auto &[name, value] : variables)
        environment.insert(QLatin1String(name), QLatin1String(value));
    return environment;
}

} // namespace

// A batch run always went offscreen: a user watching the designer's read saw no
// progress of the node and could not cancel it.
TEST(BatchPlatform, DesktopWhereOneIsThere_OffscreenOnlyWithoutAnyDisplay)
{
    const struct
    {
        const char *name;
        Variables variables;
        // nullopt means choose leaves the platform alone, as when QT_QPA_PLATFORM is already
        // named; otherwise the expected semicolon list. For example, DISPLAY=:1 beside
        // WAYLAND_DISPLAY yields xcb;offscreen, not the Wayland list.
        std::optional<QByteArray> platform;
    } rows[] = {
        {"no display", {}, QByteArray("offscreen")},
        {"empty display", {{"DISPLAY", ""}}, QByteArray("offscreen")},
        {"X display", {{"DISPLAY", ":0"}}, QByteArray("xcb;offscreen")},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, QByteArray("wayland;xcb;offscreen")},
        {"X display under Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}}, QByteArray("xcb;offscreen")},
        {"named platform stays", {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BatchPlatform::choose(environmentOf(row.variables)), row.platform);
    }
}

// Where nothing would show the progress window, the run starts no toolkit for windows.
TEST(BatchPlatform, ProgressWindow_OnlyWhereAPlatformDrawsOnAScreen)
{
    const struct
    {
        const char *name;
        Variables variables;
        // A named platform decides this even where a display exists, and option text after a
        // colon, as in offscreen:fontengine=freetype, still counts as offscreen.
        bool shown;
    } rows[] = {
        {"no display", {}, false},
        {"empty display", {{"DISPLAY", ""}}, false},
        {"X display", {{"DISPLAY", ":0"}}, true},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {"named offscreen on a desktop", {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, false},
        {"named offscreen with options", {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}}, false},
        {"named minimal", {{"QT_QPA_PLATFORM", "minimal"}}, false},
        {"named xcb", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}, true},
        {"named xcb before offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BatchPlatform::showsProgressWindow(environmentOf(row.variables)), row.shown);
    }
}
