// main() of the test programs that need a window manager: a desktop session of their
// own (Xvfb with openbox) and one QApplication on it. Where the session cannot start,
// the application runs offscreen and every test that needs the session skips. Listing
// the tests (the build does it) starts no session.

#include "support/DesktopSession.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;

    std::unique_ptr<DesktopSession> session;
    if (!listing)
        session = DesktopSession::start();
    if (session && session->running()) {
        qputenv("DISPLAY", session->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    DesktopSession::setCurrent(session.get());

    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
