/*
 * Tests how an addressed node is made from a template, loaded from and written to its INI node
 * file, moved and deleted. Each test builds a controller, bus unit and devices with the ModelTest
 * helpers, then edits the node file on disk or calls a setter. It checks both the node's values
 * and the file as IniDocument reads it. Setters write through at once unless BeginUpdate holds
 * them until EndUpdate, and a file that cannot be read is neither loaded nor written over.
 */
#include "ModelFixture.h"

#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "support/StoredAddressCases.h"
#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

/// A ParameterValue of the node file as it is on disk; a file that cannot be read
/// fails the test.
QString parameterValue(const QString &file, const QString &section, const QString &fallback = {})
{
    // A read error is reported as a test failure and yields an empty value, so the test goes on
    // and the comparison after it fails as well.
    const Result<IniDocument> read = IniDocument::fromFile(file);
    if (!read) {
        ADD_FAILURE() << read.errorText().toStdString();
        return {};
    }
    return read->readString(section, QStringLiteral("ParameterValue"), fallback);
}

QString zoneValue(const QString &file, int subIndex)
{
    return parameterValue(file, QStringLiteral("3003sub") + QString::number(subIndex, 16).toUpper(),
                          QStringLiteral("<none>"));
}

} // namespace

using TAddrNodeTest = ModelTest;

TEST_F(TAddrNodeTest, CreateFromTemplate_WritesTemplateCopyWithNodeObjects)
{
    TController *controller = addController(QStringLiteral("Пост 1"));
    TBusUnit *bus = addBusUnit(controller, 1, QStringLiteral("Шлейф 1"));
    TDetector *detector = addDetector(bus, 5);

    // The whole new file is compared with the golden copy: the template's text together with what
    // the node writes for its own objects.
    EXPECT_EQ(readBytes(detector->FileName()),
              readBytes(QStringLiteral(TEST_DATA_DIR "/model/golden/detector_node.ini")));
    // The name is the template's detector name followed by the address; the zone limit and the
    // zones also come from the template.
    EXPECT_EQ(detector->Name(), QStringLiteral("Извещатель дымовой 5"));
    EXPECT_EQ(detector->Level(), 3);
    EXPECT_EQ(detector->ArgsBase(), templatesFolder() + QStringLiteral("detector.db"));
    EXPECT_EQ(detector->ZoneLimit(), 16);
    EXPECT_EQ(detector->Zones(), (std::vector<NodeZone>{{1, 2}, {3, 5}}));
    EXPECT_TRUE(detector->FileName().startsWith(workingFolder() + QStringLiteral("System_")));
    // Every node of a controller keeps its file in the controller's System_ folder.
    EXPECT_EQ(folderOf(detector), folderOf(controller));
}

TEST_F(TAddrNodeTest, WriteNodeObjects_Again_KeepsTheObjectList)
{
    TController *controller = addController({});
    TDetector *detector = addDetector(addBusUnit(controller, 1, {}), 5);
    const QByteArray before = readBytes(detector->FileName());

    // A second write finds every object already listed and changes no byte.
    detector->WriteNodeObjects();

    EXPECT_EQ(readBytes(detector->FileName()), before);
}

// The object count is written back in decimal even when no object had to be added.
TEST_F(TAddrNodeTest, WriteNodeObjects_ListedObjects_CountWrittenInDecimal)
{
    TDetector *detector = addDetector(addBusUnit(addController({}), 1, {}), 5);
    // SupportedObjects is given in hex; the rewrite keeps the key order and writes the count as 2.
    writeText(detector->FileName(), QStringLiteral("[ManufacturerObjects]\nSupportedObjects=0x2\n1=0x3000\n2=0x3001\n"
                                                   "[3000]\n[3001]\n"));

    detector->WriteNodeObjects();

    const Result<IniDocument> read = IniDocument::fromFile(detector->FileName());
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    const IniDocument &file = *read;
    EXPECT_EQ(file.keyNames(QStringLiteral("ManufacturerObjects")),
              QStringList({QStringLiteral("SupportedObjects"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(file.readString(QStringLiteral("ManufacturerObjects"), QStringLiteral("SupportedObjects")), u"2");
}

TEST_F(TAddrNodeTest, CreateFromTemplate_WithoutNameOrTemplateFile_UsesDefaults)
{
    TBusUnit *bus = addBusUnit(addController({}), 1, {});
    // The I/O unit template has no Name; the second detector template names a missing file.
    TIOUnit *unit = addIOUnit(bus, 150);
    // Without that file the node file holds only ManufacturerObjects, object 3000 with
    // sub-sections 0 to A, and 3001, with two objects listed.
    auto *plain = m_classes.GetClassTypes(2)->Items(1)->CreateNode(7, bus, QStringLiteral("Т"), bus->Children());
    bus->Children()->Add(plain);

    // With no Name in the template, the type name is 0 and the node name is the type name, a space
    // and the address.
    EXPECT_EQ(unit->TypeName(), QStringLiteral("0"));
    EXPECT_EQ(unit->Name(), QStringLiteral("0 150"));
    EXPECT_FALSE(unit->Monitoring());
    // ArgsBase falls back to the bare templates folder.
    EXPECT_EQ(unit->ArgsBase(), templatesFolder());
    const Result<IniDocument> read = IniDocument::fromFile(plain->FileName());
    ASSERT_TRUE(read.ok()) << read.errorText().toStdString();
    const IniDocument &file = *read;
    QStringList expected = {QStringLiteral("ManufacturerObjects"), QStringLiteral("3000")};
    for (int sub = 0; sub <= 10; ++sub)
        expected << QStringLiteral("3000sub") + QString::number(sub, 16).toUpper();
    expected << QStringLiteral("3001");
    EXPECT_EQ(file.sectionNames(), expected);
    EXPECT_EQ(file.keyNames(QStringLiteral("ManufacturerObjects")),
              QStringList({QStringLiteral("SupportedObjects"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(file.readString(QStringLiteral("ManufacturerObjects"), QStringLiteral("SupportedObjects")), u"2");
}

TEST_F(TAddrNodeTest, LoadFromFile_ReadsValuesDefaultsAndZones)
{
    const QString longName = QStringLiteral("Извещатель в коридоре второго этажа №12"); // 39 characters
    struct Row
    {
        const char *name;
        QString text;
        QString expectedName;
        quint8 address, typeNumber, minAddr, maxAddr;
        bool autoAddr, monitoring;
        std::vector<NodeZone> zones;
        quint8 zoneLimit;
        QString zonesText;
    };
    // In object 3000, sub-index 2 is the type number, 4 the class name, 6 and 7 the lowest and
    // highest address, 8 the address, 9 the automatic flag and A monitoring; 3001 holds the name
    // and 3003 the zones. Absent values give address 1, type 0, range 1 to 255, automatic off,
    // monitoring on and zone limit 1.
    const std::vector<Row> rows = {
        {"missing keys give defaults", QStringLiteral("[3000sub4]\nParameterValue=TDetector\n"), {}, 1, 0, 1, 255,
         false, true, {}, 1, {}},
        {"hex integers and flags",
         QStringLiteral("[3000sub8]\nParameterValue=0xA\n[3000sub2]\nParameterValue=0x3\n[3000sub6]\nParameterValue=5\n"
                        "[3000sub7]\nParameterValue=0x20\n[3000sub9]\nParameterValue=2\n[3000subA]\nParameterValue=0\n"),
         {}, 10, 3, 5, 32, true, false, {}, 1, {}},
        {"numbers keep their low 8 bits", QStringLiteral("[3000sub2]\nParameterValue=0x105\n"), {}, 1, 5, 1, 255,
         false, true, {}, 1, {}},
        {"not a number gives the default", QStringLiteral("[3000sub7]\nParameterValue=пять\n"), {}, 1, 0, 1, 255,
         false, true, {}, 1, {}},
        {"name cut to 32 without HighLimit", QStringLiteral("[3001]\nParameterValue=") + longName + u'\n',
         longName.left(32), 1, 0, 1, 255, false, true, {}, 1, {}},
        {"name cut to HighLimit", QStringLiteral("[3001]\nHighLimit=0xA\nParameterValue=") + longName + u'\n',
         longName.left(10), 1, 0, 1, 255, false, true, {}, 1, {}},
        {"zone object without zones", QStringLiteral("[3003]\nSubNumber=1\n"), {}, 1, 0, 1, 255, false, true, {}, 1,
         {}},
        {"zone sub-sections with gaps",
         QStringLiteral("[3003]\nSubNumber=0xB\n[3003sub2]\nParameterValue=2\n[3003sub4]\n[3003subA]\n"
                        "ParameterValue=0x1F\n[3003subB]\nParameterValue=9\n"),
         {}, 1, 0, 1, 255, false, true, {{2, 2}, {4, 0}, {10, 31}}, 1, QStringLiteral("2, нет, 31")},
        {"zone sub-sections without zone object", QStringLiteral("[3003sub1]\nHighLimit=8\nParameterValue=3\n"), {},
         1, 0, 1, 255, false, true, {}, 8, {}},
    };
    // One detector is reloaded from each row's text. 0x105 is 261 and keeps its low byte, 5. The
    // 39-character name is cut to 32, or to HighLimit 0xA, which is 10. Zone sub-sections 1 to
    // SubNumber-1 are read, so SubNumber 0xB reads 1 to 10 and leaves subB out; a zone without a
    // value is 0, and GetZonesText shows it as нет.
    TDetector *detector = addDetector(addBusUnit(addController({}), 1, {}), 5);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeText(detector->FileName(), row.text);
        ASSERT_TRUE(detector->LoadFromFile());
        EXPECT_EQ(detector->Name(), row.expectedName);
        EXPECT_EQ(detector->Address(), row.address);
        EXPECT_EQ(detector->TypeNumber(), row.typeNumber);
        EXPECT_EQ(detector->MinAddr(), row.minAddr);
        EXPECT_EQ(detector->MaxAddr(), row.maxAddr);
        EXPECT_EQ(detector->AutoAddr(), row.autoAddr);
        EXPECT_EQ(detector->Monitoring(), row.monitoring);
        EXPECT_EQ(detector->Zones(), row.zones);
        // ZoneLimit comes from HighLimit of 3003sub1 even when [3003] is absent and no zone is
        // read; without it the limit is 1.
        EXPECT_EQ(detector->ZoneLimit(), row.zoneLimit);
        EXPECT_EQ(detector->GetZonesText(), row.zonesText);
        EXPECT_EQ(detector->HasZone(), !row.zones.empty());
        EXPECT_EQ(detector->HasZones(), row.zones.size() > 1);
    }
}

// A node file edited by hand to address 300, or without an address, loaded as 44 or
// 1 and was then addressed as that other device. Such a node loads with no address;
// every write of the node keeps what its file held, and only an address the designer
// gives it makes it addressable again.
TEST_F(TAddrNodeTest, StoredAddress_ReadsOnlyAsANumberFrom0To255_AndTheFileKeepsWhatItHeld)
{
    TController *controller = addController(QStringLiteral("Пост"));
    TBusUnit *bus = addBusUnit(controller, 1, QStringLiteral("Блок"));
    TDetector *detector = addDetector(bus, 5, QStringLiteral("ИПК"));
    // Each stored-address case runs on a node at each of the three levels.
    for (TAddrNode *node : std::initializer_list<TAddrNode *>{controller, bus, detector}) {
        const QString name = node->Name();
        for (const StoredAddressCase &row : storedAddressCases()) {
            SCOPED_TRACE(node->ClassName().toStdString() + ", " + row.name);
            // Puts the case's text into the node file as its address.
            storeAddressText(node->FileName(), row.text);
            ASSERT_TRUE(node->LoadFromFile());
            // addressRead is true only when the text reads as a number from 0 to 255; otherwise
            // Address() holds whatever the 8-bit field has and is not checked.
            EXPECT_EQ(node->addressRead(), row.address.has_value());
            if (row.address) {
                EXPECT_EQ(node->Address(), *row.address);
            }
            EXPECT_EQ(node->Name(), name) << "the rest of the node loads as before";

            // Each path that writes the node file: setters, SaveValues, WriteNodeObjects and a
            // locked update flushed by EndUpdate.
            node->SetName(name + u'!');
            node->SetAllZones(3);
            node->SaveValues();
            node->WriteNodeObjects();
            node->BeginUpdate();
            node->SetName(name);
            node->EndUpdate();

            // A readable address comes back as its decimal number; any other stored text is left
            // exactly as it was.
            const std::optional<QString> kept = row.address ? QString::number(*row.address) : row.text;
            EXPECT_EQ(storedAddressText(node->FileName()), kept);
            EXPECT_EQ(node->addressRead(), row.address.has_value());
            ASSERT_TRUE(node->LoadFromFile());
            EXPECT_EQ(node->addressRead(), row.address.has_value()) << "and so it loads again";

            // The designer gives it an address, also the number its 8-bit field holds.
            node->SetAddress(node->Address());
            EXPECT_TRUE(node->addressRead());
            EXPECT_EQ(storedAddressText(node->FileName()), QString::number(node->Address()));
            ASSERT_TRUE(node->LoadFromFile());
            EXPECT_TRUE(node->addressRead());
        }
    }
}

TEST_F(TAddrNodeTest, LoadFromFile_MissingFile_ReturnsFalseAndKeepsValues)
{
    TDetector *detector = addDetector(addBusUnit(addController({}), 1, {}), 5, QStringLiteral("Д"));
    QFile::remove(detector->FileName());

    // A missing file loads nothing, and the name and address given at creation stay.
    EXPECT_FALSE(detector->LoadFromFile());
    EXPECT_EQ(detector->Name(), QStringLiteral("Д"));
    EXPECT_EQ(detector->Address(), 5);
}

// A node file that is there but cannot be read was taken for an empty one: loading gave
// default values, and every write-through replaced the file with one holding the written
// key alone, so the device's parameters and the designer's objects were gone.
TEST_F(TAddrNodeTest, UnreadableNodeFile_NothingIsLoadedOrWrittenOverIt)
{
    TDetector *detector = addDetector(addBusUnit(addController({}), 1, {}), 5, QStringLiteral("Д"));
    const QString file = detector->FileName();
    const QByteArray before = readBytes(file);
    const auto zones = detector->Zones();
    // The file stays in place with its read permission taken away.
    UnreadableFiles::makeUnreadable(file, m_dir.path());
    // Each write-through path; every one must throw a SystemError that names the file instead of
    // writing over it.
    const std::pair<const char *, std::function<void()>> writes[] = {
        {"SetName", [&] { detector->SetName(QStringLiteral("Другое имя")); }},
        {"SetAddress", [&] { detector->SetAddress(9); }},
        {"SetAllZones", [&] { detector->SetAllZones(7); }},
        {"SaveValues", [&] { detector->SaveValues(); }},
        {"WriteNodeObjects", [&] { detector->WriteNodeObjects(); }},
    };
    {
        UnreadableFiles unprivileged;
        // When the object is not active, this thread can still read the file, so the test is
        // skipped.
        if (!unprivileged.active())
            GTEST_SKIP() << "this thread reads files of mode 000 (root without the right to change identity)";
        EXPECT_FALSE(detector->LoadFromFile());
        for (const auto &[name, write] : writes) {
            SCOPED_TRACE(name);
            try {
                write();
                // Reached only when write() returns without throwing.
                ADD_FAILURE() << "no error";
            } catch (const SystemError &error) {
                EXPECT_TRUE(error.text().startsWith(QStringLiteral("Ошибка чтения файла ") + file))
                    << error.text().toStdString();
            }
        }
    }
    // Read permission is restored so the bytes can be compared; file, name, address and zones are
    // all as before.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(detector->Name(), QStringLiteral("Д"));
    EXPECT_EQ(detector->Address(), 5);
    EXPECT_EQ(detector->Zones(), zones);
}

// Zones were read into a compacted list and written back by position: with a gap in the
// zone sub-sections a value landed in its neighbour's sub-section.
TEST_F(TAddrNodeTest, ZonesWithGap_WrittenBack_StayInTheirSubSections)
{
    TDetector *detector = addDetector(addBusUnit(addController({}), 1, {}), 5);
    // Zones at sub-sections 2 and 3 with sub1 absent; SubNumber 4 makes subs 1 to 3 the zone
    // range.
    writeText(detector->FileName(), QStringLiteral("[3003]\nSubNumber=4\n[3003sub2]\nParameterValue=2\n"
                                                   "[3003sub3]\nParameterValue=5\n"));
    ASSERT_TRUE(detector->LoadFromFile());

    // Each zone is written back to the sub-section it was read from, not by its place in the list.
    detector->SaveValues();
    EXPECT_EQ(zoneValue(detector->FileName(), 2), u"2");
    EXPECT_EQ(zoneValue(detector->FileName(), 3), u"5");

    // SetAllZones sets only zones that exist: sub1 is still not written, and the text lists two
    // zones.
    detector->SetAllZones(7);
    EXPECT_EQ(zoneValue(detector->FileName(), 1), u"<none>");
    EXPECT_EQ(zoneValue(detector->FileName(), 2), u"7");
    EXPECT_EQ(zoneValue(detector->FileName(), 3), u"7");
    EXPECT_EQ(detector->GetZonesText(), QStringLiteral("7, 7"));
}

TEST_F(TAddrNodeTest, Setters_WriteThroughUnlessLocked)
{
    TDetector *detector = addDetector(addBusUnit(addController({}), 1, {}), 5);
    const QString file = detector->FileName();
    const QString longName(40, u'Я');
    auto value = [&](const char *section) { return parameterValue(file, QLatin1String(section)); };

    // Outside an update each setter writes its key at once: 3001 for the name, 3000sub8 for the
    // address.
    detector->SetName(longName);
    detector->SetAddress(77);
    EXPECT_EQ(detector->Name(), longName); // cut only when loading
    EXPECT_EQ(value("3001"), longName);
    EXPECT_EQ(value("3000sub8"), u"77");

    // While locked, setters change only the node. EndUpdate writes the last name and address, and
    // the zone value set during the lock is never written, so zone 1 keeps the template's 2.
    detector->BeginUpdate();
    detector->SetName(QStringLiteral("Новое"));
    detector->SetAddress(9);
    detector->SetAllZones(4); // ignored while locked
    EXPECT_EQ(value("3001"), longName);
    EXPECT_EQ(value("3000sub8"), u"77");
    detector->EndUpdate();
    EXPECT_EQ(value("3001"), u"Новое");
    EXPECT_EQ(value("3000sub8"), u"9");
    EXPECT_EQ(zoneValue(file, 1), u"2");
}

TEST_F(TAddrNodeTest, TreeQueries_AncestorsFolderAndKinds)
{
    TController *controller = addController(QStringLiteral("Пост"));
    TBusUnit *bus = addBusUnit(controller, 1, QStringLiteral("Блок"));
    TDetector *detector = addDetector(bus, 5);

    // Ancestor names are joined by two spaces, a dash and two spaces; a controller has none.
    EXPECT_EQ(detector->GetAncestorsPath(), QStringLiteral("Пост  -  Блок"));
    EXPECT_EQ(controller->GetAncestorsPath(), QString());
    // GetNodeDir is relative to the working folder and ends in a backslash; a detector shares its
    // controller's.
    EXPECT_TRUE(controller->GetNodeDir().startsWith(QStringLiteral("System_")));
    EXPECT_TRUE(controller->GetNodeDir().endsWith(u'\\'));
    EXPECT_EQ(detector->GetNodeDir(), controller->GetNodeDir());
    // IsKindOf ignores letter case and includes base classes, unlike CountOfClass.
    EXPECT_TRUE(bus->IsKindOf(QStringLiteral("tparentaddrnode")));
    EXPECT_TRUE(bus->IsKindOf(QStringLiteral("TAddrNode")));
    EXPECT_FALSE(detector->IsKindOf(QStringLiteral("TParentAddrNode")));
    EXPECT_FALSE(detector->IsKindOf(QStringLiteral("TIOUnit")));
}

TEST_F(TAddrNodeTest, Destruction_DeletesNodeFilesAndControllerFolder)
{
    TController *controller = addController({});
    TBusUnit *bus = addBusUnit(controller, 1, {});
    TBusUnit *other = addBusUnit(controller, 2, {});
    addDetector(bus, 1);
    addIOUnit(bus, 120);
    const QString folder = folderOf(controller);
    writeText(folder + QStringLiteral("structure.ini"), QStringLiteral("[Controller]\n"));
    // The controller, two bus units, the detector, the I/O unit and structure.ini make six files.
    ASSERT_EQ(filesIn(folder).size(), 6);

    // Removing a bus unit deletes its file and the files of its devices, leaving the other nodes'
    // files and structure.ini.
    controller->Children()->Remove(bus);
    QStringList left = {Paths::fileNamePart(controller->FileName()), Paths::fileNamePart(other->FileName()),
                         QStringLiteral("structure.ini")};
    left.sort();
    EXPECT_EQ(filesIn(folder), left);

    // Removing the controller deletes its whole folder, structure.ini included.
    m_network.Remove(controller);
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(TAddrNodeTest, MoveFileTo_NeverOverwrites)
{
    TController *controller = addController({});
    TDetector *detector = addDetector(addBusUnit(controller, 1, {}), 5);
    const QString former = detector->FileName();
    const QString taken = folderOf(controller) + QStringLiteral("taken.ini");
    writeText(taken, QStringLiteral("[Other]\n"));

    // An existing target is never replaced: the move fails, the node keeps its file and the target
    // keeps its text, read back with the CR LF that writeText adds.
    EXPECT_FALSE(detector->MoveFileTo(taken));
    EXPECT_EQ(detector->FileName(), former);
    EXPECT_TRUE(QFile::exists(former));
    EXPECT_EQ(readText(taken), QStringLiteral("[Other]\r\n"));

    const QString free = folderOf(controller) + QStringLiteral("free.ini");
    // A free name moves the file, and the node follows it.
    EXPECT_TRUE(detector->MoveFileTo(free));
    EXPECT_EQ(detector->FileName(), free);
    EXPECT_FALSE(QFile::exists(former));
}

// Retrying while a time-stamp name is taken ran without bound.
TEST_F(TAddrNodeTest, CreateFromTemplate_EveryNameTaken_EndsInAnError)
{
    TBusUnit *bus = addBusUnit(addController({}), 1, {});
    // The clock no longer moves, so each retry for a time-stamp name finds it taken.
    setTimeStampClock({[] { return QDateTime(QDate(2026, 12, 13), QTime(11, 0)); }, [] {}});
    addDetector(bus, 1);
    const QStringList before = filesIn(folderOf(bus));

    // Creation must end in a SystemError and leave no new file in the folder.
    try {
        m_classes.GetClassTypes(2)->Items(0)->CreateNode(2, bus, {}, bus->Children());
        FAIL() << "a node was made without a free name";
    } catch (const SystemError &error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Невозможно создать файл узла"))) << error.what();
    }
    EXPECT_EQ(filesIn(folderOf(bus)), before);
}
