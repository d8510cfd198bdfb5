#include "PlanProject.h"

#include "model/FileHelpers.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "model/TPlansList.h"
#include "model/TProject.h"

#include <QImage>
#include <QPainter>

void PlanProject::SetUp()
{
    DesignerFolder::SetUp();
    setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
    m_model = std::make_unique<DesignerModel>();
    m_model->Project().New();
}

void PlanProject::TearDown()
{
    m_model.reset();
    resetTimeStampClock();
    DesignerFolder::TearDown();
}

TAddrNode *PlanProject::addNode(int level, TParentAddrNode *parent, quint8 address, const QString &name)
{
    TAddrNodeContainer *list = parent ? parent->Children() : &m_model->Network();
    TAddrNode *node = m_model->NodesClasses().GetClassTypes(level)->Items(0)->CreateNode(address, parent, name, list);
    list->Add(node);
    return node;
}

TParentAddrNode *PlanProject::addController(const QString &name, quint8 address)
{
    return static_cast<TParentAddrNode *>(addNode(0, nullptr, address, name));
}

TParentAddrNode *PlanProject::addBusUnit(TParentAddrNode *controller, quint8 address, const QString &name)
{
    return static_cast<TParentAddrNode *>(addNode(1, controller, address, name));
}

TAddrNode *PlanProject::addDetector(TParentAddrNode *busUnit, quint8 address, const QString &name)
{
    return addNode(2, busUnit, address, name);
}

QString PlanProject::pictureFile(int width, int height, const QString &name)
{
    // A floor with a grid, so that a screenshot shows where the picture lies.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(250, 248, 240));
    QPainter painter(&picture);
    painter.setPen(QColor(200, 200, 215));
    for (int x = 0; x < width; x += 50)
        painter.drawLine(x, 0, x, height - 1);
    for (int y = 0; y < height; y += 50)
        painter.drawLine(0, y, width - 1, y);
    painter.setPen(QPen(QColor(60, 60, 60), 4));
    painter.drawRect(2, 2, width - 5, height - 5);
    painter.end();
    const QString path = m_programFolder.filePath(name);
    EXPECT_TRUE(picture.save(path, "BMP")) << path.toStdString();
    return path;
}

TPlan *PlanProject::addPlan(const QString &name, int width, int height, const QString &description)
{
    TPlan *plan = TPlan::Create(name, pictureFile(width, height), description);
    m_model->PlansList().Add(plan);
    return plan;
}

void PlanProject::place(TPlan *plan, TAddrNode *node, QPoint position)
{
    plan->Add(new TPlanObject(node, position));
}
