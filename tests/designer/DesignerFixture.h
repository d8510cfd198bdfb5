#pragma once
// A project working folder in a throw-away program folder with a small template
// set of its own, the clipboard, drag manager and plan list of the program, and
// recording stand-ins for the windows and the inner progress. Time-stamp names
// come from a clock that steps one millisecond per name, so nothing sleeps.
//
// Templates (class limits in brackets):
//   controllers [3]   1 "Контроллер"            max 3, addresses 1-15
//   bus units  [15]   1 "Блок шлейфа"           max 15, 1-15, groups its children
//                     2 "Блок без групп"        max 15, 1-15, MaxSubs 0
//                     3 "Блок кольцевой"        max 15, 1-15, groups "Датчики" and "Модули"
//   detectors   [8]   1 "Дымовой"               max 4, 1-10, zones 3 and 5 (highest 16)
//                     2 "Ручной"                max 8, 1-10, one zone (highest 8)
//   I/O units   [4]   1 "Блок <ввода>"          max 4, 11-20, no zones

#include "designer/DesignerWindows.h"
#include "designer/TDragManager.h"
#include "designer/TNodesBuffer.h"
#include "support/RecordingProgress.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "model/TPlansList.h"

#include <QStringList>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

/// Records what the editing told the windows, one text per call.
class TPlan;

class RecordingWindows : public DesignerWindows
{
public:
    void RefreshStructureWindows(bool rebuild) override;
    void RefreshNodeCaption(TAddrNode *node) override;
    void RefreshPlanWindows(bool rebuild) override;
    void setWindowsEnabled(bool enabled) override;

    QStringList calls;
    bool enabled = true;
    /// Runs at every structure refresh, to look at the model as the windows find it.
    std::function<void()> onStructureRefresh;
};

class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TNodeTypeData *type(int classPosition, int number) const;
    TParentAddrNode *addController(const QString &name, quint8 address = 1);
    TParentAddrNode *addBusUnit(TParentAddrNode *controller, quint8 address, const QString &name, int number = 1);
    TAddrNode *addDetector(TParentAddrNode *busUnit, quint8 address, const QString &name, int number = 1);
    TAddrNode *addIOUnit(TParentAddrNode *busUnit, quint8 address, const QString &name);

    /// A value as the node file holds it now.
    static QString fileValue(const TAddrNode *node, const QString &section, const QString &key = QStringLiteral("ParameterValue"));
    static QString fileName(const TAddrNode *node) { return fileValue(node, QStringLiteral("3001")); }
    /// Names of the nodes in list order.
    static QStringList namesOf(const TAddrNodeContainer &list);
    /// Plain file names of the folder that holds the node's file.
    static QStringList filesBeside(const TAddrNode *node);
    /// A plan of the plan list with the nodes placed on it, in that order.
    TPlan *addPlan(const std::vector<TAddrNode *> &placed);
    /// The progress stages begun so far: caption, a blank, maximum.
    QStringList stages() const;

    QTemporaryDir m_dir;
    TNodesClasses m_classes;
    TNetwork m_network;
    RecordingWindows m_windows;
    RecordingProgress m_progress;
    std::unique_ptr<TNodesBuffer> m_clipboard;
    std::unique_ptr<TDragManager> m_dragManager;
    std::unique_ptr<TPlansList> m_plans;

private:
    TAddrNode *addDevice(TParentAddrNode *busUnit, int classPosition, int number, quint8 address, const QString &name);
    QDateTime m_now;
};
