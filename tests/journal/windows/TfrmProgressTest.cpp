// The reader's progress window offscreen: its four stages, the bar's percentage,
// Cancel by button, Esc and the window manager, and the transfer error box.

#include "journal/windows/TfrmProgress.h"

#include "journal/ProgressStages.h"
#include "journal/TProcessCtrl.h"
#include "support/RecordingDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using chronika::TfrmProgress;

namespace {

class TfrmProgressTest : public ::testing::Test
{
protected:
    TfrmProgressTest()
    {
        mainWindow.show();
        window.setCancelFlag(&cancel);
    }
    ~TfrmProgressTest() override { window.end(); }

    chronika::TProcessCtrl processCtrl;
    QWidget mainWindow;
    TfrmProgress window{processCtrl, &mainWindow};
    bool cancel = true; // showing clears it
};

} // namespace

TEST_F(TfrmProgressTest, Stages_CaptionPictureAndCancel)
{
    struct Case
    {
        quint8 stage;
        const char *caption;
        bool all;
        bool cancelable;
    };
    const Case cases[] = {
        {0, "Чтение заголовочных данных", false, true},
        {1, "Чтение журналов событий", true, true},
        {2, "Визуализация данных", false, false},
        {3, "Экспорт журнала событий", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        window.begin(QString::fromUtf8(c.caption), 10);
        EXPECT_EQ(window.Stage(), c.stage);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(window.imgReadAll->isVisibleTo(&window), c.all);
        EXPECT_EQ(window.imgReadCur->isVisibleTo(&window), !c.all);
        EXPECT_EQ(window.btnCancel->isEnabled(), c.cancelable);
    }
    // Another stage only resets the bar and hides the pictures.
    window.Step();
    window.SetStage(7);
    EXPECT_EQ(window.prbProgress->value(), 0);
    EXPECT_FALSE(window.imgReadCur->isVisibleTo(&window) || window.imgReadAll->isVisibleTo(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Экспорт журнала событий"));
}

TEST_F(TfrmProgressTest, ShowStepAndClose)
{
    window.begin(chronika::ProgressStages::caption(0), 7);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.IsShowing());
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_FALSE(cancel);
    for (int i = 0; i < 3; ++i)
        window.step();
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("42%"));

    window.end();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("100%"));
    EXPECT_EQ(window.prbProgress->value(), 7);
    EXPECT_FALSE(cancel);
}

TEST_F(TfrmProgressTest, ThousandsOfSteps_PaintOnlyWhatChanged)
{
    // A journal read steps once per exchange and the display once per row; a step
    // that changes nothing the user sees must not paint the window.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    window.begin(chronika::ProgressStages::caption(1), 100000);
    QCoreApplication::processEvents();
    window.prbProgress->installEventFilter(&counter);
    window.lblPercent->installEventFilter(&counter);

    for (int i = 0; i < 999; ++i)
        window.Step();
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("0%"));
    EXPECT_LE(counter.paints, 1);

    // The step that changes the percentage shows it, at the latest when the event
    // loop turns.
    int paintsBefore = counter.paints;
    window.Step();
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("1%"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > paintsBefore; }));
    EXPECT_LE(counter.paints, 3);

    // An operation that does not turn the event loop (an export) still shows its
    // percentage, at the screen's pace: here a step that took longer than a frame.
    for (int i = 0; i < 1000; ++i)
        window.Step();
    // No wait: the time the operation spends on its own work, past a frame of the
    // screen, without a turn of the event loop; a loaded machine only lengthens it.
    QTest::qSleep(20);
    paintsBefore = counter.paints;
    for (int i = 0; i < 1000; ++i)
        window.Step();
    EXPECT_EQ(window.lblPercent->text(), QStringLiteral("3%"));
    EXPECT_GT(counter.paints, paintsBefore) << "painted without a turn of the event loop";
}

TEST_F(TfrmProgressTest, Cancel_ByButtonAndEscWhileOffered)
{
    window.begin(chronika::ProgressStages::caption(1), 10);
    QTest::mouseClick(window.btnCancel, Qt::LeftButton);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(window.isCanceled());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());

    window.begin(chronika::ProgressStages::caption(0), 10);
    EXPECT_FALSE(cancel);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TfrmProgressTest, EscAndWindowManagerClose_DoNothingWithoutCancel)
{
    window.begin(chronika::ProgressStages::caption(2), 10);
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(window.windowHandle());
    window.windowHandle()->close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(mainWindow.isEnabled());

    // Where Cancel is offered, the window manager's close is Cancel.
    window.begin(chronika::ProgressStages::caption(1), 10);
    window.windowHandle()->close();
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(TfrmProgressTest, TransferError_ShownAndCodedFour)
{
    const RecordingDialogs dialogs;
    window.reportError(QStringLiteral("Прибор не отвечает"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Прибор не отвечает"));
    EXPECT_EQ(dialogs->flashes, 1);
    EXPECT_EQ(processCtrl.ReturnCode, 4);

    processCtrl.ReturnCode = 0;
    processCtrl.Mode = 1;
    window.reportError(QStringLiteral("Прибор не отвечает"));
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(processCtrl.ReturnCode, 4);
}
