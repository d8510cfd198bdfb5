/*
 * Fixture for model tests: SetUp points the program's folders at a temporary directory, replaces
 * the timestamp clock, copies the template files from the test data into the working folder and
 * loads them; TearDown clears the network and restores the clock and the folder. Helpers read and
 * write CP1251 text with CRLF line ends. Others build a device tree of controllers, bus units,
 * detectors and I/O units from the loaded class types and patch a node's settings file on disk.
 */
#include "ModelFixture.h"

#include "platform/Cp1251Codec.h"
#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ModelTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    Paths::setExecutableFolder(m_dir.path());
    // Each clock reading moves m_now forward by 1 ms and waits do nothing, so successive timestamp
    // names differ without any sleep.
    setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
    ASSERT_TRUE(QDir().mkpath(templatesFolder()));
    const QDir source(QStringLiteral(TEST_DATA_DIR "/model/templates"));
    for (const QString &name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), templatesFolder() + name));
    // The class types must be loaded before addController and the other builders, which index into
    // them.
    ASSERT_TRUE(m_classes.LoadTemplates());
}

void ModelTest::TearDown()
{
    m_network.Clear();
    resetTimeStampClock();
    Paths::setExecutableFolder({});
}

QString ModelTest::workingFolder() const
{
    return Paths::workingFolder();
}

QString ModelTest::templatesFolder() const
{
    return workingFolder() + QStringLiteral("Templates/");
}

QString ModelTest::folderOf(const TAddrNode *node) const
{
    return QFileInfo(node->FileName()).absolutePath() + u'/';
}

QByteArray ModelTest::readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ModelTest::writeText(const QString &path, const QString &text)
{
    // LF becomes CRLF before encoding, so "a\nb" is written as a, CR, LF, b in CP1251.
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Cp1251Codec::encode(crlf));
}

QString ModelTest::readText(const QString &path)
{
    return Cp1251Codec::decode(readBytes(path));
}

QStringList ModelTest::filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

TController *ModelTest::addController(const QString &name)
{
    // Class type 0, item 0 creates the controller at address 1; the static_cast relies on that
    // type producing a TController.
    auto *node = m_classes.GetClassTypes(0)->Items(0)->CreateNode(1, nullptr, name, &m_network);
    m_network.Add(node);
    return static_cast<TController *>(node);
}

TBusUnit *ModelTest::addBusUnit(TController *controller, quint8 address, const QString &name)
{
    // Class types 1, 2 and 3 give bus units, detectors and I/O units; each new node is added to
    // its parent's children list.
    auto *node = m_classes.GetClassTypes(1)->Items(0)->CreateNode(address, controller, name, controller->Children());
    controller->Children()->Add(node);
    return static_cast<TBusUnit *>(node);
}

TDetector *ModelTest::addDetector(TParentAddrNode *busUnit, quint8 address, const QString &name)
{
    auto *node = m_classes.GetClassTypes(2)->Items(0)->CreateNode(address, busUnit, name, busUnit->Children());
    busUnit->Children()->Add(node);
    return static_cast<TDetector *>(node);
}

TIOUnit *ModelTest::addIOUnit(TParentAddrNode *busUnit, quint8 address, const QString &name)
{
    auto *node = m_classes.GetClassTypes(3)->Items(0)->CreateNode(address, busUnit, name, busUnit->Children());
    busUnit->Children()->Add(node);
    return static_cast<TIOUnit *>(node);
}

void ModelTest::patchInfo(TAddrNode *node, int subIndex, const QString &value)
{
    Result<IniDocument> read = IniDocument::fromFile(node->FileName());
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    IniDocument file = std::move(read).value();
    // The section is 3000sub plus the subindex in uppercase hex, so subindex 10 edits 3000subA;
    // the node is reloaded after saving so it picks up the new value.
    file.writeString(QStringLiteral("3000sub") + QString::number(subIndex, 16).toUpper(),
                     QStringLiteral("ParameterValue"), value);
    file.saveToFile(node->FileName());
    ASSERT_TRUE(node->LoadFromFile());
}
