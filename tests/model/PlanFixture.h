#pragma once
// A working folder with a small network and a picture library for plan tests:
//   System_1\  controller 100.ini, bus unit 110.ini with detectors 111.ini, 112.ini
//   System_2\  controller 200.ini, bus unit 210.ini with detector 211.ini
// Every node shows bitmap 0 (33 x 32 pixels) unless a test gives it another icon.

#include "iclwriter/IconLibraryWriter.h"
#include "ScratchProgramFolder.h"
#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TNetwork.h"
#include "model/TResLib.h"

#include <QImage>

#include <memory>

class PlanFixture : public ScratchProgramFolder
{
protected:
    void SetUp() override
    {
        ScratchProgramFolder::SetUp();
        if (HasFatalFailure())
            return;
        writeBitmaps({QSize(33, 32)});
        c1 = addController("System_1", "100.ini");
        b1 = addBusUnit(c1, "110.ini");
        d1 = addDevice(b1, "111.ini");
        d2 = addDevice(b1, "112.ini");
        c2 = addController("System_2", "200.ini");
        b2 = addBusUnit(c2, "210.ini");
        d3 = addDevice(b2, "211.ini");
    }

    void TearDown() override
    {
        network.reset();
        ResLib = nullptr;
        resLib.reset();
        ScratchProgramFolder::TearDown();
    }

    /// Bitmap i of the templates gets size sizes[i]; the picture library is reloaded.
    void writeBitmaps(const std::vector<QSize> &sizes)
    {
        auto empty = IconLibraryWriter::write({}, IconLibraryWriter::Format::Ne);
        ASSERT_TRUE(empty.ok());
        writeFile(templates() + "LargeIcons.icl", empty.value());
        writeFile(templates() + "SmallIcons.icl", empty.value());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            QImage image(sizes[i], QImage::Format_RGB32);
            image.fill(qRgb(255, 255, 255));
            image.setPixel(1, 1, qRgb(200, 0, 0)); // a red dot that survives the transparency
            ASSERT_TRUE(image.save(templates() + QString::number(i) + ".bmp", "BMP"));
        }
        resLib = std::make_unique<TResLib>();
        ASSERT_TRUE(resLib->Load()) << qPrintable(resLib->lastError());
        ResLib = resLib.get();
    }

    /// A node file with the icon index and a name.
    QString nodeFile(const QString &folder, const QString &name, int iconIndex = 0)
    {
        QDir().mkpath(Paths::workingFolder() + folder);
        const QString path = Paths::workingFolder() + folder + "/" + name;
        writeFile(path, QStringLiteral("[3000sub5]\r\nParameterValue=%1\r\n[3001]\r\nParameterValue=%2\r\n")
                            .arg(iconIndex)
                            .arg(name)
                            .toLatin1());
        return path;
    }

    TController *addController(const QString &folder, const QString &name)
    {
        auto *node = TController::CreateFromFile(nodeFile(folder, name), network.get());
        network->Add(node);
        return node;
    }
    TBusUnit *addBusUnit(TController *controller, const QString &name)
    {
        const QString folder = controller->GetNodeDir().chopped(1);
        auto *node = TBusUnit::CreateFromFile(nodeFile(folder, name), controller->Children(), controller);
        controller->Children()->Add(node);
        return node;
    }
    TDetector *addDevice(TBusUnit *busUnit, const QString &name, int iconIndex = 0)
    {
        const QString folder = busUnit->GetNodeDir().chopped(1);
        auto *node = TDetector::CreateFromFile(nodeFile(folder, name, iconIndex), busUnit->Children(), busUnit);
        busUnit->Children()->Add(node);
        return node;
    }

    std::unique_ptr<TNetwork> network = std::make_unique<TNetwork>();
    std::unique_ptr<TResLib> resLib;
    TController *c1 = nullptr;
    TBusUnit *b1 = nullptr;
    TDetector *d1 = nullptr;
    TDetector *d2 = nullptr;
    TController *c2 = nullptr;
    TBusUnit *b2 = nullptr;
    TDetector *d3 = nullptr;
};
