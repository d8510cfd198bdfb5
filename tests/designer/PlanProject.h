#pragma once
// The designer with a new project of the shipped template set and its main window,
// for the plan window and its core: named controllers, bus units and detectors,
// and plans over BMP pictures of a chosen size. Time-stamp names come from a clock
// that steps one millisecond per name, so nothing sleeps.

#include "StructureWindowFixture.h"

#include <QDateTime>

class TPlan;

class PlanProject : public StructureWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    TParentAddrNode *controller(const QString &name, quint8 address = 1);
    TParentAddrNode *busUnit(TParentAddrNode *controller, quint8 address, const QString &name);
    TAddrNode *detector(TParentAddrNode *busUnit, quint8 address, const QString &name);

    /// A BMP picture of that size outside the project, as the user would choose it: a
    /// floor with a grid.
    QString pictureFile(int width, int height, const QString &name = QStringLiteral("floor.bmp"));
    /// A plan of the plan list over a new picture of that size.
    TPlan *addPlan(const QString &name, int width, int height, const QString &description = {});
    /// Places the node on the plan at that picture point, on top.
    static void place(TPlan *plan, TAddrNode *node, QPoint position);

private:
    QDateTime m_now{QDate(2026, 12, 13), QTime(10, 0)};
};
