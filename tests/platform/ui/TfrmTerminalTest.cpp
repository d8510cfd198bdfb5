/*
 * Checks TfrmTerminal, the window that shows the lines of the link. It reports showing and closing
 * to its owner and has the expected caption, sizes and controls. It keeps lines that arrive while
 * it is hidden and shows them when it opens, and it stays usable while its main window is
 * disabled.
 */
#include "platform/ui/TfrmTerminal.h"

#include "platform/ui/TerminalWindowOwner.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window's terminal button and menu check, as the owner keeps them.
struct RecordingOwner : TerminalWindowOwner
{
    // Holds the last state the terminal reported; calls counts the reports.
    bool pressed = false;
    int calls = 0;
    void terminalWindowShown(bool shown) override
    {
        pressed = shown;
        ++calls;
    }
};

} // namespace

TEST(TfrmTerminal, ShowAndClose_PressAndReleaseTheOwnersButton)
{
    QWidget mainWindow;
    RecordingOwner owner;
    TfrmTerminal terminal(&mainWindow, &owner);

    terminal.show();
    EXPECT_TRUE(owner.pressed);
    terminal.close();
    EXPECT_FALSE(owner.pressed);
    terminal.show();
    EXPECT_TRUE(owner.pressed);
    // Each show and each close reports once, so three changes give three calls.
    EXPECT_EQ(owner.calls, 3);
}

TEST(TfrmTerminal, Form_CaptionSizesAndControls)
{
    QWidget mainWindow;
    // A null owner is accepted, and the reader size is passed as the third argument.
    TfrmTerminal configurator(&mainWindow, nullptr);
    TfrmTerminal reader(&mainWindow, nullptr, TfrmTerminal::kReaderSize);

    EXPECT_EQ(configurator.windowTitle(), "Терминал");
    EXPECT_EQ(configurator.size(), QSize(446, 341));
    EXPECT_EQ(reader.size(), QSize(440, 335));
    EXPECT_EQ(configurator.minimumSize(), QSize(350, 100));
    EXPECT_EQ(configurator.chbAlwaysOnTop->text(), "Поверх основного окна");
    EXPECT_EQ(configurator.btnClearTerminal->text(), "Очистить");
    EXPECT_TRUE(configurator.memTerminal->isReadOnly());
    EXPECT_EQ(configurator.memTerminal->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(configurator.memTerminal->font().bold());
}

TEST(TfrmTerminal, LinesFromTheLink_ShowInOrderAndClearEmptiesThem)
{
    TfrmTerminal terminal(nullptr, nullptr);
    auto sink = terminal.lineSink();
    // Lines that come while the window is hidden show when it opens, before later ones.
    sink("<- TX\t 0101020320050002A1");
    sink("-> RX\t 0101020320050002002A7C");
    // A single empty block means the two lines are held back until the window shows.
    EXPECT_EQ(terminal.memTerminal->document()->blockCount(), 1) << "the hidden memo lays out no lines";
    terminal.show();
    sink("<- TX\t 0101020320060002A2");
    EXPECT_EQ(terminal.memTerminal->toPlainText(),
              "<- TX\t 0101020320050002A1\n-> RX\t 0101020320050002002A7C\n<- TX\t 0101020320060002A2");

    QTest::mouseClick(terminal.btnClearTerminal, Qt::LeftButton);
    EXPECT_TRUE(terminal.memTerminal->toPlainText().isEmpty());

    // Closed and opened again, it shows what came meanwhile after what it showed.
    sink("<- TX\t 0101020320070002A3");
    terminal.close();
    sink("-> RX\t 0101020320070002002A7E");
    terminal.show();
    EXPECT_EQ(terminal.memTerminal->toPlainText(), "<- TX\t 0101020320070002A3\n-> RX\t 0101020320070002002A7E");
}

TEST(TfrmTerminal, AlwaysOnTop_FollowsTheCheckBoxAndKeepsTheWindowShown)
{
    QWidget mainWindow;
    RecordingOwner owner;
    TfrmTerminal terminal(&mainWindow, &owner);
    terminal.show();

    // Changing window flags hides a Qt window, so the test checks that the window is visible again
    // and that the owner still sees it pressed.
    terminal.chbAlwaysOnTop->click();
    EXPECT_TRUE(terminal.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(terminal.isVisible());
    EXPECT_TRUE(owner.pressed);

    terminal.chbAlwaysOnTop->click();
    EXPECT_FALSE(terminal.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(terminal.isVisible());
}

TEST(TfrmTerminal, DisabledMainWindow_LeavesTheTerminalUsable)
{
    // The main window is disabled while an operation runs; its terminal must still scroll.
    QWidget mainWindow;
    TfrmTerminal terminal(&mainWindow, nullptr);
    // Disabling the main window must not disable the terminal or its memo.
    mainWindow.setEnabled(false);
    EXPECT_TRUE(terminal.isEnabled());
    EXPECT_TRUE(terminal.memTerminal->isEnabled());
}
