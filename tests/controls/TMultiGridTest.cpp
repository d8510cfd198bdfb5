/*
 * Drives a shown TMultiGrid through real key presses and mouse clicks. It checks which editor each
 * cell type gets, what is stored in the cell and in which order the grid's callbacks fire, and it
 * also covers tooltips, painting, selection veto, clearing and count changes. The GridWindow
 * fixture fills a grid with a header row and body cells labelled "col:row", logs each callback as
 * a line of text and waits for the window to become active before any key is sent. Painting tests
 * read pixels back from grab().
 */
#include "support/RecordingDialogs.h"
#include "platform/SystemError.h"
#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A shown window with a 3 x 4 grid (header row 0) and an edit to move the focus to.
class GridWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        grid = new TMultiGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        // Four rows means header row 0 plus body rows 1..3. Each body text names its cell, so log
        // lines show which cell they came from.
        grid->SetRowCount(4);
        for (int col = 0; col < 3; ++col) {
            grid->Cells(col, 0)->SetText(QStringLiteral("head %1").arg(col));
            for (int row = 1; row < 4; ++row)
                grid->Cells(col, row)->SetText(QStringLiteral("%1:%2").arg(col).arg(row));
        }
        // Every callback appends one line to log with its column, row and the text or check state,
        // so each test can compare the whole sequence.
        grid->OnSetEditText = [this](TMultiGrid *, int col, int row, const QString &text) {
            log.push_back("set " + std::to_string(col) + ":" + std::to_string(row) + " " + text.toStdString());
        };
        grid->OnEditorApply = [this](TMultiGrid *, int col, int row, const QString &text) {
            log.push_back("apply " + std::to_string(col) + ":" + std::to_string(row) + " " + text.toStdString());
        };
        grid->OnEditorEnter = [this](TMultiGrid *, int col, int row, const QString &text) {
            log.push_back("enter " + std::to_string(col) + ":" + std::to_string(row) + " " + text.toStdString());
        };
        grid->OnCheck = [this](TMultiGrid *, int col, int row, bool checked) {
            log.push_back("check " + std::to_string(col) + ":" + std::to_string(row) + (checked ? " on" : " off"));
        };
        grid->OnKeyDown = [this](TMultiGrid *, int &key, Qt::KeyboardModifiers) {
            log.push_back("key " + std::to_string(key));
        };
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Key helpers send keys to the focus widget, so the window must be active before any test
        // types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kGenerousWaitMs));
        // Focus starts on the grid, so the first key reaches the grid rather than the line edit.
        grid->setFocus(Qt::OtherFocusReason);
    }

    void select(int col, int row) { ASSERT_TRUE(grid->SelectCell(col, row)); }
    QPoint centreInViewport(int col, int row) const
    {
        // Subtracting the viewport's position turns CellRect into viewport coordinates, where
        // mouse events are delivered.
        return grid->CellRect(col, row).center() - grid->viewport()->pos();
    }
    // Keys go to whatever widget has focus, so the same helper works for the grid and for an open
    // editor.
    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    QWidget window;
    TMultiGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    std::vector<std::string> log;
};

TEST_F(GridWindow, TextCell_EscRevertsSilently_EnterStoresAndReportsInOrder)
{
    select(1, 2);
    ASSERT_EQ(grid->VisibleEditor(), CellEditor::Text);
    key(Qt::Key_Return);
    ASSERT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    type(QStringLiteral("new"));
    key(Qt::Key_Escape);
    // Escape restores both the cell and the editor to the cell's original text.
    EXPECT_EQ(grid->Cells(1, 2)->Text(), QStringLiteral("1:2"));
    EXPECT_EQ(grid->GetEditorText(), QStringLiteral("1:2"));

    log.clear();
    key(Qt::Key_Return);
    type(QStringLiteral("new"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 2)->Text(), QStringLiteral("new"));
    // Keys typed into the editor reach the grid's OnKeyDown as well.
    const std::vector<std::string> expected = {
        "enter 1:2 1:2",
        "key " + std::to_string(Qt::Key_Return), "key " + std::to_string(Qt::Key_N),
        "key " + std::to_string(Qt::Key_E),      "key " + std::to_string(Qt::Key_W),
        "set 1:2 new",                           "apply 1:2 new",
        "key " + std::to_string(Qt::Key_Return)};
    // Return fires "enter" with the current text before OnKeyDown sees that Return. The typed
    // letters follow. The committing Return fires "set" and then "apply" before its own key line,
    // and focus goes back to the grid.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(GridWindow, LeavingTheEditor_AppliesToThatCell)
{
    select(2, 1);
    key(Qt::Key_Return);
    type(QStringLiteral("typed"));
    // Moving focus away commits the open editor to the cell it was opened on.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grid->Cells(2, 1)->Text(), QStringLiteral("typed"));
    EXPECT_EQ(log.back(), "apply 2:1 typed");
}

TEST_F(GridWindow, ReadOnlyAndDisabledCells_GetNoEditor_EnterOnlyReportsTheKey)
{
    grid->Cells(1, 1)->SetReadOnly(true);
    grid->Cells(2, 1)->SetEnabled(false);
    grid->Cells(2, 1)->SetCellType(mctCheck);
    for (const auto &[col, row] : {std::pair{1, 1}, std::pair{2, 1}}) {
        SCOPED_TRACE(col);
        select(col, row);
        EXPECT_EQ(grid->VisibleEditor(), CellEditor::None);
        log.clear();
        key(Qt::Key_Return);
        key(Qt::Key_Space);
        // With no editor, Return and Space are only reported through OnKeyDown: no "enter", no
        // toggle of the disabled check cell, and the grid keeps focus.
        EXPECT_EQ(log, (std::vector<std::string>{"key " + std::to_string(Qt::Key_Return),
                                                 "key " + std::to_string(Qt::Key_Space)}));
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
    EXPECT_FALSE(grid->Cells(2, 1)->Checked());
}

TEST_F(GridWindow, MakingTheCurrentCellReadOnly_HidesItsEditor)
{
    select(1, 1);
    ASSERT_EQ(grid->VisibleEditor(), CellEditor::Text);
    grid->Cells(1, 1)->SetReadOnly(true);
    // The editor disappears as soon as the current cell becomes read-only, without the cell being
    // selected again.
    EXPECT_EQ(grid->VisibleEditor(), CellEditor::None);
}

TEST_F(GridWindow, SpinCell_NonNumericTextOpensAtMinimum_CommitsTheValueNotTheTypedText)
{
    TMultiCell *cell = grid->Cells(1, 3);
    cell->SetCellType(mctSpin);
    cell->SetMaxValue(10);
    cell->SetMinValue(5);
    cell->SetText(QStringLiteral("abc"));
    select(1, 3);
    ASSERT_EQ(grid->VisibleEditor(), CellEditor::Spin);
    // "abc" is not a number, so the spin editor opens at the minimum, 5.
    EXPECT_EQ(grid->GetEditorText(), QStringLiteral("5"));

    // Regression: "300" was written into the cell although the editor's value was 10.
    key(Qt::Key_Return);
    ASSERT_TRUE(qobject_cast<TWinSpinEdit *>(QApplication::focusWidget()));
    // Ctrl+A selects the existing text so that "300" replaces it. The editor limits the value to
    // the maximum 10, and that value, not the typed text, is stored and applied.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("300"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell->Text(), QStringLiteral("10"));
    EXPECT_EQ(log.back(), "key " + std::to_string(Qt::Key_Return));
    EXPECT_NE(std::find(log.begin(), log.end(), "apply 1:3 10"), log.end());
}

TEST_F(GridWindow, PasswordCell_StoresTheTypedText)
{
    // Regression: the cell got "******" instead of what was typed.
    grid->Cells(1, 1)->SetPasswordChar(u'*');
    select(1, 1);
    key(Qt::Key_Return);
    type(QStringLiteral("secret"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1)->Text(), QStringLiteral("secret"));
}

TEST_F(GridWindow, PasswordCell_EditorMasksWithTheCellsCharacter)
{
    // The editor shows the cell's own character, whatever the style's bullet is.
    grid->Cells(1, 1)->SetPasswordChar(u'*');
    grid->Cells(1, 2)->SetPasswordChar(u'#');
    // Row 1 is visited again after row 2, so an editor that kept "#" from the previous cell would
    // fail. selectAll makes the typed text replace the cell's, and Escape discards it.
    for (const int row : {1, 2, 1}) {
        const QChar mask = grid->Cells(1, row)->PasswordChar();
        select(1, row);
        key(Qt::Key_Return);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        type(QStringLiteral("abc"));
        EXPECT_EQ(editor->displayText(), QString(3, mask));
        key(Qt::Key_Escape);
    }
}

TEST_F(GridWindow, CheckCell_TogglesOncePerClickEnterOrSpace)
{
    grid->Cells(1, 2)->SetCellType(mctCheck);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreInViewport(1, 2));
    EXPECT_TRUE(grid->Cells(1, 2)->Checked());
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->Cells(1, 2)->Checked());
    key(Qt::Key_Space);
    EXPECT_TRUE(grid->Cells(1, 2)->Checked());
    std::vector<std::string> checks;
    std::copy_if(log.begin(), log.end(), std::back_inserter(checks), [](const std::string &line) {
        return line.rfind("check", 0) == 0;
    });
    // A click, Return and Space each toggle exactly once, giving on, off, on.
    EXPECT_EQ(checks, (std::vector<std::string>{"check 1:2 on", "check 1:2 off", "check 1:2 on"}));

    // Once the cell is read-only, neither a click nor Space changes it.
    grid->Cells(1, 2)->SetReadOnly(true);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreInViewport(1, 2));
    key(Qt::Key_Space);
    EXPECT_TRUE(grid->Cells(1, 2)->Checked());
}

TEST_F(GridWindow, ComboCell_ListsItsItems_PickSetsTheText)
{
    TMultiCell *cell = grid->Cells(2, 2);
    cell->SetCellType(mctCombo);
    select(2, 2);
    EXPECT_EQ(grid->VisibleEditor(), CellEditor::ComboButton);
    key(Qt::Key_Return);
    auto *menu = grid->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    // With no items, Return still opens the list, which is empty.
    EXPECT_TRUE(menu->actions().isEmpty());
    menu->close();

    cell->SetItems({QStringLiteral("A & B"), QStringLiteral("C")});
    key(Qt::Key_Space);
    ASSERT_EQ(menu->actions().size(), 2);
    log.clear();
    // "A & B" must reach the cell unchanged, although QAction text treats "&" as a shortcut
    // marker. A pick fires "set" only, with no "apply".
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_EQ(cell->Text(), QStringLiteral("A & B"));
    EXPECT_EQ(cell->ItemIndex(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"set 2:2 A & B"}));
}

TEST_F(GridWindow, DialogCell_ReportsItsButtonAndTheDialogsResult)
{
    QDialog dialog(&window);
    grid->Cells(1, 1)->SetCellType(mctDialog);
    grid->Cells(1, 1)->SetDlgBtnWidth(24);
    grid->Cells(1, 1)->SetDlgForm(&dialog);
    std::vector<int> shown;
    grid->OnDialogShow = [&](TMultiGrid *, int col, int row, int, int, int height, int width) {
        shown = {col, row, height, width};
        // The single-shot closes the dialog with result 7 once its event loop runs, so the Return
        // below returns and OnDialogClose receives 7.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.done(7); });
    };
    int closed = -1;
    grid->OnDialogClose = [&](TMultiGrid *, int, int, int result) { closed = result; };
    select(1, 1);
    EXPECT_EQ(grid->VisibleEditor(), CellEditor::DialogButton);
    key(Qt::Key_Return);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 1);
    // The last argument of OnDialogShow equals the dialog button width set above, 24.
    EXPECT_EQ(shown[3], 24);
    EXPECT_EQ(closed, 7);
    EXPECT_EQ(window.focusWidget(), grid);
}

TEST_F(GridWindow, DateCell_PickerGivesTheDateInTheCellsFormat)
{
    TMultiCell *cell = grid->Cells(1, 1);
    cell->SetCellType(mctDateTime);
    cell->SetText(QStringLiteral("05.06.2026"));
    select(1, 1);
    ASSERT_EQ(grid->VisibleEditor(), CellEditor::DateTime);
    EXPECT_EQ(grid->GetEditorText(), QStringLiteral("05.06.2026"));
    key(Qt::Key_Return);
    key(Qt::Key_Up); // the day section steps
    // Return opens the picker, Up steps the day section from 05 to 06, and Return stores the date
    // in the cell's format.
    key(Qt::Key_Return);
    EXPECT_EQ(cell->Text(), QStringLiteral("06.06.2026"));
}

TEST_F(GridWindow, DateCell_TextThatCannotBeReadBack_IsReportedNotStored)
{
    // A month written as a word does not read back as a date: the picked date is
    // refused with an error box, and the cell and its listeners see no change.
    RecordingDialogs dialogs;
    TMultiCell *cell = grid->Cells(1, 1);
    cell->SetCellType(mctDateTime);
    cell->SetText(QStringLiteral("05.06.2026"));
    cell->SetDTTextFormat(QStringLiteral("dd mmm yyyy"));
    const QString before = cell->Text();
    select(1, 1);
    log.clear();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(cell->Text(), before);
    const std::string enterKey = "key " + std::to_string(Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1:1 " + before.toStdString(), enterKey, enterKey}));
    // The log holds only "enter" and the two Returns, with no "set" or "apply", and exactly one
    // error box is recorded.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].icon, DialogService::Icon::Error);
}

TEST_F(GridWindow, SelectionVeto_RefusedCellsAreNotEntered)
{
    grid->Cells(0, 3)->SetText(QString());
    // The veto refuses empty cells, so only (0,3) is refused here.
    grid->OnSelectCell = [](TMultiGrid *g, int col, int row, bool &canSelect) {
        canSelect = !g->Cells(col, row)->Text().isEmpty();
    };
    select(0, 2);
    key(Qt::Key_Down);
    // Neither Down nor a click enters the refused cell. SelectCell reports the refusal, while a
    // non-empty cell in the same row is accepted.
    EXPECT_EQ(grid->Row(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreInViewport(0, 3));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_FALSE(grid->SelectCell(0, 3));
    EXPECT_TRUE(grid->SelectCell(1, 3));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 3);
}

QString hintAt(QWidget *target, const QPoint &point)
{
    // Hiding first keeps a tooltip left over from an earlier call from being read as this one's.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(GridWindow, ToolTips_BodyCellsShowTheirText_HeaderKeepsTheGridsHint)
{
    grid->setToolTip(QStringLiteral("журнал"));
    grid->SetToolTips(true);
    // With tooltips on, a body cell shows its own text while the header keeps the grid's tooltip.
    // With them off, body cells fall back to the grid's tooltip.
    EXPECT_EQ(hintAt(grid->viewport(), centreInViewport(2, 3)), QStringLiteral("2:3"));
    auto *header = grid->horizontalHeader();
    const QPoint inHeader = grid->CellRect(1, 0).center() - header->pos();
    EXPECT_EQ(hintAt(header->viewport(), inHeader), QStringLiteral("журнал"));
    grid->SetToolTips(false);
    EXPECT_EQ(hintAt(grid->viewport(), centreInViewport(2, 3)), QStringLiteral("журнал"));
}

QColor pixelInCell(TMultiGrid *grid, int col, int row)
{
    const QImage image = grid->grab().toImage();
    const QRect rect = grid->CellRect(col, row);
    // The sample is 3 pixels in from the bottom-right corner, inside the cell and off its edges.
    return image.pixelColor(rect.right() - 3, rect.bottom() - 3);
}

TEST_F(GridWindow, Painting_SelectionUsesHighlightUnlessHidden)
{
    grid->Cells(2, 2)->SetBackColor(WinColor::clYellow);
    select(1, 1);
    // With one header row, model rows 0..1 and columns 1..2 cover grid rows 1..2, so (2,2) is
    // selected but not current.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 1), grid->model()->index(1, 2)),
                                   QItemSelectionModel::Select);
    EXPECT_EQ(pixelInCell(grid, 2, 2), WinColor::toQColor(WinColor::clHighlight));
    grid->SetHideSelection(true);
    // With the selection hidden, (2,2) shows its own yellow, and the header cell keeps the button
    // face colour.
    EXPECT_EQ(pixelInCell(grid, 2, 2), WinColor::toQColor(WinColor::clYellow));
    EXPECT_EQ(pixelInCell(grid, 1, 0), WinColor::toQColor(WinColor::clBtnFace));
}

// Pixels of the cell's one-pixel inset border (where the focus mark goes) that
// differ from the colour inside the cell.
int marksOnInsetBorder(TMultiGrid *grid, int col, int row)
{
    const QImage image = grid->grab().toImage();
    const QRect rect = grid->CellRect(col, row).adjusted(1, 1, -1, -1);
    // The reference colour is taken from inside the cell. Skipping 4 pixels at each end of the top
    // edge keeps corners and neighbouring borders out of the count.
    const QColor inside = image.pixelColor(rect.center().x(), rect.bottom() - 3);
    int marks = 0;
    for (int x = rect.left() + 4; x < rect.right() - 4; ++x)
        marks += image.pixelColor(x, rect.top()) != inside ? 1 : 0;
    return marks;
}

TEST_F(GridWindow, Painting_CurrentCellShowsItsFocusMark_WithoutKeyboardNavigation)
{
    // A read-only grid has no editor to show where the user is: only the mark does.
    grid->SetReadOnly(true);
    // Emptying row 2 keeps text glyphs off the sampled border and the reference pixel.
    for (int col = 0; col < 3; ++col)
        grid->Cells(col, 2)->SetText(QString());
    select(1, 2);
    EXPECT_GT(marksOnInsetBorder(grid, 1, 2), 0);
    // Only the current cell carries the mark; its neighbour shows none.
    EXPECT_EQ(marksOnInsetBorder(grid, 2, 2), 0);
    grid->SetHideFocus(true);
    other->setFocus(Qt::OtherFocusReason);
    // With hideFocus set and focus moved to the line edit, the mark goes away.
    EXPECT_EQ(marksOnInsetBorder(grid, 1, 2), 0);
}

bool isGrey(const QColor &colour)
{
    // Grey means the red, green and blue channels lie within 8 of each other.
    return std::abs(colour.red() - colour.green()) <= 8 && std::abs(colour.green() - colour.blue()) <= 8;
}

// The most coloured pixel of the cell, or its darkest when all are grey.
QColor strongestPixelInCell(TMultiGrid *grid, int col, int row)
{
    const QImage image = grid->grab().toImage();
    const QRect rect = grid->CellRect(col, row).adjusted(2, 2, -2, -2);
    // White has zero saturation and the highest value, so any coloured or darker pixel replaces
    // it. The 2-pixel inset keeps grid lines out of the scan.
    QColor strongest = Qt::white;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.hsvSaturation() > strongest.hsvSaturation()
                || (pixel.hsvSaturation() == strongest.hsvSaturation() && pixel.value() < strongest.value()))
                strongest = pixel;
        }
    }
    return strongest;
}

TEST_F(GridWindow, Painting_DisabledProgressAndCheckCellsAreGrey)
{
    for (int row = 1; row < 4; ++row) {
        TMultiCell *progress = grid->Cells(1, row);
        progress->SetCellType(mctProgress);
        progress->SetProgress(progress->MaxValue());
        TMultiCell *check = grid->Cells(2, row);
        check->SetCellType(mctCheck);
        check->SetText(QString());
        check->SetChecked(true);
    }
    grid->Cells(1, 3)->SetEnabled(false);
    grid->Cells(2, 3)->SetEnabled(false);
    // Selecting (0,1) keeps every tested cell free of current and selection colours.
    select(0, 1);

    EXPECT_FALSE(isGrey(strongestPixelInCell(grid, 1, 2)));
    // The enabled full bar is coloured, while the disabled one is grey.
    EXPECT_TRUE(isGrey(strongestPixelInCell(grid, 1, 3))) << strongestPixelInCell(grid, 1, 3).name().toStdString();
    // The check mark of a disabled cell is lighter than the enabled one's.
    EXPECT_GT(strongestPixelInCell(grid, 2, 3).value(), strongestPixelInCell(grid, 2, 2).value() + 40);
}

TEST_F(GridWindow, Clear_EmptiesTheBodyBetweenItsEvents)
{
    std::vector<std::string> order;
    grid->OnBeforeClear = [&](TMultiGrid *g) { order.push_back("before " + g->Cells(1, 1)->Text().toStdString()); };
    grid->OnAfterClear = [&](TMultiGrid *g) { order.push_back("after " + g->Cells(1, 1)->Text().toStdString()); };
    grid->Clear();
    // OnBeforeClear still sees the body text and OnAfterClear sees it emptied, while the header
    // row survives.
    EXPECT_EQ(order, (std::vector<std::string>{"before 1:1", "after "}));
    EXPECT_EQ(grid->Cells(1, 0)->Text(), QStringLiteral("head 1"));
}

TEST_F(GridWindow, SetTextOnTheCurrentCell_ReachesItsEditor)
{
    select(1, 1);
    grid->Cells(1, 1)->SetText(QStringLiteral("from code"));
    // Text set from code on the current cell shows up in its visible editor at once.
    EXPECT_EQ(grid->GetEditorText(), QStringLiteral("from code"));
}

TEST(TMultiGrid, FixedRowsOrColumnsBeyondTheHeader_AreRefused)
{
    TMultiGrid grid;
    // Only the header row may be fixed, so two fixed rows or any fixed column is refused with
    // SystemError.
    EXPECT_THROW(grid.SetFixedRows(2), SystemError);
    EXPECT_THROW(grid.SetFixedCols(1), SystemError);
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.FixedRows(), 0);
    // With no fixed rows, the model shows every grid row.
    EXPECT_EQ(grid.model()->rowCount(), grid.RowCount());
}

TEST(TMultiGrid, CountChanges_FireTheirEvents)
{
    TMultiGrid grid;
    int cols = 0;
    int rows = 0;
    grid.OnColCountChange = [&](TMultiGrid *) { ++cols; };
    grid.OnRowCountChange = [&](TMultiGrid *) { ++rows; };
    grid.SetColCount(5);
    grid.SetColCount(5);
    grid.SetRowCount(10);
    // A count event fires only on a real change, so the repeated SetColCount(5) adds nothing.
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(rows, 1);
    // The model leaves out the one header row, so 10 grid rows give 9 model rows, while Cells
    // still numbers rows with the header included.
    EXPECT_EQ(grid.model()->rowCount(), 9);
    EXPECT_EQ(grid.Cells(4, 9)->Row(), 9);
    EXPECT_EQ(grid.Cells(-1, 0), nullptr);
    EXPECT_EQ(grid.Column(-1), nullptr);
}

} // namespace
