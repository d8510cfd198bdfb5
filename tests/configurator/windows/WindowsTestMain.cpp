// main() of the window tests: one QApplication, offscreen unless a display is chosen.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The test list is also read at build time, where no display may be set.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
