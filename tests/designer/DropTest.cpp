/*
 * Checks four parts of drag and drop in the designer. decideDrop maps where a drag came from, what
 * it lies over, the mouse button and the keys to a DropAction. GetDropInsertNode turns an insert
 * mark into the node to insert before. dropInsertPlace turns a point among item rectangles into
 * such a mark. DragMime labels a drag so that its source can be told later. The first three are
 * plain functions driven by tables of named rows, each traced by name; the DragMime test runs on
 * the DesignerTest fixture for its templates and class list.
 */
#include "DesignerFixture.h"

#include "designer/DragMime.h"
#include "designer/DropDecision.h"
#include "designer/DropInfo.h"

#include <QCoreApplication>
#include <QMimeData>

#include <memory>

TEST(DropDecision, TableOfSourcesTargetsButtonsAndKeys)
{
    using A = DropAction;
    using S = DragSource;
    // A row names a case, the situation given to decideDrop and the action it must return. Going
    // by the row names, the situation's fields are, in order: the source, whether the drop lands
    // on an item, whether that item is the nodes' own start item, whether it takes children, the
    // button and the modifiers. Fields left out take their defaults.
    struct Row
    {
        const char *name;
        DropSituation drop;
        DropAction action;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Worked cases: a palette drag is added at the mark whatever the button. For nodes, the right
    // button asks even with Ctrl held. Ctrl turns a left drag into a copy, while Shift leaves it a
    // move. The middle button does nothing, and so does a drop on the nodes' own start item with
    // either button. Any other source does nothing, even over a parent.
    const Row rows[] = {
        {"palette on a parent", {S::Palette, true, false, true}, A::AddIntoTargetItem},
        {"palette on a detector", {S::Palette, true, false, false}, A::RefuseNoChildren},
        {"palette beside the items", {S::Palette, false}, A::AddAtInsertMark},
        {"palette, button does not matter", {S::Palette, false, false, false, Qt::RightButton}, A::AddAtInsertMark},
        {"nodes on their own start item", {S::StructureList, true, true, false, Qt::LeftButton}, A::Nothing},
        {"nodes, right, on their own start item", {S::StructureList, true, true, false, Qt::RightButton}, A::Nothing},
        {"nodes left", {S::StructureList, true, false, true, Qt::LeftButton}, A::Move},
        {"nodes left beside items", {S::StructureList, false, false, false, Qt::LeftButton}, A::Move},
        {"nodes left with ctrl", {S::StructureList, false, false, false, Qt::LeftButton, ctrl}, A::Copy},
        {"nodes left with shift", {S::StructureList, false, false, false, Qt::LeftButton, Qt::ShiftModifier}, A::Move},
        {"nodes right", {S::StructureList, true, false, false, Qt::RightButton, ctrl}, A::AskCopyOrMove},
        {"nodes middle", {S::StructureList, false, false, false, Qt::MiddleButton}, A::Nothing},
        {"anything else", {S::Other, true, false, true}, A::Nothing},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decideDrop(row.drop), row.action);
    }
}

TEST(DropInfo, InsertNodeBeforeOrAfterTheMark)
{
    // These are made-up addresses that are only compared. The table passes only if
    // GetDropInsertNode picks among the list's pointers without dereferencing them.
    auto *a = reinterpret_cast<TAddrNode *>(0x10);
    auto *b = reinterpret_cast<TAddrNode *>(0x20);
    auto *c = reinterpret_cast<TAddrNode *>(0x30);
    const std::vector<TAddrNode *> rows = {a, b, c};
    struct Row
    {
        const char *name;
        DropInfo info;
        TAddrNode *expected;
    };
    // Only the mark's row and its kind vary. Before row r gives rows[r]. After row r gives
    // rows[r+1], so After 0 gives b, and After 2, past the end of three rows, gives null, meaning
    // append. NoInsert, Header and a row past the list also give null.
    const Row table[] = {
        {"before the first", {-1, 0, DropInfo::Before}, a},
        {"after the first", {-1, 0, DropInfo::After}, b},
        {"after the last appends", {-1, 2, DropInfo::After}, nullptr},
        {"no mark appends", {-1, -1, DropInfo::NoInsert}, nullptr},
        {"header appends", {-1, 1, DropInfo::Header}, nullptr},
        {"mark without kind appends", {-1, 1, DropInfo::NoInsert}, nullptr},
        {"stale row appends", {-1, 5, DropInfo::Before}, nullptr},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetDropInsertNode(row.info, rows), row.expected);
    }
}

// A drop beside the items goes where the user reads it: below the last row it
// appended nothing but went before the item it was nearest to.
TEST(DropInfo, InsertPlace_ReadsTheItemsLineByLine)
{
    // Icons: rows of three 100 x 80 cells, seven items, the last row holding one.
    std::vector<QRect> icons;
    // Cell i sits at column i % 3 and row i / 3, with cells 110 apart across and 90 down, leaving
    // 10-pixel gaps. Item 0 spans x 10 to 109 and y 10 to 89, item 2 ends at x 329, and item 6
    // sits alone at y 190 to 269.
    for (int i = 0; i < 7; ++i)
        icons.push_back(QRect(10 + (i % 3) * 110, 10 + (i / 3) * 90, 100, 80));
    // A table: rows 20 high.
    std::vector<QRect> table;
    // These are full-width rows, so only y matters: 0 to 19, 20 to 39 and 40 to 59.
    for (int i = 0; i < 3; ++i)
        table.push_back(QRect(0, i * 20, 300, 20));
    struct Row
    {
        const char *name;
        // The vector is held by reference; the vectors above outlive the table.
        const std::vector<QRect> &items;
        bool sideways;
        QPoint point;
        int insertRow;
        DropInfo::InsertKind kind;
    };
    // An empty item list, for the case with nothing to mark.
    const std::vector<QRect> none;
    // Traces: x 90 is past item 0's middle at 60, so the mark goes before item 1. y 95 falls in
    // the gap between rows, so the mark goes after item 2, the end of the row above. x 345 lies
    // past item 2's right edge at 329, so the mark goes after it. In the table, y 25 is above row
    // 1's middle at 30 and y 35 is below it, giving before row 1 and before row 2.
    const Row rows[] = {
        {"above everything", icons, true, {30, 2}, 0, DropInfo::Before},
        {"left half of the first", icons, true, {30, 50}, 0, DropInfo::Before},
        {"right half of the first", icons, true, {90, 50}, 1, DropInfo::Before},
        {"right of a row's last item", icons, true, {345, 50}, 2, DropInfo::After},
        {"in the gap below a row", icons, true, {30, 95}, 2, DropInfo::After},
        {"left half of a middle row's first", icons, true, {20, 130}, 3, DropInfo::Before},
        {"below the last row, under the first column", icons, true, {30, 400}, 6, DropInfo::After},
        {"right of the last item", icons, true, {250, 220}, 6, DropInfo::After},
        {"table, upper half of the second row", table, false, {10, 25}, 1, DropInfo::Before},
        {"table, lower half of the second row", table, false, {10, 35}, 2, DropInfo::Before},
        {"table, below the last row", table, false, {10, 200}, 2, DropInfo::After},
        {"no items, no mark", none, true, {10, 10}, -1, DropInfo::NoInsert},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const DropInfo place = dropInsertPlace(row.items, row.point, row.sideways);
        EXPECT_EQ(place.insertRow, row.insertRow);
        EXPECT_EQ(place.insertKind, row.kind);
    }
}

// Uses the DesignerTest fixture for type() and m_classes, which the template lookups need.
class DragMimeTest : public DesignerTest
{
};

TEST_F(DragMimeTest, Sources_ToldApartByTypeAndProcess)
{
    // The returned QMimeData is owned here and deleted by unique_ptr.
    const std::unique_ptr<QMimeData> nodes(DragMime::forNodes());
    const std::unique_ptr<QMimeData> palette(DragMime::forTemplate(*type(2, 2)));
    EXPECT_EQ(DragMime::sourceOf(nodes.get()), DragSource::StructureList);
    EXPECT_EQ(DragMime::sourceOf(palette.get()), DragSource::Palette);
    // A palette drag carries its template, found again in m_classes as the very object that
    // type(2, 2) returns; a nodes drag carries none.
    EXPECT_EQ(DragMime::templateOf(palette.get(), m_classes), type(2, 2));
    EXPECT_EQ(DragMime::templateOf(nodes.get(), m_classes), nullptr);

    // The same kinds of drag started by another designer.
    QMimeData foreign;
    // Any process id other than this one's will do; pid + 1 is enough.
    const QByteArray otherProcess = QByteArray::number(QCoreApplication::applicationPid() + 1);
    // Built as the test spells it: a process id, a newline and the template's name. Data carrying
    // another process's id is a drag of unknown source and yields no template.
    foreign.setData(DragMime::kTemplateType, otherProcess + "\nDetector_Template_2");
    EXPECT_EQ(DragMime::sourceOf(&foreign), DragSource::Other);
    EXPECT_EQ(DragMime::templateOf(&foreign, m_classes), nullptr);
    QMimeData text;
    // Plain text holding a template's name is not a palette drag.
    text.setText(QStringLiteral("Detector_Template_2"));
    EXPECT_EQ(DragMime::sourceOf(&text), DragSource::Other);
    // A null pointer is accepted and gives Other.
    EXPECT_EQ(DragMime::sourceOf(nullptr), DragSource::Other);
}
