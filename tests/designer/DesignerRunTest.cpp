// The designer's run from its lock to its end, in this process: what it does when
// the companion programs it carries cannot be written beside it.
#include "DesignerFolder.h"
#include "RecordingSoundPlayer.h"

#include "designer/windows/DesignerRun.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class DesignerRunTest : public DesignerFolder
{
protected:
    void SetUp() override
    {
        DesignerFolder::SetUp();
        // The lock lies in the current folder.
        ASSERT_TRUE(m_current.isValid());
        m_previousCurrent = QDir::currentPath();
        QDir::setCurrent(m_current.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_previousCurrent);
        DesignerFolder::TearDown();
    }

    QTemporaryDir m_current;
    QString m_previousCurrent;
    RecordingSoundPlayer m_player;
};

} // namespace

// The designer went on without its companion programs and said so in English;
// a start whose programs cannot be written ends, with a Russian box.
TEST_F(DesignerRunTest, CompanionsThatCannotBeWritten_EndTheRunWithARussianBox)
{
    // Should the run not end by itself, this ends it, and the test fails on its code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(60000);

    const int code = planora::runDesigner({{QStringLiteral("QV.exe"), QByteArrayView()}}, m_player);

    EXPECT_EQ(code, planora::kExitStartFailed);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().front().startsWith(QStringLiteral("Не удается записать программу QV.exe в папку ")))
        << shownTexts().front().toStdString();
    EXPECT_FALSE(QDir(programFolder() + QStringLiteral("tmpprjct")).exists()) << "the new project is closed";
}
