/*
 * Checks CellLooks, which turns a cell, its CellState flags and the grid's fixed-cell colour into
 * a CellLook. A CellLook holds brush and font colours, a content kind, display text and a
 * focus-rectangle flag, and CellLooks also places and aligns text inside a cell rectangle. Each
 * test works on the single cell of a hostless 1 x 1 collection, which SetUp gives its own back and
 * font colours so that colour changes driven by state stand out against them.
 */
#include "controls/CellLook.h"
#include "controls/TMultiCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr quint32 kBack = 0x00CCEEFF;
constexpr quint32 kFont = 0x00112233;
// Fixed cells are painted with the colour passed to lookFor rather than the cell's own back
// colour.
constexpr quint32 kFixed = WinColor::clBtnFace;

class Looks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cell = cells.cell(0, 0);
        cell->SetBackColor(kBack);
        cell->SetFontColor(kFont);
    }

    TMultiCollection cells{nullptr, 1, 1};
    TMultiCell *cell = nullptr;
};

TEST_F(Looks, Colours_ByState)
{
    struct Row
    {
        std::string name;
        CellState state;
        bool enabled;
        quint32 brush;
        quint32 font;
    };
    // Highlight colours apply only to a selected cell that is not current while the selection is
    // shown. A disabled cell gets grey text but keeps the brush it would otherwise have, so a
    // disabled selected cell keeps the highlight brush.
    const std::vector<Row> rows = {
        {"plain", {}, true, kBack, kFont},
        {"disabled", {}, false, kBack, WinColor::clGrayText},
        {"fixed", {.fixed = true}, true, kFixed, kFont},
        {"selected", {.selected = true}, true, WinColor::clHighlight, WinColor::clHighlightText},
        {"selected, disabled", {.selected = true}, false, WinColor::clHighlight, WinColor::clGrayText},
        {"selected and current", {.current = true, .selected = true}, true, kBack, kFont},
        {"selected, selection hidden", {.selected = true, .hideSelection = true}, true, kBack, kFont},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cell->SetEnabled(row.enabled);
        const CellLook look = CellLooks::lookFor(*cell, row.state, kFixed);
        EXPECT_EQ(look.brushColor, row.brush);
        EXPECT_EQ(look.fontColor, row.font);
    }
}

TEST_F(Looks, Content_ProgressHasNoText_CheckShowsCaption_PasswordIsMasked)
{
    cell->SetText(QStringLiteral("подпись"));
    cell->SetCellType(mctCheck);
    CellLook look = CellLooks::lookFor(*cell, {}, kFixed);
    EXPECT_EQ(look.content, CellLook::Content::Check);
    EXPECT_EQ(look.text, QStringLiteral("подпись"));

    cell->SetCellType(mctProgress);
    look = CellLooks::lookFor(*cell, {}, kFixed);
    EXPECT_EQ(look.content, CellLook::Content::Progress);
    EXPECT_TRUE(look.text.isEmpty());

    cell->SetCellType(mctText);
    cell->SetPasswordChar(u'#');
    look = CellLooks::lookFor(*cell, {}, kFixed);
    // The password character is repeated once per character of the text, seven times for the
    // seven-letter caption, while the stored text stays unchanged.
    EXPECT_EQ(look.text, QStringLiteral("#######"));
    EXPECT_EQ(cell->Text(), QStringLiteral("подпись"));
}

TEST_F(Looks, FocusRect_OnCurrentCell_HiddenWithoutFocusWhenAsked)
{
    // Only the current cell gets a focus rectangle. hideFocus removes it unless the grid itself
    // has focus.
    EXPECT_TRUE(CellLooks::lookFor(*cell, {.current = true}, kFixed).focusRect);
    EXPECT_FALSE(CellLooks::lookFor(*cell, {.current = true, .hideFocus = true}, kFixed).focusRect);
    EXPECT_TRUE(CellLooks::lookFor(*cell, {.current = true, .hideFocus = true, .gridFocused = true}, kFixed).focusRect);
    EXPECT_FALSE(CellLooks::lookFor(*cell, {.selected = true}, kFixed).focusRect);
}

TEST_F(Looks, TextPlace_IndentsOnlyOnTheAlignedSides)
{
    cell->SetIndentH(3);
    cell->SetIndentV(4);
    const QRect rect(10, 20, 100, 30);
    struct Row
    {
        TAlignmentH h;
        TAlignmentV v;
        QRect expected;
        Qt::Alignment alignment;
    };
    // Indents apply only on the sides the text is aligned to. Left/top moves (10,20,100,30) to
    // (13,24,97,26), while right/bottom keeps the origin and shrinks the size by 3 and 4. Centred
    // text gets the whole rectangle.
    const std::vector<Row> rows = {
        {mahLeft, mavTop, QRect(13, 24, 97, 26), Qt::AlignLeft | Qt::AlignTop},
        {mahCenter, mavCenter, rect, Qt::AlignHCenter | Qt::AlignVCenter},
        {mahRight, mavBottom, QRect(10, 20, 97, 26), Qt::AlignRight | Qt::AlignBottom},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.h));
        cell->SetAlignmentH(row.h);
        cell->SetAlignmentV(row.v);
        EXPECT_EQ(CellLooks::textRect(*cell, rect), row.expected);
        EXPECT_EQ(CellLooks::textAlignment(*cell), row.alignment);
    }
}

} // namespace
