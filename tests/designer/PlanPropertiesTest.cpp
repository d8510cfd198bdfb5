// Changing a plan through its properties dialog: what rebuilds the plan lists,
// and a new picture that is smaller, or that does not load.
#include "PlanProject.h"

#include "designer/PlanProperties.h"
#include "model/TParentAddrNode.h"
#include "model/TPlan.h"

#include "support/QtPrinters.h"

#include <QFile>

namespace {

// Fixture with a described 600 x 300 plan holding the same controller twice, at (500, 250) and
// (10, 20), so a smaller picture moves only the first.
class PlanPropertiesTest : public PlanProject
{
protected:
    void SetUp() override
    {
        PlanProject::SetUp();
        TParentAddrNode *ask = controller(QStringLiteral("АСК 1"));
        m_plan = addPlan(QStringLiteral("Этаж 1"), 600, 300, QStringLiteral("Север"));
        place(m_plan, ask, QPoint(500, 250));
        place(m_plan, ask, QPoint(10, 20));
    }
    // Properties equal to the plan's current ones with imageChanged false, so each test changes
    // only the fields it checks.
    PlanProperties unchanged() const { return {m_plan->Name, m_plan->Description, m_plan->Image, false}; }
    std::vector<QPoint> positions() const
    {
        std::vector<QPoint> points;
        for (const TPlanObject *object : *m_plan)
            points.push_back(object->Position);
        return points;
    }
    QString planPicture() const { return Paths::workingFolder() + QStringLiteral("Plans/") + m_plan->Image; }

    TPlan *m_plan = nullptr;
};

} // namespace

TEST_F(PlanPropertiesTest, OnlyDescriptionChanged_RepaintsWithoutRebuilding)
{
    PlanProperties properties = unchanged();
    properties.description = QStringLiteral("Юг");
    // Only the description differs, so the plan lists are not rebuilt and no error comes back.
    const PlanPropertiesOutcome outcome = ApplyPlanProperties(*m_plan, properties);
    EXPECT_FALSE(outcome.rebuild);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(m_plan->Description, QStringLiteral("Юг"));
}

TEST_F(PlanPropertiesTest, NameChanged_RebuildsThePlanLists)
{
    PlanProperties properties = unchanged();
    properties.name = QStringLiteral("Этаж 2");
    EXPECT_TRUE(ApplyPlanProperties(*m_plan, properties).rebuild);
    EXPECT_EQ(m_plan->Name, QStringLiteral("Этаж 2"));
}

// The old picture copy is deleted and a new one exists under the new Image name. On the 200 x 100
// picture, (500, 250) is pulled to (200, 100) while (10, 20) stays where it is.
TEST_F(PlanPropertiesTest, SmallerPicture_ReplacesTheCopyAndPullsDevicesOntoItsEdges)
{
    const QString oldPicture = planPicture();
    PlanProperties properties = unchanged();
    properties.imageFile = pictureFile(200, 100, QStringLiteral("small.bmp"));
    properties.imageChanged = true;
    const PlanPropertiesOutcome outcome = ApplyPlanProperties(*m_plan, properties);
    EXPECT_TRUE(outcome.rebuild);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_FALSE(QFile::exists(oldPicture));
    EXPECT_TRUE(QFile::exists(planPicture()));
    EXPECT_EQ(positions(), (std::vector<QPoint>{{200, 100}, {10, 20}}));
}

// A picture that does not load once sent every device to (0, 0).
TEST_F(PlanPropertiesTest, PictureThatDoesNotLoad_KeepsPictureAndPositions)
{
    const QString oldImage = m_plan->Image;
    // The file starts like a BMP but holds no image, so loading it fails.
    const QString broken = m_programFolder.filePath(QStringLiteral("broken.bmp"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM not really");
    file.close();

    PlanProperties properties = unchanged();
    properties.name = QStringLiteral("Этаж 2");
    properties.imageFile = broken;
    properties.imageChanged = true;
    const PlanPropertiesOutcome outcome = ApplyPlanProperties(*m_plan, properties);
    // The error names both the load failure and the file. The plan keeps its Image, its picture
    // file and every position, while the name change is still applied.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("Не удается загрузить изображение"))) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(broken));
    EXPECT_EQ(m_plan->Image, oldImage);
    EXPECT_TRUE(QFile::exists(planPicture()));
    EXPECT_EQ(positions(), (std::vector<QPoint>{{500, 250}, {10, 20}}));
    EXPECT_EQ(m_plan->Name, QStringLiteral("Этаж 2")) << "the rest of the dialog still counts";
}
