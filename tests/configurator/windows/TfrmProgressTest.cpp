#include "configurator/windows/TfrmProgress.h"

#include "configurator/ProgressStages.h"
#include "configurator/TProcessCtrl.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QWindow>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

class TfrmProgressTest : public testing::Test
{
protected:
    /// Shows the window for a read of `lines` requests, as an operation does.
    void startRead(int lines)
    {
        progress.SetOperation(kReadAllOperation);
        progress.SetStage(kPreparingStage);
        progress.setCancelFlag(&cancel);
        progress.Show();
        progress.SetStage(kTransferStage);
        progress.SetMaximum(lines);
    }

    QWidget mainWindow;
    TProcessCtrl process;
    TfrmProgress progress{&mainWindow, process};
    bool cancel = true;
    RecordingDialogs boxes;
};

} // namespace

TEST_F(TfrmProgressTest, Show_DisablesTheMainWindowAndClearsTheCancelFlag)
{
    startRead(4);
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_FALSE(cancel);
    EXPECT_EQ(progress.Tag, 1);
    EXPECT_EQ(progress.lblPercent->text(), "0%");
    EXPECT_EQ(progress.windowTitle(), "  Чтение данных");
    EXPECT_TRUE(progress.btnCancel->isEnabled());

    progress.end();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(progress.Tag, 0);
    EXPECT_EQ(progress.lblPercent->text(), "100%");
}

TEST_F(TfrmProgressTest, Steps_OfFourShowQuarters)
{
    startRead(4);
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        progress.Step();
        shown.append(progress.lblPercent->text());
    }
    EXPECT_EQ(shown, (QStringList{"25%", "50%", "75%", "100%"}));
}

TEST_F(TfrmProgressTest, Stages_SetCaptionCancelAndBar)
{
    startRead(10);
    progress.SetStage(kDecodingStage);
    EXPECT_EQ(progress.windowTitle(), "  Декодирование данных");
    EXPECT_FALSE(progress.btnCancel->isEnabled());
    EXPECT_EQ(progress.prbProgress->value(), 10);
    EXPECT_EQ(progress.lblPercent->text(), "100%");

    progress.SetOperation(5);
    progress.SetStage(kTransferStage);
    EXPECT_EQ(progress.windowTitle(), "  Декодирование данных") << "an unknown operation keeps the caption";
    EXPECT_TRUE(progress.btnCancel->isEnabled());

    progress.SetStage(7);
    EXPECT_EQ(progress.Stage, kTransferStage) << "an unknown stage changes nothing";
}

TEST_F(TfrmProgressTest, EscapeAndCancel_SetTheFlagAndCloseTheWindow)
{
    startRead(4);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(progress.isVisible());

    startRead(4);
    progress.btnCancel->click();
    EXPECT_TRUE(cancel);
}

TEST_F(TfrmProgressTest, WindowManagerClose_CountsAsCancel)
{
    startRead(4);
    // The window system's close, as Alt+F4 sends it.
    ASSERT_NE(progress.windowHandle(), nullptr);
    progress.windowHandle()->close();
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());

    startRead(4);
    progress.end();
    EXPECT_FALSE(cancel) << "the operation's own end is no cancel";
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(TfrmProgressTest, CloseWithoutShow_ChangesNothing)
{
    mainWindow.setEnabled(false);
    progress.close();
    EXPECT_FALSE(mainWindow.isEnabled());
}

TEST_F(TfrmProgressTest, TransferError_BoxOnlyInteractivelyCodeAlways)
{
    progress.ShowTransferError("Прибор не отвечает");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Прибор не отвечает");
    EXPECT_EQ(boxes->flashes, 1);
    EXPECT_EQ(process.ReturnCode, rcTransferError);

    process.ReturnCode = rcSuccess;
    process.Mode = kBatchReadMode;
    progress.ShowTransferError("Прибор не отвечает");
    EXPECT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->flashes, 1);
    EXPECT_EQ(process.ReturnCode, rcTransferError);
}

TEST_F(TfrmProgressTest, Pictures_OneForEachOperation)
{
    for (quint8 operation = kReadAllOperation; operation <= kCompareOperation; ++operation) {
        progress.SetOperation(operation);
        EXPECT_FALSE(progress.imgOperation->pixmap().isNull()) << int(operation);
    }
    progress.SetOperation(9);
    EXPECT_TRUE(progress.imgOperation->pixmap().isNull());
}
