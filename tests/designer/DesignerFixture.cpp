/*
 * Builds the designer fixture. SetUp makes the temporary folder the executable folder and fills a
 * Templates folder under the working folder with four copied template files, plus a catalogue and
 * a manual call point written from the texts below, then loads the classes from them. It also
 * creates the clipboard, drag manager and plan list and publishes them through the global pointers
 * the designer code reads. TearDown clears those globals before destroying the objects, then
 * empties the network and restores the clock and executable folder. The add helpers create each
 * node from a template type and append it to its parent's list, and RecordingWindows turns each
 * window call into one text.
 */
#include "DesignerFixture.h"

#include "model/FileHelpers.h"
#include "model/TNodeClassTypes.h"
#include "model/TPlan.h"
#include "platform/Cp1251Codec.h"
#include "platform/IniDocument.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// Each Template name must exist in Templates when the classes load: manual.eds is written from
// kManualCallPoint and the others are copied in SetUp. The helpers reach these classes by
// positions 0 to 3.
const char kCatalogue[] = R"([Controllers]
MaxObjects=3
Level=1

[Controller_Template_1]
Name=Контроллер
Template=controller.eds
MaxObjects=3
MaxSubs=0
MinAddr=1
MaxAddr=15
IconIndex=0

[BusUnits]
MaxObjects=15
Level=2

[BusUnit_Template_1]
Name=Блок шлейфа
Template=busunit.eds
MaxObjects=15
MaxSubs=2
MinAddr=1
MaxAddr=15
IconIndex=1
AutoAddr=1

[BusUnit_Template_2]
Name=Блок без групп
Template=busunit.eds
MaxObjects=15
MaxSubs=0
MinAddr=1
MaxAddr=15
IconIndex=1

[BusUnit_Template_3]
Name=Блок кольцевой
Template=busunit.eds
MaxObjects=15
MaxSubs=1
SubName1=Датчики
SubName2=Модули
MinAddr=1
MaxAddr=15
IconIndex=1

[Detectors]
MaxObjects=8
Level=3

[Detector_Template_1]
Name=Дымовой
Template=detector.eds
MaxObjects=4
MinAddr=1
MaxAddr=10
IconIndex=2
AutoAddr=1

[Detector_Template_2]
Name=Ручной
Template=manual.eds
MaxObjects=8
MinAddr=1
MaxAddr=10
IconIndex=2
AutoAddr=1

[IOUnits]
MaxObjects=4
Level=3

[IOUnit_Template_1]
Name=Блок <ввода>
Template=iounit.eds
MaxObjects=4
MinAddr=11
MaxAddr=20
IconIndex=3
)";

// A manual call point: one zone, at most zone 8.
const char kManualCallPoint[] = R"([FileInfo]
FileName=manual.eds

[3003]
ParameterName=Зоны
ObjectType=0x9
SubNumber=2

[3003sub0]
ParameterName=NrOfObjects
ObjectType=0x7
DataType=0x0005
DefaultValue=1

[3003sub1]
ParameterName=Зона 1
ObjectType=0x7
DataType=0x0005
HighLimit=8
ParameterValue=1
)";

// Turns line ends into CRLF and encodes the text as CP1251 before writing, so the Cyrillic names
// are stored in that single-byte code page. Truncate replaces a file already there. The assertion
// only leaves this helper, not the test.
void writeTemplateFile(const QString &path, const char *text)
{
    QString crlf = QString::fromUtf8(text);
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(Cp1251Codec::encode(crlf));
}

} // namespace

// Records "structure rebuild" or "structure refill", then runs the hook, so a test sees the model
// as it stands at that refresh.
void RecordingWindows::RefreshStructureWindows(bool rebuild)
{
    calls.append(QStringLiteral("structure ") + (rebuild ? QStringLiteral("rebuild") : QStringLiteral("refill")));
    if (onStructureRefresh)
        onStructureRefresh();
}

void RecordingWindows::RefreshNodeCaption(TAddrNode *node)
{
    // The name is taken at call time, so a later rename does not change the recorded text.
    calls.append(QStringLiteral("caption ") + node->Name());
}

void RecordingWindows::RefreshPlanWindows(bool rebuild)
{
    calls.append(QStringLiteral("plans ") + (rebuild ? QStringLiteral("rebuild") : QStringLiteral("refill")));
}

void RecordingWindows::setWindowsEnabled(bool on)
{
    calls.append(on ? QStringLiteral("enable") : QStringLiteral("disable"));
    // Keeps the last state asked for, beside the recorded call.
    enabled = on;
}

void DesignerTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    Paths::setExecutableFolder(m_dir.path());
    // The clock moves m_now one millisecond forward at every read and returns the new value, so
    // successive time-stamp names differ without any sleep.
    m_now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
    const QString templates = Paths::workingFolder() + QStringLiteral("Templates/");
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(QDir().mkpath(Paths::workingFolder() + QStringLiteral("Plans")));
    const QDir source(QStringLiteral(TEST_DATA_DIR "/model/templates"));
    for (const char *name : {"controller.eds", "busunit.eds", "detector.eds", "iounit.eds"})
        ASSERT_TRUE(QFile::copy(source.filePath(QLatin1String(name)), templates + QLatin1String(name)));
    writeTemplateFile(templates + QStringLiteral("templates.ini"), kCatalogue);
    writeTemplateFile(templates + QStringLiteral("manual.eds"), kManualCallPoint);
    // Must succeed before any call to type(), which reads the loaded classes.
    ASSERT_TRUE(m_classes.LoadTemplates());

    m_clipboard = std::make_unique<TNodesBuffer>();
    m_dragManager = std::make_unique<TDragManager>();
    m_plans = std::make_unique<TPlansList>();
    // The globals point into objects the fixture owns; TearDown nulls them first, so none is left
    // pointing at a freed object.
    CopyPasteBuffer = m_clipboard.get();
    DragManager = m_dragManager.get();
    PlansList = m_plans.get();
}

void DesignerTest::TearDown()
{
    CopyPasteBuffer = nullptr;
    DragManager = nullptr;
    PlansList = nullptr;
    m_plans.reset();
    m_clipboard.reset();
    m_dragManager.reset();
    // The network is cleared only after the plan list is gone, because plan objects made in
    // addPlan hold its nodes.
    m_network.Clear();
    resetTimeStampClock();
    Paths::setExecutableFolder({});
}

TNodeTypeData *DesignerTest::type(int classPosition, int number) const
{
    // The number is 1-based and Items is 0-based: type(2, 1) gives item 0 of the class at position
    // 2. Nothing checks the range.
    return m_classes.GetClassTypes(classPosition)->Items(number - 1);
}

TParentAddrNode *DesignerTest::addController(const QString &name, quint8 address)
{
    // A controller has no parent node, and its list is the network itself.
    TAddrNode *node = type(0, 1)->CreateNode(address, nullptr, name, &m_network);
    m_network.Add(node);
    // The cast holds only if the controller template creates a parent node.
    return static_cast<TParentAddrNode *>(node);
}

TParentAddrNode *DesignerTest::addBusUnit(TParentAddrNode *controller, quint8 address, const QString &name, int number)
{
    TAddrNode *node = type(1, number)->CreateNode(address, controller, name, controller->Children());
    controller->Children()->Add(node);
    return static_cast<TParentAddrNode *>(node);
}

TAddrNode *DesignerTest::addDevice(TParentAddrNode *busUnit, int classPosition, int number, quint8 address,
                                   const QString &name)
{
    TAddrNode *node = type(classPosition, number)->CreateNode(address, busUnit, name, busUnit->Children());
    busUnit->Children()->Add(node);
    return node;
}

TAddrNode *DesignerTest::addDetector(TParentAddrNode *busUnit, quint8 address, const QString &name, int number)
{
    return addDevice(busUnit, 2, number, address, name);
}

TAddrNode *DesignerTest::addIOUnit(TParentAddrNode *busUnit, quint8 address, const QString &name)
{
    return addDevice(busUnit, 3, 1, address, name);
}

QString DesignerTest::fileValue(const TAddrNode *node, const QString &section, const QString &key)
{
    const Result<IniDocument> file = IniDocument::fromFile(node->FileName());
    // The file is read again on each call. A file that cannot be read gives an empty string, which
    // a test cannot tell from an empty value.
    return file ? file->readString(section, key) : QString();
}

QStringList DesignerTest::namesOf(const TAddrNodeContainer &list)
{
    QStringList names;
    for (const TAddrNode *node : list)
        names.append(node->Name());
    return names;
}

TPlan *DesignerTest::addPlan(const std::vector<TAddrNode *> &placed)
{
    // Every call writes the same 40x30 white picture to one path, overwriting the last one.
    const QString picture = m_dir.filePath(QStringLiteral("floor.bmp"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    EXPECT_TRUE(image.save(picture, "BMP"));
    TPlan *plan = TPlan::Create(QStringLiteral("Этаж"), picture, {});
    PlansList->Add(plan);
    int offset = 0;
    for (TAddrNode *node : placed) {
        ++offset;
        // The nodes get positions (1,1), (2,2) and so on, in the order given.
        plan->Add(new TPlanObject(node, {offset, offset}));
    }
    return plan;
}

QStringList DesignerTest::stages() const
{
    QStringList texts;
    for (const RecordingProgress::Stage &stage : m_progress.stages)
        texts.append(stage.caption + u' ' + QString::number(stage.maximum));
    return texts;
}

QStringList DesignerTest::filesBeside(const TAddrNode *node)
{
    QStringList names = QDir(QFileInfo(node->FileName()).absolutePath()).entryList(QDir::Files);
    // Sorted again so that tests compare one fixed, case-sensitive order.
    names.sort();
    return names;
}
