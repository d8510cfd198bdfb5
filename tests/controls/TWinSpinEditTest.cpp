/*
 * Drives TWinSpinEdit through real keyboard, mouse, clipboard, context-menu and drag events inside
 * a shown window, and checks its Value against the Text it shows. The fixture builds the window,
 * waits until it is active and focuses the spin edit. The helpers setRange, retype and leave set
 * the limits, replace the whole text with typed keys and move focus to the second edit. Several
 * tests check that typed or pasted text may differ from Value until Enter or leaving, and that the
 * text is then replaced by the value.
 */
#include "controls/TWinSpinEdit.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with the spin edit and a second edit to leave it for.
class SpinEditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        spin = new TWinSpinEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Key clicks need an active window; if the window is not active within kGenerousWaitMs,
        // SetUp fails fatally and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kGenerousWaitMs));
        spin->setFocus(Qt::OtherFocusReason);
    }

    void setRange(int min, int max, int increment = 1)
    {
        spin->SetMaxValue(max);
        spin->SetMinValue(min);
        spin->SetIncrement(increment);
    }

    void retype(const QString &keys)
    {
        // Selecting all first makes the typed keys replace the current text instead of being
        // inserted into it.
        spin->selectAll();
        QTest::keyClicks(spin, keys);
    }

    // Moving focus to the second edit is how the tests trigger the spin edit's exit handling.
    void leave() { other->setFocus(Qt::TabFocusReason); }

    QWidget window;
    TWinSpinEdit *spin = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(SpinEditWindow, Typing_KeepsTextUntilEnterThenShowsTheValue)
{
    setRange(0, 10, 3);
    retype(QStringLiteral("7"));
    // Value follows the typing at once: 7 lies between the grid points 6 and 9 of 0..10 by 3 and
    // becomes 6, while the text keeps 7 until Return.
    EXPECT_EQ(spin->Value(), 6);
    EXPECT_EQ(spin->Text(), QStringLiteral("7"));

    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(spin->Text(), QStringLiteral("6"));
}

TEST_F(SpinEditWindow, OutOfRangeText_IsReplacedByTheValueOnExit)
{
    // Regression: "300" stayed in the edit while the value was 10.
    setRange(0, 10);
    retype(QStringLiteral("300"));
    // 300 is above the maximum, so Value is clamped to 10 at once; only leaving brings the text
    // into line.
    EXPECT_EQ(spin->Value(), 10);
    leave();
    EXPECT_EQ(spin->Text(), QStringLiteral("10"));
}

TEST_F(SpinEditWindow, LimitOffTheStepGrid_IsKeptByTypingStepAndSetValue)
{
    // 0..10 by 3: 10 is not on the grid 0, 3, 6, 9 but is the limit a number above it becomes.
    setRange(0, 10, 3);
    retype(QStringLiteral("11"));
    EXPECT_EQ(spin->Value(), 10);
    leave();
    EXPECT_EQ(spin->Text(), QStringLiteral("10"));
    EXPECT_EQ(spin->Value(), 10);

    spin->SetValue(9);
    // 9 plus the step 3 would be 12, past the maximum, so the up button stops at the limit 10
    // rather than at the grid point 9.
    spin->UpDown()->button(SpinButton::Up)->click();
    EXPECT_EQ(spin->Value(), 10);
    EXPECT_EQ(spin->Text(), QStringLiteral("10"));

    spin->SetValue(-1);
    spin->SetWrap(true);
    // The first SetValue(-1), without wrap, is not checked; with wrap on, -1 below the minimum 0
    // comes out as the maximum 10.
    spin->SetValue(-1);
    EXPECT_EQ(spin->Value(), 10);
    EXPECT_EQ(spin->Text(), QStringLiteral("10"));
}

TEST_F(SpinEditWindow, Keys_OnlyDigitsGoIn_MinusFlipsTheSign)
{
    retype(QStringLiteral("1a2.b"));
    EXPECT_EQ(spin->Text(), QStringLiteral("12"));

    // Minus inserts no character; it negates the current number, so 12 becomes -12 in both value
    // and text.
    QTest::keyClick(spin, Qt::Key_Minus);
    EXPECT_EQ(spin->Value(), -12);
    EXPECT_EQ(spin->Text(), QStringLiteral("-12"));

    spin->SetSigned(false);
    spin->SetValue(12);
    QTest::keyClick(spin, Qt::Key_Minus);
    EXPECT_EQ(spin->Text(), QStringLiteral("12"));
}

TEST_F(SpinEditWindow, ArrowKeys_StepUnlessSwitchedOff)
{
    setRange(0, 10, 2);
    spin->SetValue(4);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 6);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 2);

    spin->SetArrowKeys(false);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 2);
}

TEST_F(SpinEditWindow, Spinner_StepsAndReportsTheButton)
{
    setRange(0, 10, 5);
    std::vector<SpinButton> clicks;
    spin->OnBtnClick = [&](TWinSpinEdit *, SpinButton button) { clicks.push_back(button); };
    spin->UpDown()->button(SpinButton::Up)->click();
    EXPECT_EQ(spin->Value(), 5);
    EXPECT_EQ(spin->Text(), QStringLiteral("5"));
    spin->UpDown()->button(SpinButton::Down)->click();
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(clicks, (std::vector<SpinButton>{SpinButton::Up, SpinButton::Down}));
}

TEST_F(SpinEditWindow, ReadOnly_NothingChangesButTheSpinnerStillReports)
{
    spin->SetValue(7);
    spin->SetReadOnly(true);
    int clicks = 0;
    spin->OnBtnClick = [&](TWinSpinEdit *, SpinButton) { ++clicks; };
    QApplication::clipboard()->setText(QStringLiteral("99"));

    // Arrow keys, a digit, the up button, paste and cut are all tried; only the button click
    // reaches OnBtnClick, and none of them changes the value 7.
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_5);
    spin->UpDown()->button(SpinButton::Up)->click();
    spin->selectAll();
    QTest::keySequence(spin, QKeySequence::Paste);
    QTest::keySequence(spin, QKeySequence::Cut);

    EXPECT_EQ(spin->Value(), 7);
    EXPECT_EQ(spin->Text(), QStringLiteral("7"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpinEditWindow, PasteShortcut_NumberSetsValue_OtherTextIsRepairedOnExit)
{
    spin->SetValue(3);
    QApplication::clipboard()->setText(QStringLiteral("12"));
    spin->selectAll();
    QTest::keySequence(spin, QKeySequence::Paste);
    EXPECT_EQ(spin->Value(), 12);

    QApplication::clipboard()->setText(QStringLiteral("abc"));
    spin->selectAll();
    QTest::keySequence(spin, QKeySequence::Paste);
    // Non-numeric paste stays in the edit while Value keeps the last number, 12; leaving puts 12
    // back into the text.
    EXPECT_EQ(spin->Text(), QStringLiteral("abc"));
    EXPECT_EQ(spin->Value(), 12);
    leave();
    EXPECT_EQ(spin->Text(), QStringLiteral("12"));
}

TEST_F(SpinEditWindow, NegativePasteIntoUnsigned_RestoresTheLastAcceptedText)
{
    spin->SetSigned(false);
    spin->SetValue(4);
    QApplication::clipboard()->setText(QStringLiteral("-5"));
    spin->selectAll();
    QTest::keySequence(spin, QKeySequence::Paste);
    // A negative number pasted into an unsigned edit is undone at once, restoring 4 without any
    // exit.
    EXPECT_EQ(spin->Text(), QStringLiteral("4"));
    EXPECT_EQ(spin->Value(), 4);
}

// The context menu's Paste and Cut follow the same rule as the shortcuts.
QAction *contextAction(TWinSpinEdit *spin, QKeySequence::StandardKey key)
{
    // A keyboard-reason context event opens the edit's menu; the menu is then looked up as a
    // visible QMenu child, and the last visible one found wins.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), spin->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(spin, &event);
    QMenu *menu = nullptr;
    for (QMenu *candidate : spin->findChildren<QMenu *>()) {
        if (candidate->isVisible())
            menu = candidate;
    }
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        // Actions are matched by text ending in a tab plus the key's native shortcut text, not by
        // their label; null comes back when no menu is visible or no action matches.
        if (action->text().endsWith(u'\t' + QKeySequence(key).toString(QKeySequence::NativeText)))
            return action;
    }
    return nullptr;
}

TEST_F(SpinEditWindow, ContextMenuPaste_WorksWhenEditable_IsOffWhenNot)
{
    QApplication::clipboard()->setText(QStringLiteral("21"));
    spin->selectAll();
    QAction *paste = contextAction(spin, QKeySequence::Paste);
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    // The menu stays open after the action fires, so the test closes it through the action's
    // parent.
    auto *menu = qobject_cast<QMenu *>(paste->parent());
    ASSERT_NE(menu, nullptr);
    menu->close();
    EXPECT_EQ(spin->Value(), 21);

    spin->SetEditorEnabled(false);
    QAction *disabled = contextAction(spin, QKeySequence::Paste);
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->isEnabled());
    QAction *cut = contextAction(spin, QKeySequence::Cut);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->isEnabled());
    qobject_cast<QMenu *>(cut->parent())->close();
}

bool dropText(TWinSpinEdit *spin, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(4, spin->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
    // A refused drag enter means no drop is sent and false is returned; otherwise the result is
    // whether the drop itself was accepted.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(spin, &drop);
    return drop.isAccepted();
}

TEST_F(SpinEditWindow, DragAndDrop_IsPasteAndFollowsItsRule)
{
    // Emptying the text first makes the dropped 42 the whole content, wherever in the edit it
    // lands.
    spin->SetText(QString());
    EXPECT_TRUE(dropText(spin, QStringLiteral("42")));
    EXPECT_EQ(spin->Value(), 42);

    spin->SetEditorEnabled(false);
    EXPECT_FALSE(dropText(spin, QStringLiteral("7")));
    EXPECT_EQ(spin->Value(), 42);
}

TEST_F(SpinEditWindow, AutoSelect_ByTabButNotByClick)
{
    spin->SetValue(123);
    leave();
    spin->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spin->selectedText(), QStringLiteral("123"));

    leave();
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(3, spin->height() / 2));
    ASSERT_TRUE(spin->hasFocus());
    EXPECT_TRUE(spin->selectedText().isEmpty());
}

TEST_F(SpinEditWindow, SetText_ValueFollowsNumbersOnly)
{
    spin->SetText(QStringLiteral("42"));
    EXPECT_EQ(spin->Value(), 42);
    spin->SetText(QStringLiteral("forty"));
    EXPECT_EQ(spin->Value(), 42);
    EXPECT_EQ(spin->Text(), QStringLiteral("forty"));
}

TEST(TWinSpinEdit, SmallHeight_GrowsToTheMinimum)
{
    TWinSpinEdit spin;
    QFont font = spin.font();
    font.setPointSize(8);
    spin.setFont(font);
    spin.resize(80, 10);
    spin.show();
    // Even when resized to 10 pixels high with an 8-point font, the shown edit is at least
    // GetMinHeight tall, and that minimum is above 10.
    EXPECT_GE(spin.height(), spin.GetMinHeight());
    EXPECT_GT(spin.GetMinHeight(), 10);
}

} // namespace
