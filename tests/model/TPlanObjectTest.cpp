/*
 * Tests the mapping between plan-picture and view coordinates, and the icon rectangles and drawing
 * of TPlanObject. ImageToViewPoint scales a picture point by view size over picture size and adds
 * the view's origin. ViewToImagePoint does the reverse; both truncate toward zero and saturate at
 * the int limits. GetIconRect centres a node's bitmap on the mapped point. An object whose node
 * has no bitmap, or which has no node, draws nothing.
 */
#include "model/TPlanObject.h"

#include "PlanFixture.h"

#include <QPainter>

#include <limits>

TEST(PlanMapping, PointsMapBothWaysWithTruncationTowardZero)
{
    struct Row
    {
        const char *name;
        QPoint image;
        QSize picture;
        CanvasRect view;
        QPoint viewPoint;
    };
    // (200, 100) in a 1000 x 700 picture shown in the 500 x 350 view at (10, 20) maps to (10 + 200
    // * 500 / 1000, 20 + 100 * 350 / 700) = (110, 70). 2 * 2 / 3 gives 1 where dividing first
    // would give 0. 39999 * 60000 exceeds a 32-bit int before division by 40000 gives 59998.
    const Row toView[] = {
        {"the plan window's example", {200, 100}, {1000, 700}, {10, 20, 510, 370}, {110, 70}},
        {"half a pixel is cut", {3, 3}, {1000, 1000}, {0, 0, 500, 500}, {1, 1}},
        {"product before division", {2, 2}, {3, 3}, {0, 0, 2, 2}, {1, 1}},
        {"no 32-bit overflow", {39999, 39999}, {40000, 40000}, {0, 0, 60000, 60000}, {59998, 59998}},
        {"picture without size", {5, 5}, {0, 0}, {10, 20, 30, 40}, {10, 20}},
    };
    for (const Row &row : toView) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ImageToViewPoint(row.image, row.picture.width(), row.picture.height(), row.view), row.viewPoint);
    }
    // (9 - 10) * 3 / 2 = -1.5 is truncated toward zero to -1. A view without size maps every point
    // to (0, 0).
    const Row toImage[] = {
        {"the plan window's example", {200, 100}, {1000, 700}, {10, 20, 510, 370}, {110, 70}},
        {"left of and above the view: negative, toward zero", {-1, -1}, {3, 3}, {10, 10, 12, 12}, {9, 9}},
        {"view without size", {0, 0}, {100, 100}, {5, 5, 5, 5}, {7, 7}},
    };
    for (const Row &row : toImage) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ViewToImagePoint(row.viewPoint, row.picture.width(), row.picture.height(), row.view), row.image);
    }
}

// Coordinates from a plan file may be extreme: the mapping added the view's origin to
// an already saturated value and the icon rectangle overflowed.
TEST(PlanMapping, ExtremeCoordinates_SaturateInsteadOfOverflowing)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Row
    {
        const char *name;
        QPoint image;
        CanvasRect view;
        QPoint viewPoint;
    };
    // A 1 x 1 picture multiplies a huge coordinate by the view size; the product saturates, and
    // adding the view's origin must keep it at the limit.
    const Row rows[] = {
        {"far right and below on a 1 x 1 picture", {kMax, kMax}, {10, 20, 510, 370}, {kMax, kMax}},
        {"far left and above", {kMin, kMin}, {-10, -20, 510, 370}, {kMin, kMin}},
        {"the largest view", {kMax, kMin}, {kMin, kMin, kMax, kMax}, {kMax, kMin}},
        {"inside a huge view", {0, 0}, {kMax - 5, kMin + 5, kMax, kMax}, {kMax - 5, kMin + 5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ImageToViewPoint(row.image, 1, 1, row.view), row.viewPoint);
    }
    // The reverse mapping saturates too when a view one pixel wide and high is spread over a
    // picture kMax in each direction.
    EXPECT_EQ(ViewToImagePoint({kMax, kMin}, kMax, kMax, {kMin, 0, kMin + 1, 1}), QPoint(kMax, kMin));
}

class TPlanObjectTest : public PlanFixture
{
};

TEST_F(TPlanObjectTest, GetIconRect_CentresThePictureOddPixelRightAndBelow)
{
    // Bitmap 0 is 33 x 32; the view shows the picture 1:1.
    const TPlanObject object(d1, {100, 100});
    // 33 / 2 = 16 pixels go left of x = 100 and the other 17 right, giving 84 to 117; the 32-pixel
    // height splits evenly, giving 84 to 116.
    EXPECT_EQ(object.GetIconRect(1000, 1000, {0, 0, 1000, 1000}), (CanvasRect{84, 84, 117, 116}));
}

TEST_F(TPlanObjectTest, GetIconRect_AtTheEdgesOfTheRange_StaysOrdered)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const TPlanObject right(d1, {kMax, kMax});
    // At kMax the left edge is kMax - 16 and the right edge saturates at kMax instead of wrapping.
    // At kMin every edge saturates at kMin, so left never passes right.
    EXPECT_EQ(right.GetIconRect(kMax, kMax, {0, 0, kMax, kMax}), (CanvasRect{kMax - 16, kMax - 16, kMax, kMax}));
    const TPlanObject left(d1, {kMin, kMin});
    EXPECT_EQ(left.GetIconRect(1, 1, {0, 0, 500, 500}), (CanvasRect{kMin, kMin, kMin, kMin}));
}

TEST_F(TPlanObjectTest, NodeWithoutBitmap_HasAnEmptyRectAndDrawsNothing)
{
    TDetector *noPicture = addDevice(b1, "119.ini", 7);
    const TPlanObject object(noPicture, {50, 50});
    // Only the size is checked: zero in both directions.
    const CanvasRect rect = object.GetIconRect(100, 100, {0, 0, 100, 100});
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);

    QImage surface(100, 100, QImage::Format_ARGB32);
    surface.fill(qRgb(1, 2, 3));
    Canvas canvas(&surface);
    // Neither the object without a bitmap nor an object with no node may change any pixel of the
    // filled surface.
    object.Draw(canvas, 100, 100, {0, 0, 100, 100}, false);
    TPlanObject(nullptr, {50, 50}).Draw(canvas, 100, 100, {0, 0, 100, 100}, false);
    QImage untouched(100, 100, QImage::Format_ARGB32);
    untouched.fill(qRgb(1, 2, 3));
    EXPECT_EQ(surface, untouched);
}
