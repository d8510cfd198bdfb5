// One QApplication for the whole test program; window tests run offscreen.

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tests_designer";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication *m_app = nullptr;
};

[[maybe_unused]] auto *const environment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace
