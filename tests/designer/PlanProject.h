#pragma once
// A new project made from the shipped template set, with the designer's model
// objects, for the plan window and its core: controllers, bus units and detectors
// of the first template of their class, and plans over BMP pictures of a chosen
// size. Time-stamp names come from a clock that steps one millisecond per name.

#include "DesignerFolder.h"

#include "designer/DesignerModel.h"

#include <QDateTime>

#include <memory>

class TAddrNode;
class TParentAddrNode;
class TPlan;

class PlanProject : public DesignerFolder
{
protected:
    void SetUp() override;
    void TearDown() override;

    TParentAddrNode *addController(const QString &name, quint8 address = 1);
    TParentAddrNode *addBusUnit(TParentAddrNode *controller, quint8 address, const QString &name);
    TAddrNode *addDetector(TParentAddrNode *busUnit, quint8 address, const QString &name);

    /// A BMP picture of that size outside the project, as the user would choose it.
    QString pictureFile(int width, int height, const QString &name = QStringLiteral("floor.bmp"));
    /// A plan of the plan list over a new picture of that size.
    TPlan *addPlan(const QString &name, int width, int height, const QString &description = {});
    /// Places the node on the plan at that picture point, on top.
    static void place(TPlan *plan, TAddrNode *node, QPoint position);

    std::unique_ptr<DesignerModel> m_model;

private:
    TAddrNode *addNode(int level, TParentAddrNode *parent, quint8 address, const QString &name);

    QDateTime m_now{QDate(2026, 12, 13), QTime(10, 0)};
};
