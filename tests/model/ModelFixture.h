#pragma once
// A project working folder in a temporary executable folder, with the test template
// set in tmpprjct/Templates/ and a clock that steps one millisecond per time-stamp
// name, so node files get predictable names and nothing sleeps.

#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TIOUnit.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString workingFolder() const;
    QString templatesFolder() const;
    QString folderOf(const TAddrNode *node) const;

    static QByteArray readBytes(const QString &path);
    /// Writes the text as a Windows-1251 file with CR LF line ends.
    static void writeText(const QString &path, const QString &text);
    static QString readText(const QString &path);
    /// Plain file names of a folder, sorted.
    static QStringList filesIn(const QString &folder);

    TController *addController(const QString &name);
    TBusUnit *addBusUnit(TController *controller, quint8 address, const QString &name);
    TDetector *addDetector(TParentAddrNode *busUnit, quint8 address, const QString &name = {});
    TIOUnit *addIOUnit(TParentAddrNode *busUnit, quint8 address, const QString &name = {});
    /// Rewrites one ParameterValue of [3000subN] in a node file and reloads the node.
    static void patchInfo(TAddrNode *node, int subIndex, const QString &value);

    QDateTime m_now{QDate(2026, 12, 13), QTime(10, 0)};
    QTemporaryDir m_dir;
    TNodesClasses m_classes;
    TNetwork m_network;
};
