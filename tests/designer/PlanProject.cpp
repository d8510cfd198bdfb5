/*
 * Builds the plan tests' project. It adds named controllers, bus units and detectors through the
 * base fixture's add helpers, writes grid-floor BMP pictures, adds plans over them to the model's
 * plan list, and appends plan objects. SetUp installs a stepping time-stamp clock before the base
 * SetUp, and TearDown removes it after the base teardown.
 */
#include "PlanProject.h"

#include "model/FileHelpers.h"
#include "model/TPlansList.h"

#include <QImage>
#include <QPainter>

void PlanProject::SetUp()
{
    // The clock is in place before the project is built, so each time stamp taken meanwhile comes
    // from it. Each call advances m_now by 1 ms and returns it, so two calls never give the same
    // value.
    setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
    StructureWindowTest::SetUp();
}

void PlanProject::TearDown()
{
    StructureWindowTest::TearDown();
    resetTimeStampClock();
}

TParentAddrNode *PlanProject::controller(const QString &name, quint8 address)
{
    TParentAddrNode *node = addController(address);
    node->SetName(name);
    return node;
}

TParentAddrNode *PlanProject::busUnit(TParentAddrNode *controller, quint8 address, const QString &name)
{
    TParentAddrNode *node = addBusUnit(controller, address);
    node->SetName(name);
    return node;
}

TAddrNode *PlanProject::detector(TParentAddrNode *busUnit, quint8 address, const QString &name)
{
    TAddrNode *node = addDetector(busUnit, address);
    node->SetName(name);
    return node;
}

QString PlanProject::pictureFile(int width, int height, const QString &name)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // This floor colour is the one the paint tests compare pixels against. Grid lines fall at
    // every multiple of 50 from 50 up, none on column or row 0.
    picture.fill(QColor(250, 248, 240));
    QPainter painter(&picture);
    painter.setPen(QColor(200, 200, 215));
    for (int x = 50; x < width; x += 50)
        painter.drawLine(x, 0, x, height - 1);
    for (int y = 50; y < height; y += 50)
        painter.drawLine(0, y, width - 1, y);
    painter.end();
    // The file lives in m_programFolder, outside the project; tests find the plan's own picture
    // under the working folder's Plans/ by the plan's Image name.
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
    // The object is appended at the end of the plan, which is the top of the stacking order.
    plan->Add(new TPlanObject(node, position));
}
