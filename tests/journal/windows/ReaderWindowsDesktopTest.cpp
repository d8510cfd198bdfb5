// The journal reader's windows under a window manager: the titles the user reads in
// their title bars.

#include "journal/ReaderCommandLine.h"
#include "journal/TProcessCtrl.h"
#include "journal/windows/TfrmMain.h"
#include "journal/windows/TfrmProgress.h"
#include "journal/windows/TfrmReadWizard.h"
#include "platform/DocumentOpener.h"
#include "platform/ui/ProgramStart.h"
#include "platform/ui/TfrmTerminal.h"
#include "support/DesktopChecks.h"
#include "support/DesktopSession.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using chronika::TfrmMain;

namespace {

/// Shows the window and gives the title its title bar shows.
QString titleShown(QWidget &window)
{
    window.show();
    if (!DesktopChecks::waitForFramed(window))
        return QStringLiteral("(not framed)");
    // The toolkit sets the title on the server as the window appears; a wrong one stays wrong.
    QString title;
    const bool matched =
        QTest::qWaitFor([&] { return (title = DesktopChecks::shownTitle(window)) == window.windowTitle(); },
                        kGenerousWaitMs);
    return matched ? title : title + QStringLiteral(" (not the window's own title)");
}

} // namespace

// The program's title came in as the toolkit's display name, which it appends to
// every other window: "Чтение журналов событий — Орника-Vivor - Хронар".
TEST(ReaderWindowsDesktop, EveryWindowIsTitledWithItsOwnCaptionAlone)
{
    REQUIRE_DESKTOP_SESSION();
    RecordingDialogs dialogs;
    ProgramStart::begin(chronika::ReaderCommandLine::programCaption());
    chronika::TProcessCtrl processCtrl;
    RecordingDocumentOpener opener;
    // The designer's caption for a controller, as -fullcaption brings it.
    TfrmMain window(processCtrl, opener,
                    {QStringLiteral("-fullcaption"), QStringLiteral("АСК"), QStringLiteral("5"),
                     QStringLiteral("/fullcaption")});
    EXPECT_EQ(titleShown(window), QStringLiteral("АСК 5"));

    window.Progress()->begin(QStringLiteral("Чтение журналов событий"), 10);
    EXPECT_EQ(titleShown(*window.Progress()), QStringLiteral("Чтение журналов событий"));
    window.Progress()->end();

    EXPECT_EQ(titleShown(*window.Wizard()), QStringLiteral("Мастер чтения журналов событий"));
    window.Wizard()->hide();
    EXPECT_EQ(titleShown(*window.Terminal()), QStringLiteral("Терминал"));
    window.Terminal()->close();
}
