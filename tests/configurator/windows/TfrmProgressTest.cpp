/*
 * Tests the progress window by driving it the way a device operation does. The calls go in this
 * order: choose the operation, set a stage, hand over the cancel flag, then call begin once for
 * each stage and step once for each transferred item. The tests check the window's visibility,
 * whether the main window is enabled, the shared cancel flag, the percent label, the title, the
 * cancel button and the return code in the process controller. The fixture owns the main window,
 * the controller and the flag, so each test starts from a fresh set.
 */
#include "configurator/windows/TfrmProgress.h"

#include "configurator/TProcessCtrl.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

class TfrmProgressTest : public testing::Test
{
protected:
    /// The window as a read of `lines` requests drives it.
    void startRead(int lines)
    {
        // Preparing is begun with a total of 0, and Transfer is begun again with the real count,
        // so the bar's maximum comes from the second begin.
        progress.setOperation(DeviceOperation::ReadAll);
        progress.setStage(OperationStage::Preparing);
        progress.setCancelFlag(&cancel);
        progress.begin(stageCaption(DeviceOperation::ReadAll, OperationStage::Preparing), 0);
        progress.setStage(OperationStage::Transfer);
        progress.begin(stageCaption(DeviceOperation::ReadAll, OperationStage::Transfer), lines);
    }

    QWidget mainWindow;
    TProcessCtrl process;
    // Members are built in declaration order, so the main window and the controller exist before
    // the progress window takes them, and they are destroyed after it.
    TfrmProgress progress{&mainWindow, process};
    // Starts true so a test can see the first begin clear it; CloseWithoutShow relies on it
    // staying true.
    bool cancel = true;
    // reportError's message boxes and flashes are read back from here as boxes->shown and
    // boxes->flashes.
    RecordingDialogs boxes;
};

} // namespace

TEST_F(TfrmProgressTest, FirstBegin_ShowsTheWindowDisablesTheMainWindowAndClearsCancel)
{
    progress.setCancelFlag(&cancel);
    progress.setStage(OperationStage::Preparing);
    progress.begin(stageCaption(DeviceOperation::Compare, OperationStage::Preparing), 0);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_FALSE(cancel);
    // The test expects Tag to be 1 while an operation runs and 0 after end.
    EXPECT_EQ(progress.Tag, 1);
    EXPECT_EQ(progress.lblPercent->text(), "0%");
    EXPECT_EQ(progress.windowTitle(), "  Подготовка данных");
    EXPECT_FALSE(progress.btnCancel->isEnabled()) << "preparing cannot be cancelled";

    progress.end();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(progress.Tag, 0);
    EXPECT_EQ(progress.lblPercent->text(), "100%");
    EXPECT_FALSE(cancel) << "the operation's own end is no cancel";
}

TEST_F(TfrmProgressTest, Steps_OfFourShowQuarters)
{
    startRead(4);
    EXPECT_EQ(progress.windowTitle(), "  Чтение данных");
    EXPECT_TRUE(progress.btnCancel->isEnabled());
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        progress.step();
        shown.append(progress.lblPercent->text());
    }
    // Four steps over a total of 4 add a quarter each: 1/4, 2/4, 3/4 and 4/4 give 25%, 50%, 75%
    // and 100%.
    EXPECT_EQ(shown, (QStringList{"25%", "50%", "75%", "100%"}));
    // A fifth step would be 5/4; the label is held at 100%.
    progress.step();
    EXPECT_EQ(progress.lblPercent->text(), "100%") << "never past the end";
}

TEST_F(TfrmProgressTest, EmptyList_ShowsNoDivisionByZero)
{
    // With a total of 0 a step must not divide by zero; the label stays at 0%.
    startRead(0);
    progress.step();
    EXPECT_EQ(progress.lblPercent->text(), "0%");
}

TEST_F(TfrmProgressTest, Decoding_FillsTheBarAndDisablesCancel)
{
    startRead(10);
    progress.setStage(OperationStage::Decoding);
    EXPECT_EQ(progress.windowTitle(), "  Декодирование данных");
    EXPECT_FALSE(progress.btnCancel->isEnabled());
    // Decoding jumps the bar to its maximum, the 10 lines given to startRead.
    EXPECT_EQ(progress.prbProgress->value(), 10);
    EXPECT_EQ(progress.lblPercent->text(), "100%");
}

TEST_F(TfrmProgressTest, EscapeAndCancel_SetTheFlagAndCloseTheWindow)
{
    startRead(4);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(progress.isCanceled());

    // A new begin after a cancel resets isCanceled, so one window serves several operations.
    startRead(4);
    EXPECT_FALSE(progress.isCanceled());
    progress.btnCancel->click();
    EXPECT_TRUE(cancel);
}

TEST_F(TfrmProgressTest, EscapeWhileDecoding_DoesNothing)
{
    startRead(4);
    progress.setStage(OperationStage::Decoding);
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(TfrmProgressTest, WindowManagerClose_CountsAsCancel)
{
    startRead(4);
    // The window system's close, as Alt+F4 sends it.
    ASSERT_NE(progress.windowHandle(), nullptr);
    // Closes through the QWindow handle, not QWidget::close, which is the route a window-manager
    // close takes.
    progress.windowHandle()->close();
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(TfrmProgressTest, CloseWithoutShow_ChangesNothing)
{
    // Disabled beforehand, so the check shows that a close without begin does not re-enable the
    // main window.
    mainWindow.setEnabled(false);
    progress.setCancelFlag(&cancel);
    progress.close();
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_TRUE(cancel) << "untouched";
}

TEST_F(TfrmProgressTest, TransferError_BoxOnlyInteractivelyCodeAlways)
{
    progress.reportError("Прибор не отвечает");
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Прибор не отвечает");
    EXPECT_EQ(boxes->flashes, 1);
    EXPECT_EQ(process.ReturnCode, rcTransferError);

    // Clears the code and switches to batch mode; the second report must add no box and no flash
    // but still set rcTransferError.
    process.ReturnCode = rcSuccess;
    process.Mode = kBatchReadMode;
    progress.reportError("Прибор не отвечает");
    EXPECT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->flashes, 1);
    EXPECT_EQ(process.ReturnCode, rcTransferError);
}

TEST_F(TfrmProgressTest, Pictures_OneForEachOperation)
{
    QList<QImage> pictures;
    for (DeviceOperation operation : {DeviceOperation::ReadAll, DeviceOperation::WriteAll, DeviceOperation::ReadSelected,
                                      DeviceOperation::WriteSelected, DeviceOperation::Compare}) {
        progress.setOperation(operation);
        // The pixmap is turned into a QImage because the comparison below is by image content.
        const QImage picture = progress.imgOperation->pixmap().toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_FALSE(pictures.contains(picture)) << "each operation has a picture of its own";
        pictures.append(picture);
    }
}
