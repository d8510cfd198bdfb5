// main() of the test programs that need Qt's event loop without windows: the serial
// link waits in nested event loops and its timers need an application object.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
