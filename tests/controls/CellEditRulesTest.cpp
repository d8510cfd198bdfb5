/*
 * Checks CellEditRules, which decides from a TMultiCell's type and access flags which editor a
 * grid shows, what Enter or Space does and whether a click toggles the cell. It also decides where
 * a spin editor starts, how a platform edit mask becomes a Qt input mask and which text an editor
 * commits back. The fixture owns a hostless 1 x 1 TMultiCollection and reuses its single cell,
 * changing only the type, so flags set earlier in a test stay on that cell unless a test resets
 * them.
 */
#include "controls/CellEditRules.h"
#include "controls/TMultiCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EditRules : public ::testing::Test
{
protected:
    // This returns the same cell on every call and changes only its type. Read-only, enabled, mask
    // and password settings therefore carry over from one call to the next.
    TMultiCell &cellOf(TCellType type)
    {
        TMultiCell *cell = cells.cell(0, 0);
        cell->SetCellType(type);
        return *cell;
    }

    TMultiCollection cells{nullptr, 1, 1};
};

TEST_F(EditRules, EditorAndKeyAction_ByTypeForWritableCells)
{
    struct Row
    {
        TCellType type;
        CellEditor editor;
        CellKeyAction key;
    };
    // Only check cells toggle by mouse. Combo and dialog cells act on the key through a list or a
    // dialog instead of focusing an inline editor, and progress cells get neither an editor nor a
    // key action.
    const std::vector<Row> rows = {
        {mctText, CellEditor::Text, CellKeyAction::FocusEditor},
        {mctCombo, CellEditor::ComboButton, CellKeyAction::OpenList},
        {mctSpin, CellEditor::Spin, CellKeyAction::FocusEditor},
        {mctDateTime, CellEditor::DateTime, CellKeyAction::FocusEditor},
        {mctDialog, CellEditor::DialogButton, CellKeyAction::RunDialog},
        {mctProgress, CellEditor::None, CellKeyAction::None},
        {mctCheck, CellEditor::None, CellKeyAction::ToggleCheck},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.type));
        TMultiCell &cell = cellOf(row.type);
        EXPECT_EQ(CellEditRules::editorFor(cell), row.editor);
        EXPECT_EQ(CellEditRules::keyActionFor(cell), row.key);
        EXPECT_EQ(CellEditRules::togglesByMouse(cell), row.type == mctCheck);

        // Read-only and disabled each cancel the editor, the key action and mouse toggling on
        // their own. Each flag is restored before the next row so that the rows stay independent.
        cell.SetReadOnly(true);
        EXPECT_EQ(CellEditRules::editorFor(cell), CellEditor::None);
        EXPECT_EQ(CellEditRules::keyActionFor(cell), CellKeyAction::None);
        EXPECT_FALSE(CellEditRules::togglesByMouse(cell));
        cell.SetReadOnly(false);
        cell.SetEnabled(false);
        EXPECT_EQ(CellEditRules::editorFor(cell), CellEditor::None);
        EXPECT_EQ(CellEditRules::keyActionFor(cell), CellKeyAction::None);
        EXPECT_FALSE(CellEditRules::togglesByMouse(cell));
        cell.SetEnabled(true);
    }
}

TEST_F(EditRules, SpinStartValue_IsTheNumberOrTheMinimum)
{
    TMultiCell &cell = cellOf(mctSpin);
    cell.SetMinValue(5);
    cell.SetText(QStringLiteral("12"));
    EXPECT_EQ(CellEditRules::spinStartValue(cell), 12);
    // Text that is not a number makes the spin editor start at the minimum, 5 here.
    cell.SetText(QStringLiteral("двенадцать"));
    EXPECT_EQ(CellEditRules::spinStartValue(cell), 5);
}

TEST(CellEditRulesMask, InputMask_FromThePlatformsEditMask)
{
    struct Row
    {
        std::string name;
        QString editMask;
        QString inputMask;
    };
    // The rows show the conversion at work. The blank character carries over, with "_" when none
    // is given. "0" and "9" swap roles, "/" becomes ".", "L"/"l" become "A"/"a", "<>" becomes "!",
    // and characters that Qt would read as mask letters, such as "N", are escaped.
    const std::vector<Row> rows = {
        {"none", QString(), QString()},
        {"date with saved literals", QStringLiteral("!99/99/0000;1;_"), QStringLiteral("00.00.9999;_")},
        {"phone with own blank", QStringLiteral("(000)000-00-00;0;*"), QStringLiteral("(999)999-99-99;*")},
        {"letters and case", QStringLiteral(">LL<ll<>cC;1"), QStringLiteral(">AA<aa!xX;_")},
        {"Qt mask letters are literals here", QStringLiteral("No 00"), QStringLiteral("\\No 99;_")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CellEditRules::inputMaskFor(row.editMask), row.inputMask);
    }
}

TEST_F(EditRules, CommittedText_MaskLiteralsAndPasswords)
{
    TMultiCell &cell = cellOf(mctText);
    // Under this mask the stored text loses the mask's literals and blanks, so "(123)45_" is
    // stored as "12345".
    cell.SetEditMask(QStringLiteral("(000)000;0;_"));
    EXPECT_EQ(CellEditRules::committedText(cell, QStringLiteral("(123)45_"), QStringLiteral("(123)45")),
              QStringLiteral("12345"));
    // With use-edit-text on, the editor's raw text, blank included, is stored unchanged.
    cell.SetUseEditText(true);
    EXPECT_EQ(CellEditRules::committedText(cell, QStringLiteral("(123)45_"), QStringLiteral("(123)45")),
              QStringLiteral("(123)45_"));

    // Regression: a password cell stored its mask characters instead of the password.
    TMultiCell &password = cellOf(mctText);
    // cellOf hands back the cell configured above, so its mask and use-edit-text flag are cleared
    // first. Otherwise the password would be filtered through that mask.
    password.SetUseEditText(false);
    password.SetEditMask(QString());
    password.SetPasswordChar(u'*');
    EXPECT_EQ(CellEditRules::committedText(password, QStringLiteral("секрет"), QStringLiteral("секрет")),
              QStringLiteral("секрет"));
}

} // namespace
