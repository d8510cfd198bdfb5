// The pictures of the built set through the picture library: both icon libraries, the
// state icons beside the program and one bitmap per device type, all in the order of
// the templates' IconIndex.
#include "BuiltTemplateSet.h"

#include "model/TNodesClasses.h"
#include "model/TResLib.h"

namespace {

class PictureSetTest : public BuiltTemplateSet
{
protected:
    void SetUp() override
    {
        BuiltTemplateSet::SetUp();
        ASSERT_NO_FATAL_FAILURE(unpackTemplates());
        ASSERT_TRUE(m_classes.LoadTemplates());
    }

    TNodesClasses m_classes;
};

/// Pixels that are opaque in both pictures and differ; the icon and the bitmap of one
/// device type come from one drawing.
int differingPixels(const QImage &icon, const QImage &bitmap)
{
    const QImage a = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage b = bitmap.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) == 255 && qAlpha(b.pixel(x, y)) == 255
                && (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++differing;
    return differing;
}

TEST_F(PictureSetTest, EveryIconIndexHasItsIconsAndItsBitmap_InTheSameOrder)
{
    TResLib resLib;
    ASSERT_NE(resLib.stateIcons(), nullptr);
    ASSERT_TRUE(resLib.Load()) << qPrintable(resLib.lastError());
    EXPECT_EQ(resLib.stateIcons()->count(), 3);
    EXPECT_EQ(resLib.smallIcons()->count(), resLib.largeIcons()->count());
    EXPECT_EQ(resLib.bitmapCount(), resLib.largeIcons()->count());

    std::set<int> used;
    for (int position = 0; position < TNodesClasses::ClassCount(); ++position) {
        TNodeClassTypes *types = m_classes.GetClassTypes(position);
        for (int i = 0; i < types->Count(); ++i) {
            const TNodeTypeData *type = types->Items(i);
            SCOPED_TRACE(qPrintable(type->SectionName));
            EXPECT_TRUE(used.insert(type->IconIndex).second) << "two types share picture " << type->IconIndex;
            ASSERT_LT(type->IconIndex, resLib.largeIcons()->count());
            ASSERT_LT(type->IconIndex, resLib.smallIcons()->count());
            const QImage *bitmap = resLib.GetBitmap(type->IconIndex);
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->size(), QSize(32, 32));
            // The bitmap of this index shows the same device as its icon.
            EXPECT_EQ(differingPixels(resLib.largeIcons()->image(type->IconIndex), *bitmap), 0);
            // Its background is left out on the plans, its drawing is not.
            EXPECT_EQ(qAlpha(bitmap->pixel(0, 31)), 0);
            EXPECT_EQ(qAlpha(bitmap->pixel(16, 16)), 255);
        }
    }
    EXPECT_EQ(int(used.size()), resLib.bitmapCount()) << "a picture no device type uses";
}

} // namespace
