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
    struct Row
    {
        const char *name;
        DropSituation drop;
        DropAction action;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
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

class DragMimeTest : public DesignerTest
{
};

TEST_F(DragMimeTest, Sources_ToldApartByTypeAndProcess)
{
    const std::unique_ptr<QMimeData> nodes(DragMime::forNodes());
    const std::unique_ptr<QMimeData> palette(DragMime::forTemplate(*type(2, 2)));
    EXPECT_EQ(DragMime::sourceOf(nodes.get()), DragSource::StructureList);
    EXPECT_EQ(DragMime::sourceOf(palette.get()), DragSource::Palette);
    EXPECT_EQ(DragMime::templateOf(palette.get(), m_classes), type(2, 2));
    EXPECT_EQ(DragMime::templateOf(nodes.get(), m_classes), nullptr);

    // The same kinds of drag started by another designer.
    QMimeData foreign;
    const QByteArray otherProcess = QByteArray::number(QCoreApplication::applicationPid() + 1);
    foreign.setData(DragMime::kTemplateType, otherProcess + "\nDetector_Template_2");
    EXPECT_EQ(DragMime::sourceOf(&foreign), DragSource::Other);
    EXPECT_EQ(DragMime::templateOf(&foreign, m_classes), nullptr);
    QMimeData text;
    text.setText(QStringLiteral("Detector_Template_2"));
    EXPECT_EQ(DragMime::sourceOf(&text), DragSource::Other);
    EXPECT_EQ(DragMime::sourceOf(nullptr), DragSource::Other);
}
