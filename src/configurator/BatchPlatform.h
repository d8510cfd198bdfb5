#pragma once
// Where a batch run (-read, -write) shows its progress window. The designer waits for
// the run behind its own progress window: where a desktop is there, the user sees the
// node's progress and can cancel it; without any display the run goes on unseen.

#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

namespace BatchPlatform {

/// The toolkit platform (QT_QPA_PLATFORM) a batch run asks for: the desktop's, with
/// no display at all as the fallback (an X display that cannot be reached must not
/// end the run); offscreen where no display is named. Nothing when the environment
/// names a platform itself.
std::optional<QByteArray> choose(const QProcessEnvironment &environment);

/// Whether a batch run shows its progress window: false where the platform it would
/// get (the environment's own, else the chosen one) draws on no screen (offscreen,
/// minimal). Such a run starts no toolkit for windows at all.
bool showsProgressWindow(const QProcessEnvironment &environment);

} // namespace BatchPlatform
