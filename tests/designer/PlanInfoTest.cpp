// The info panel and the balloon of the plan window: device, plan, or no plan.
#include "PlanProject.h"

#include "designer/PlanInfo.h"
#include "model/TParentAddrNode.h"
#include "model/TPlan.h"

#include "support/QtPrinters.h"

// Captions are HTML, and names and descriptions are escaped, so & becomes &amp; and < > become
// &lt; &gt;. A detector gets its name, its address after the Vivor label, and a placement line of
// controller and bus unit names joined by "  -  ". A controller has no placement line. A plan's
// description line is left out when the description is empty, and a null plan gives the NoPlans
// caption.
TEST_F(PlanProject, PlanInfo_DeviceThenPlanThenNothing)
{
    TParentAddrNode *ask = controller(QStringLiteral("АСК 1"), 3);
    TParentAddrNode *bsha = busUnit(ask, 2, QStringLiteral("БША <2>"));
    TAddrNode *ip = detector(bsha, 17, QStringLiteral("ИП & склад"));
    TPlan *plan = addPlan(QStringLiteral("Этаж 1"), 40, 30, QStringLiteral("Склад <север>"));
    place(plan, ip, QPoint(5, 5));
    place(plan, ask, QPoint(9, 9));

    const PlanInfo device = PlanInfo::of(plan, plan->First());
    EXPECT_EQ(device.caption, QStringLiteral("<b><font color='blue' size='+2'>ИП &amp; склад</font><br>"
                                             "<font color='#606060'>Vivor: </font>17<br>"
                                             "<font color='#606060'>Размещение: </font>АСК 1  -  БША &lt;2&gt;</b>"));
    EXPECT_EQ(device.picture, PlanInfo::Picture::Node);
    EXPECT_EQ(device.iconIndex, ip->IconIndex());

    EXPECT_EQ(PlanInfo::of(plan, plan->Last()).caption,
              QStringLiteral("<b><font color='blue' size='+2'>АСК 1</font><br><font color='#606060'>Vivor: </font>3</b>"));

    const PlanInfo planInfo = PlanInfo::of(plan, nullptr);
    EXPECT_EQ(planInfo.caption, QStringLiteral("<b><font color='blue' size='+2'>Этаж 1</font><br>Склад &lt;север&gt;</b>"));
    EXPECT_EQ(planInfo.picture, PlanInfo::Picture::Plan);
    plan->Description.clear();
    EXPECT_EQ(PlanInfo::of(plan, nullptr).caption, QStringLiteral("<b><font color='blue' size='+2'>Этаж 1</font></b>"));

    const PlanInfo none = PlanInfo::of(nullptr, nullptr);
    EXPECT_EQ(none.caption, QStringLiteral("<b><font color='#808080'>Нет графических планов</font></b>"));
    EXPECT_EQ(none.picture, PlanInfo::Picture::NoPlans);
}

// The balloon is plain text rather than HTML: the name is the header, and the text has a newline
// between the Vivor line and the placement line. A controller gets only the Vivor line.
TEST_F(PlanProject, PlanBalloon_DetectorNamesItsPlaceControllerHasNoSecondLine)
{
    TParentAddrNode *ask = controller(QStringLiteral("АСК 1"), 3);
    TParentAddrNode *bsha = busUnit(ask, 2, QStringLiteral("БША 2"));
    TAddrNode *ip = detector(bsha, 17, QStringLiteral("ИП 17"));

    const PlanBalloon balloon = PlanBalloon::of(*ip);
    EXPECT_EQ(balloon.header, QStringLiteral("ИП 17"));
    EXPECT_EQ(balloon.text, QStringLiteral("Vivor: 17\nРазмещение: АСК 1  -  БША 2"));
    EXPECT_EQ(balloon.iconIndex, ip->IconIndex());
    EXPECT_EQ(PlanBalloon::of(*ask).text, QStringLiteral("Vivor: 3"));
}
