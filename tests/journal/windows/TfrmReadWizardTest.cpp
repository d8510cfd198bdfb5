// The read wizard offscreen: the two notes, the count and its limit, OK by Enter.

#include "journal/windows/TfrmReadWizard.h"

#include "controls/TWinSpinEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

DeviceTime at(int hour, int minute, int second)
{
    return *DeviceTime::fromFields(2024, 5, 3, hour, minute, second);
}

/// Runs the action once the wizard shows modally.
void whenShown(TfrmReadWizard &wizard, std::function<void()> action)
{
    QTimer::singleShot(0, &wizard, [&wizard, action] {
        if (wizard.isVisible())
            action();
        else
            ADD_FAILURE() << "the wizard is not showing";
    });
}

} // namespace

TEST(TfrmReadWizard, Execute_ShowsBothNotesAndReturnsTheCount)
{
    TfrmReadWizard wizard;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Мастер чтения журналов событий"));
    EXPECT_EQ(wizard.Label5->text(),
              QStringLiteral("Прочиать следующее количество последних событий из каждого журнала:"));
    EXPECT_EQ(wizard.GetCount(), 100);

    whenShown(wizard, [&wizard] {
        EXPECT_EQ(wizard.focusWidget(), wizard.wseCount);
        EXPECT_EQ(wizard.wseCount->selectedText(), QStringLiteral("100"));
        wizard.wseCount->SetValue(250);
        QTest::keyClick(wizard.wseCount, Qt::Key_Return);
    });
    EXPECT_TRUE(wizard.Execute(500, at(9, 0, 0), at(9, 0, 0), DeviceTime(), at(10, 0, 5)));
    EXPECT_EQ(wizard.GetCount(), 250);
    EXPECT_TRUE(wizard.lmdhtmlFireLast->text().contains(QStringLiteral("10:00:05,  03 май 2024<BR>не прочитано")));
    EXPECT_TRUE(wizard.lmdhtmlMainLast->text().contains(QStringLiteral("Основной журнал:")));
    EXPECT_TRUE(wizard.lmdhtmlMainLast->text().contains(QStringLiteral("<BR>прочитано")));
}

TEST(TfrmReadWizard, Execute_PullsTheCountIntoTheNewLimitAndCancelRefuses)
{
    TfrmReadWizard wizard;
    wizard.wseCount->SetValue(16380);
    whenShown(wizard, [&wizard] { wizard.btnCancel->click(); });
    EXPECT_FALSE(wizard.Execute(500, DeviceTime(), DeviceTime(), DeviceTime(), DeviceTime()));
    EXPECT_EQ(wizard.GetCount(), 500);
    EXPECT_TRUE(wizard.lmdhtmlFireLast->text().contains(QStringLiteral("Не известно")));

    // The last run's count stays when it fits.
    wizard.wseCount->SetValue(300);
    whenShown(wizard, [&wizard] { wizard.btnOk->click(); });
    EXPECT_TRUE(wizard.Execute(16380, DeviceTime(), DeviceTime(), DeviceTime(), DeviceTime()));
    EXPECT_EQ(wizard.GetCount(), 300);
}

// The minimum was set while the maximum was still 0, where a spin edit ignores it:
// a count of 0 was accepted and read nothing, reported as a success.
TEST(TfrmReadWizard, CountBelowOne_IsRaisedToOne)
{
    TfrmReadWizard wizard;
    EXPECT_EQ(wizard.wseCount->MinValue(), 1);
    whenShown(wizard, [&wizard] {
        wizard.wseCount->selectAll();
        QTest::keyClicks(wizard.wseCount, QStringLiteral("0"));
        QTest::keyClick(wizard.wseCount, Qt::Key_Return);
    });
    EXPECT_TRUE(wizard.Execute(500, DeviceTime(), DeviceTime(), DeviceTime(), DeviceTime()));
    EXPECT_EQ(wizard.GetCount(), 1);
}
