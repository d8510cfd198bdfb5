// A whole project made from a template archive, saved as one zip file with a
// password, closed, opened again and compared; failures leave nothing behind.
#include "model/TProject.h"

#include "PartialLoadReportPrinter.h"

#include "platform/DialogService.h"
#include "model/EventPump.h"
#include "model/FileHelpers.h"
#include "model/InnerOperation.h"
#include "platform/Paths.h"
#include "model/PasswordPrompt.h"
#include "platform/SystemError.h"
#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TMessagesList.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TPlan.h"
#include "model/TPlanObject.h"
#include "model/TPlansList.h"
#include "model/TResLib.h"
#include "support/FakeDisk.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingProgress.h"
#include "support/UnreadableFiles.h"
#include "support/ZipByteWriter.h"
#include "support/ZipTestTools.h"
#include "platform/zip/ZipWriter.h"

#include "platform/Cp1251Codec.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

using namespace ZipTestTools;

namespace {

const QString kPassword = QStringLiteral("пароль");
// Sizes are quint64 so products such as 100 * kGiB (107,374,182,400) and 64 * kMiB stay exact; 100
// * kGiB would not fit in int arithmetic.
constexpr quint64 kMiB = quint64(1) << 20;
constexpr quint64 kGiB = quint64(1) << 30;

// Precondition: node must really be a TParentAddrNode, because the cast is unchecked. Example:
// childOf(childOf(network.Items(1), 0), 2) is the third detector of the first bus unit of the
// second controller.
TAddrNode *childOf(TAddrNode *node, int index)
{
    return static_cast<TParentAddrNode *>(node)->Children()->Items(index);
}

// An icon file with one 16 x 16 PNG frame.
QByteArray iconFile()
{
    // The result is a 6-byte header, then one 16-byte directory entry, then the PNG. The PNG
    // therefore starts at byte 6 + 16 = 22, which is the offset written into the entry.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray ico("\0\0\1\0\1\0", 6);
    QByteArray entry(16, '\0');
    entry[0] = 16;
    entry[1] = 16;
    entry[4] = 1;
    entry[6] = 32;
    const quint32 size = quint32(png.size()), offset = 22;
    // Size and offset are written little-endian, low byte first. A 300-byte PNG (0x12C) gives the
    // size bytes 0x2C, 0x01, 0x00, 0x00, and offset 22 gives 0x16, 0, 0, 0.
    for (int i = 0; i < 4; ++i) {
        entry[8 + i] = char((size >> (8 * i)) & 0xFF);
        entry[12 + i] = char((offset >> (8 * i)) & 0xFF);
    }
    return ico + entry + png;
}

QByteArray bitmapFile()
{
    // An 8 x 8 BMP made by Qt. It serves both as the template picture device.bmp and as the plan's
    // floor picture.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bmp;
}

// The template set of a small network: one type per class.
void writeTemplateTree(const QString &root)
{
    // templates.ini is written in Windows-1251 with CRLF lines. Each of the three classes that has
    // a type points its Template key at one of the .eds files written next; IOUnits has a section
    // but no type. The icons and the picture are needed as well:
    // NewWithoutUsableTemplates_FailsWithNoProjectOpen shows New refusing an archive that lacks
    // the catalogue or the pictures.
    const QString templates = root + "/Templates/";
    writeFile(templates + "templates.ini", Cp1251Codec::encode(QStringLiteral(
        "[Controllers]\r\nMaxObjects=8\r\nLevel=1\r\n"
        "[Controller_Template_1]\r\nName=Контроллер\r\nTemplate=controller.eds\r\nIconIndex=0\r\n"
        "[BusUnits]\r\nMaxObjects=4\r\nLevel=2\r\n"
        "[BusUnit_Template_1]\r\nName=Блок\r\nTemplate=bus.eds\r\nIconIndex=1\r\n"
        "[Detectors]\r\nMaxObjects=255\r\nLevel=3\r\n"
        "[Detector_Template_1]\r\nName=Датчик\r\nTemplate=detector.eds\r\nIconIndex=2\r\n"
        "[IOUnits]\r\nMaxObjects=255\r\nLevel=3\r\n")));
    // Each .eds file holds just a FileInfo section naming itself.
    for (const char *name : {"controller.eds", "bus.eds", "detector.eds"})
        writeFile(templates + name, "[FileInfo]\r\nFileName=" + QByteArray(name) + "\r\n\r\n");
    writeFile(templates + "LargeIcons.icl", iconFile());
    writeFile(templates + "SmallIcons.icl", iconFile());
    writeFile(templates + "device.bmp", bitmapFile());
    writeFile(templates + "Log/EventsType1.ini", "[Events]\r\n");
}

// The operations the inner progress was begun for, by their captions.
std::vector<std::optional<InnerOperation>> startedOperations(const RecordingProgress &progress)
{
    // One element per recorded stage, in the order the stages began, so back() is the operation
    // started most recently. Callers use back() only after at least one stage has been recorded.
    std::vector<std::optional<InnerOperation>> operations;
    for (const RecordingProgress::Stage &stage : progress.stages)
        operations.push_back(innerOperationOf(stage.caption));
    return operations;
}

// Answers are handed out front to back. Once the queue is empty, every call returns nullopt, which
// the tests use as the user cancelling. asked counts every call, including those returning
// nullopt, so one wrong answer followed by a cancel gives asked == 2.
struct ScriptedPrompt : PasswordPrompt
{
    std::deque<std::optional<QString>> answers;
    int asked = 0;
    std::optional<QString> askPassword() override
    {
        ++asked;
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The project calls processEvents while it works, so tests hook onEvents to watch or disturb an
// operation half-way, for example by measuring the working folder or deleting a file from it.
// calls counts the calls.
struct CallbackPump : EventPump
{
    std::function<void()> onEvents;
    int calls = 0;
    void processEvents() override
    {
        ++calls;
        if (onEvents)
            onEvents();
    }
};

class TProjectTest : public ::testing::Test
{
protected:
    // Order matters: the executable folder is set before templates.zip is packed into it. That is
    // where New finds the template archive, as the test that removes exe/templates.zip shows.
    void SetUp() override
    {
        Paths::setExecutableFolder(exe.path());
        int tick = 0;
        // Each reading of the test clock moves one second on from a fixed start: the first gives
        // start + 1 s, the second start + 2 s, so no two time stamps are equal. The second lambda
        // does nothing.
        setTimeStampClock({[tick]() mutable {
                               return QDateTime(QDate(2026, 12, 13), QTime(18, 0)).addMSecs(++tick * 1000);
                           },
                           [] {}});
        // Template sources are written under outside; only the packed archive is put beside the
        // program.
        const QString source = outside.filePath("templates");
        writeTemplateTree(source);
        ASSERT_TRUE(ZipWriter().packFolder(source, exe.filePath("templates.zip")).ok());

        // TProject keeps references to the network, classes, resource library, plans and messages.
        // project is declared last among the members, so even without TearDown it is destroyed
        // before everything it refers to.
        resLib = std::make_unique<TResLib>();
        project = std::make_unique<TProject>(network, classes, *resLib, plans, messages);
        project->setInnerProgress(&progress);
        project->setPasswordPrompt(&prompt);
        project->setEventPump(&pump);
    }

    void TearDown() override
    {
        // The project goes first, while the clock and executable folder are still set. Both are
        // process-wide, so they are then put back to keep later tests from inheriting them.
        project.reset();
        resetTimeStampClock();
        Paths::setExecutableFolder(QString());
    }

    // Two controllers with bus units and detectors, a plan with a placed detector,
    // message texts and a sound for "Fire".
    void buildProject()
    {
        // Controller c gets bus units 1 and 2, and bus unit b under it gets c + b detectors. That
        // gives 2 and 3 detectors under controller 1, 3 and 4 under controller 2, twelve in all.
        // Addresses count from 1 at each level.
        for (int c = 1; c <= 2; ++c) {
            TController *controller = TController::CreateFromTemplate(quint8(c), QStringLiteral("Контроллер %1").arg(c),
                                                                      "Controller_Template_1", &network, 1);
            network.Add(controller);
            for (int b = 1; b <= 2; ++b) {
                TBusUnit *bus = TBusUnit::CreateFromTemplate(quint8(b), {}, "BusUnit_Template_1",
                                                             controller->Children(), controller, 1);
                controller->Children()->Add(bus);
                for (int d = 1; d <= c + b; ++d)
                    bus->Children()->Add(TDetector::CreateFromTemplate(quint8(d), {}, "Detector_Template_1",
                                                                       bus->Children(), bus, 1));
            }
        }
        network.setName(QStringLiteral("Склад"));

        const QString picture = outside.filePath("floor.bmp");
        writeFile(picture, bitmapFile());
        TPlan *plan = TPlan::Create(QStringLiteral("Первый этаж"), picture, QStringLiteral("описание"));
        // Controller 2, bus unit 1, the third of its three detectors. After reopening, the first
        // test looks for the plan object on the node in this same position.
        TAddrNode *detector = childOf(childOf(network.Items(1), 0), 2);
        plan->Add(new TPlanObject(detector, QPoint(5, 6)));
        plans.Add(plan);

        // Texts are kept across Close and New, while the sound name is dropped along with its
        // project; the tests below check both.
        messages.Fire->Text = QStringLiteral("Пожар в здании");
        messages.ConnRest->Text = QStringLiteral("Связь есть");
        const QString sound = outside.filePath("alarm.wav");
        writeFile(sound, "RIFF....WAVE");
        // The sound file lies outside the working folder. Once saved, project.ini names it under
        // [Sounds] by the value SoundFile then holds, and Close clears that value.
        ASSERT_TRUE(messages.Fire->SetSoundFile(sound));
    }

    // Every node in tree order: level, class, name, address, file name.
    QStringList describeNetwork() const
    {
        // Depth-first, each parent before its children, with the network name as the first line.
        // Each line ends with the node folder and file name, which lets
        // ProjectLackingFiles_OpensWithTheRest_AndNamesWhatIsMissing drop lines by file suffix.
        QStringList lines{network.Name()};
        std::function<void(TAddrNodeContainer *)> walk = [&](TAddrNodeContainer *nodes) {
            for (int i = 0; i < nodes->Count(); ++i) {
                TAddrNode *node = nodes->Items(i);
                lines << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(node->Level())
                             .arg(node->ClassName(), node->Name())
                             .arg(node->Address())
                             .arg(node->GetNodeDir() + Paths::fileNamePart(node->FileName()));
                if (auto *parent = dynamic_cast<TParentAddrNode *>(node))
                    walk(parent->Children());
            }
        };
        // walk takes a non-const container, hence the const_cast; nothing is changed through it.
        walk(const_cast<TNetwork *>(&network));
        return lines;
    }

    // Tests append file names directly to this, as in working() + "project.ini".
    QString working() const { return Paths::workingFolder(); }
    QString structureFile(int controller) const
    {
        // GetNodeDir gives the stored form ending in a backslash (checked in the first test), and
        // joinStoredPath places it under the working folder. controller is an index into network,
        // 0 for the first.
        return Paths::joinStoredPath(working(), network.Items(controller)->GetNodeDir()) + "structure.ini";
    }

    // Project files and source files live in outside, apart from both the program folder and the
    // working folder, so tests can check that an open writes nothing there.
    QTemporaryDir exe;
    QTemporaryDir outside;
    TNetwork network;
    TNodesClasses classes;
    std::unique_ptr<TResLib> resLib;
    TPlansList plans;
    TMessagesList messages;
    RecordingProgress progress;
    ScriptedPrompt prompt;
    CallbackPump pump;
    RecordingDialogs dialogs;
    std::unique_ptr<TProject> project;
};

} // namespace

// Round trip: New, build, save with a password, Close, then Open with one wrong answer before the
// right one. Everything that was saved, down to the bytes of project.ini, must come back.
TEST_F(TProjectTest, SaveWithPassword_CloseAndOpen_GivesTheSameProject)
{
    project->New();
    ASSERT_TRUE(project->IsOpen());
    buildProject();
    const QString file = outside.filePath("Склад.prj");
    project->SetPassword(kPassword);
    project->Save(file);
    EXPECT_EQ(project->FileName(), file);

    const QStringList tree = describeNetwork();
    const QByteArray contents = readFile(working() + "project.ini");
    const QByteArray structure1 = readFile(structureFile(0));
    const QByteArray structure2 = readFile(structureFile(1));
    const QString soundFile = messages.Fire->SoundFile;
    const QString dir1 = network.Items(0)->GetNodeDir(), dir2 = network.Items(1)->GetNodeDir();
    const QString planFile = plans.Items(0)->PlanFile;
    // project.ini is compared byte for byte: Windows-1251, CRLF lines, a blank line after each
    // section, every message key listed even when empty, and controller keys holding the node
    // folders.
    EXPECT_EQ(contents, Cp1251Codec::encode(
        "[Network]\r\nName=Склад\r\nController_1=" + dir1 + "\r\nController_2=" + dir2 + "\r\n\r\n"
        "[Plans]\r\nPlan_1=" + planFile + "\r\n\r\n"
        "[Messages]\r\nFire=Пожар в здании\r\nAttention=\r\nFailure=\r\nLoss=\r\nConnLoss=\r\nConnRest=Связь есть\r\n\r\n"
        "[Sounds]\r\nFire=" + soundFile + "\r\nAttention=\r\nFailure=\r\nLoss=\r\nConnLoss=\r\nConnRest=\r\n\r\n"));
    // Node folders are stored Windows-style: named System_ followed by more characters, with a
    // trailing backslash.
    EXPECT_TRUE(dir1.startsWith("System_") && dir1.endsWith('\\'));

    // Close removes the working folder and empties network and plans, but message texts stay in
    // memory.
    project->Close();
    EXPECT_FALSE(project->IsOpen());
    EXPECT_FALSE(QFileInfo::exists(working()));
    EXPECT_EQ(network.Count(), 0);
    EXPECT_EQ(plans.Count(), 0);
    EXPECT_TRUE(messages.Fire->SoundFile.isEmpty()); // its file went with the working folder
    EXPECT_EQ(messages.Fire->Text, QStringLiteral("Пожар в здании"));
    // Cleared so that the text found after reopening can only have come from the file.
    messages.Fire->Text.clear();

    // The wrong answer must cost one error box and a second prompt, not end the open.
    prompt.answers = {QStringLiteral("неверный"), kPassword};
    dialogs->shown.clear();
    ASSERT_TRUE(project->Open(file));
    ASSERT_TRUE(project->IsOpen());

    EXPECT_EQ(prompt.asked, 2);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Невозможно открыть проект: неправильный пароль"));
    EXPECT_EQ(describeNetwork(), tree);
    EXPECT_TRUE(project->unreadFiles().isEmpty());
    EXPECT_EQ(readFile(working() + "project.ini"), contents);
    EXPECT_EQ(readFile(structureFile(0)), structure1);
    EXPECT_EQ(readFile(structureFile(1)), structure2);
    ASSERT_EQ(plans.Count(), 1);
    ASSERT_EQ(plans.Items(0)->Count(), 1);
    EXPECT_EQ(plans.Items(0)->Items(0)->Node, childOf(childOf(network.Items(1), 0), 2));
    EXPECT_EQ(messages.Fire->Text, QStringLiteral("Пожар в здании"));
    EXPECT_EQ(messages.Fire->SoundFile, soundFile);
    EXPECT_EQ(project->FileName(), file);
    // New, Save and the two stages of Open each begin one inner progress; Close begins none. ends
    // == 4 shows every stage that began was ended.
    EXPECT_EQ(startedOperations(progress), (std::vector<std::optional<InnerOperation>>{
        InnerOperation::CreateProject, InnerOperation::SaveProject, InnerOperation::OpenProject,
        InnerOperation::LoadProject}));
    EXPECT_EQ(progress.ends, 4);
}

// The password typed at open stays with the project: saving to a new file asks nothing more.
// Info-ZIP must refuse a wrong password and accept the Windows-1251 bytes of the right one.
TEST_F(TProjectTest, OpenedProtectedProject_IsSavedWithTheSamePassword_AndInfoZipReadsIt)
{
    project->New();
    buildProject();
    const QString file = outside.filePath("first.zip");
    project->SetPassword(kPassword);
    project->Save(file);
    project->Close();
    prompt.answers = {kPassword};
    ASSERT_TRUE(project->Open(file));

    const QString second = outside.filePath("second.zip");
    project->Save(second);
    EXPECT_EQ(prompt.asked, 1);

    const std::string password = Cp1251Codec::encode(kPassword).toStdString();
    const QString unpacked = outside.filePath("unpacked");
    EXPECT_NE(runTool(outside.path(), {"unzip", "-q", "-P", "wrong", "-d", unpacked.toStdString(), second.toStdString()}), 0);
    // A refused unzip may have left some output behind; removing it keeps such leftovers out of
    // the comparison below.
    QDir(unpacked).removeRecursively();
    ASSERT_EQ(runTool(outside.path(), {"unzip", "-q", "-P", password, "-d", unpacked.toStdString(), second.toStdString()}), 0);
    // The unpacked tree must match the working folder entry for entry.
    EXPECT_EQ(treeContents(unpacked), treeContents(working()));
}

// Project files are plain zip archives that users unpack and pack again with other
// tools. Whatever Info-ZIP's unzip reads opens as the same project: archives with
// data descriptors, also beside a local header that keeps only the compressed size,
// bytes after the end record, no folder entries, stored entries, a password in
// Windows-1251, names with "\".
TEST_F(TProjectTest, ProjectPackedAgainByOtherZipWriters_Opens)
{
    project->New();
    buildProject();
    const QString own = outside.filePath("own.zip");
    project->Save(own);
    const QStringList tree = describeNetwork();
    project->Close();
    const QString copy = outside.filePath("copy");
    ASSERT_EQ(runTool(outside.path(), {"unzip", "-q", "-d", copy.toStdString(), own.toStdString()}), 0);
    // Folder entries (names ending in "/") are dropped from both sides, because some rows pack
    // without them and only the files must match.
    const auto files = [](const QString &folder) {
        auto contents = treeContents(folder);
        std::erase_if(contents, [](const auto &entry) { return entry.first.endsWith(u'/'); });
        return contents;
    };
    const auto copied = files(copy);
    ASSERT_FALSE(copied.empty());

    const QString file = outside.filePath("packed.zip");
    const std::string password = Cp1251Codec::encode(kPassword).toStdString();
    // Runs zip inside copy with "." as the input, so stored names are relative to the project
    // root. options is captured by value; file and copy are captured by reference and outlive the
    // rows.
    const auto infoZip = [&](std::vector<std::string> options) {
        return [&, options] {
            std::vector<std::string> command{"zip", "-q", "-r"};
            command.insert(command.end(), options.begin(), options.end());
            command.insert(command.end(), {file.toStdString(), "."});
            ASSERT_EQ(runTool(copy, command), 0);
        };
    };
    // As a pipe gets it: the sizes are not known when the local header is written.
    const auto streamed = [&](std::vector<std::string> options) {
        return [&, options] {
            // sh -c takes the path as $0 and the options as $@. zip writes the archive to standard
            // output ("-"), and the shell redirects it into the file.
            std::vector<std::string> command{"sh", "-c", "zip -q -r \"$@\" - . > \"$0\"", file.toStdString()};
            command.insert(command.end(), options.begin(), options.end());
            ASSERT_EQ(runTool(copy, command), 0);
        };
    };
    // Packs exactly the copied files, with no folder entries, in the layout the row passes,
    // replacing each "/" in a name with separator.
    const auto byteWriter = [&](ZipLayout layout, char separator) {
        return [&, layout, separator] {
            ZipByteWriter writer(layout);
            for (const auto &[name, content] : copied) {
                std::string stored = name.toStdString();
                std::replace(stored.begin(), stored.end(), '/', separator);
                writer.add({stored, content});
            }
            writeFile(file, writer.bytes());
        };
    };
    // encrypted says whether Open must ask for the password exactly once; for the other rows it
    // must not ask at all.
    struct Row { const char *name; std::function<void()> pack; bool encrypted; };
    // The first row copies the file saved here as it is. The infoZip rows pack the unpacked copy
    // with Info-ZIP options, the streamed rows pack it through a pipe, and the byteWriter rows
    // write it byte by byte.
    const Row rows[] = {
        {"saved here", [&] { QFile::copy(own, file); }, false},
        {"zip -r", infoZip({}), false},
        {"zip -r -D, no folder entries", infoZip({"-D"}), false},
        {"zip -r -0, stored", infoZip({"-0"}), false},
        {"zip -r -P, password in Windows-1251", infoZip({"-P", password}), true},
        {"zip -r -fd, data descriptors", infoZip({"-fd"}), false},
        {"zip -r to a pipe", streamed({}), false},
        {"zip -r -P to a pipe", streamed({"-P", password}), true},
        {"data descriptors, compressed size in the local header", byteWriter({true, {}}, '/'), false},
        {"the same with 100 zero bytes after the end", byteWriter({true, QByteArray(100, '\0')}, '/'), false},
        {"names with \\", byteWriter({}, '\\'), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(file);
        row.pack();
        // Only archives that Info-ZIP's test mode accepts are expected to open; a failure here
        // points at the packing, not the project.
        ASSERT_EQ(runTool(outside.path(), {"unzip", "-tq", "-P", password, file.toStdString()}), 0) << "Info-ZIP reads it";
        dialogs->shown.clear();
        prompt.asked = 0;
        // One correct answer is queued even for unencrypted rows, where asked must stay 0.
        prompt.answers = {kPassword};

        const bool opened = project->Open(file);

        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only when a box was shown.
        EXPECT_TRUE(dialogs->shown.empty()) << dialogs->shown.front().text.toStdString();
        EXPECT_TRUE(opened && project->IsOpen());
        EXPECT_EQ(prompt.asked, row.encrypted ? 1 : 0);
        EXPECT_EQ(describeNetwork(), tree);
        // The unpacked files must equal the copied ones, compared without folder entries.
        EXPECT_EQ(files(working()), copied);
        // Closed between rows, so each open starts with no project.
        project->Close();
    }
}

TEST_F(TProjectTest, CancelledPassword_LeavesNoProject)
{
    project->New();
    buildProject();
    const QString file = outside.filePath("p.zip");
    project->SetPassword(kPassword);
    project->Save(file);
    project->Close();

    // One wrong answer; after it, the empty queue answers nullopt, which is the cancel.
    prompt.answers = {QStringLiteral("неверный")}; // then cancel
    // A cancelled password is not reported as a failure: Open returns true, Aborted() is set and
    // no project is open.
    EXPECT_TRUE(project->Open(file));

    EXPECT_FALSE(project->IsOpen());
    EXPECT_TRUE(project->Aborted());
    EXPECT_EQ(prompt.asked, 2);
    EXPECT_FALSE(QFileInfo::exists(working()));
    EXPECT_EQ(network.Count(), 0);
    EXPECT_EQ(plans.Count(), 0);
    // Every inner progress that began, including the open's, was ended.
    EXPECT_EQ(progress.stages.size(), size_t(progress.ends));
}

// A damaged or hostile project file fails as a whole: nothing half-loaded, no file
// name taken over (a later save would overwrite the file with the partial project),
// nothing written outside the working folder.
TEST_F(TProjectTest, BrokenProjectFiles_FailAndCloseEverything)
{
    project->New();
    buildProject();
    const QString good = outside.filePath("good.zip");
    project->Save(good);
    project->Close();
    const QByteArray goodBytes = readFile(good);

    const QString file = outside.filePath("broken.zip");
    struct Row { const char *name; std::function<void()> arrange; };
    // Each row writes a different broken archive to the same path, file. The traversal row's
    // second entry name climbs two levels above wherever it is unpacked. The link row's single
    // entry has mode 0120777, which carries the POSIX symbolic-link type bits, with the outside
    // folder's path as its content.
    const Row rows[] = {
        {"truncated", [&] { writeFile(file, goodBytes.left(goodBytes.size() * 2 / 3)); }},
        {"damaged entry", [&] {
             // The last bytes of one entry's deflated data, just before the next header.
             QByteArray bytes = goodBytes;
             // The search for a local header signature starts a third of the way into the file,
             // and the next "PK" after it is taken as the following header. The byte two before
             // that is XORed with 0x55, which always changes it.
             const int at = int(bytes.indexOf("PK\x03\x04", bytes.size() / 3));
             const int next = int(bytes.indexOf("PK", at + 4));
             bytes[next - 2] = char(bytes[next - 2] ^ 0x55);
             writeFile(file, bytes);
         }},
        {"traversal", [&] { makeArchive(file, {{"project.ini", "[Network]\r\n"}, {"../../evil", "x"}}); }},
        {"link", [&] { makeArchive(file, {{"Templates", outside.path().toUtf8(), false, 0120777}}); }},
        {"no project.ini", [&] {
             // The good project is unpacked, stripped of project.ini and packed again. The old
             // broken.zip is removed first because zip -r would otherwise add to the existing
             // archive.
             const QString copy = outside.filePath("copy");
             ASSERT_EQ(runTool(outside.path(), {"unzip", "-q", "-d", copy.toStdString(), good.toStdString()}), 0);
             QFile::remove(copy + "/project.ini");
             QFile::remove(file);
             ASSERT_EQ(runTool(copy, {"zip", "-q", "-r", file.toStdString(), "."}), 0);
             QDir(copy).removeRecursively();
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        // Snapshots are taken after arrange, so the broken file itself is in them. The checks
        // below then show the open changed nothing in outside or in the program folder.
        const auto outsideBefore = treeContents(outside.path());
        const auto exeBefore = QDir(exe.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        dialogs->shown.clear();

        EXPECT_FALSE(project->Open(file));

        EXPECT_FALSE(project->IsOpen());
        EXPECT_EQ(network.Count(), 0);
        EXPECT_EQ(plans.Count(), 0);
        // The failed file's name is not taken over, so a later save cannot overwrite that file.
        EXPECT_NE(project->FileName(), file);
        EXPECT_FALSE(QFileInfo::exists(working()));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        // Exactly one box, with the common prefix followed by the reason.
        EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Невозможно открыть проект: ")));
        EXPECT_EQ(treeContents(outside.path()), outsideBefore);
        EXPECT_EQ(QDir(exe.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), exeBefore);
        EXPECT_EQ(progress.stages.size(), size_t(progress.ends));
    }
}

// An unreadable project.ini was read as an empty one: the project opened empty, and the
// next save wrote that empty project over the user's file.
TEST_F(TProjectTest, UnreadableProjectIni_LoadFails)
{
    project->New();
    buildProject();
    project->Save(outside.filePath("p.zip"));
    UnreadableFiles::makeUnreadable(working() + "project.ini", exe.path());
    // When active() is false, this thread still reads files of mode 000, as the skip message says.
    // The test is skipped rather than passing for the wrong reason.
    UnreadableFiles unprivileged;
    if (!unprivileged.active())
        GTEST_SKIP() << "this thread reads files of mode 000 (root without the right to change identity)";

    // Load is called directly on the saved working folder, and it must fail instead of reading the
    // unreadable file as empty.
    EXPECT_FALSE(project->Load(100));

    EXPECT_FALSE(project->IsOpen());
    // The error must start with the read-error text followed by the full path of the file.
    EXPECT_TRUE(project->lastError().startsWith(QStringLiteral("Ошибка чтения файла ") + working() + "project.ini"))
        << project->lastError().toStdString();
}

// The password typed for a project that then failed to load must not stay with the
// new project that follows.
TEST_F(TProjectTest, FailedLoad_ForgetsTheTypedPassword)
{
    // The archive is encrypted with "чужой" and holds no project.ini, so the right password is
    // accepted and the load then fails.
    makeArchive(outside.filePath("stranger.zip"), {{"Templates/readme.txt", "no table of contents"}},
                Cp1251Codec::encode(QStringLiteral("чужой")).toStdString());
    prompt.answers = {QStringLiteral("чужой")};
    EXPECT_FALSE(project->Open(outside.filePath("stranger.zip")));

    project->New();
    // mine.zip must unpack with no password given, which shows that New started without the
    // password typed before.
    project->Save(outside.filePath("mine.zip"));
    EXPECT_EQ(runTool(outside.path(), {"unzip", "-q", "-d", outside.filePath("mine").toStdString(),
                                       outside.filePath("mine.zip").toStdString()}), 0);
}

TEST_F(TProjectTest, FailedSave_LeavesThePreviousFileUnchanged)
{
    project->New();
    buildProject();
    const QString file = outside.filePath("p.zip");
    project->Save(file);
    const QByteArray before = readFile(file);
    project->Close();
    // The file was saved without a password, so no answer is needed.
    prompt.answers = {};
    ASSERT_TRUE(project->Open(file));
    // A change, so the file's bytes would differ had the save gone through.
    network.Items(0)->SetName(QStringLiteral("Изменён"));

    // A file of the working folder vanishes while the archive is being written;
    // project.ini is packed last.
    const QString victim = working() + "project.ini";
    const QStringList filesBefore = QDir(outside.path()).entryList(QDir::Files | QDir::Hidden);
    // project.ini is removed once the save has begun its inner progress and reported a position
    // above zero, so the loss comes mid-save rather than before it.
    pump.onEvents = [&] {
        if (startedOperations(progress).back() == InnerOperation::SaveProject && !progress.positions.empty()
            && progress.positions.back() > 0)
            QFile::remove(victim);
    };
    // Positions recorded during the open are dropped so they cannot trigger the removal early.
    progress.positions.clear();
    // The failed save throws SystemError, leaves the file's bytes as they were, adds no file
    // beside it and keeps the project's file name.
    EXPECT_THROW(project->Save(file), SystemError);

    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    EXPECT_EQ(project->FileName(), file);
    EXPECT_EQ(progress.stages.size(), size_t(progress.ends));
}

// An entry nested deeper than one path reaches was unpacked folder by folder: then the
// working folder could not be deleted, the next New started on the left-over and every
// later save failed.
TEST_F(TProjectTest, EntryDeeperThanAPathReaches_IsRefused_AndTheNextProjectWorks)
{
    project->New();
    buildProject();
    const QString good = outside.filePath("good.zip");
    project->Save(good);
    project->Close();
    const QString copy = outside.filePath("copy");
    ASSERT_EQ(runTool(outside.path(), {"unzip", "-q", "-d", copy.toStdString(), good.toStdString()}), 0);
    std::vector<RawEntry> entries;
    for (const auto &[name, content] : treeContents(copy))
        if (!name.endsWith(u'/'))
            entries.push_back({name.toStdString(), content});
    // The archive is the good project plus one entry under Plans nested deeper than a path can
    // reach.
    entries.push_back({"Plans/" + pathBeyondTheLimit(), "x"});
    const QString file = outside.filePath("deep.zip");
    makeArchive(file, entries);

    EXPECT_FALSE(project->Open(file));

    EXPECT_FALSE(QFileInfo::exists(working()));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The box names the reason.
    EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("слишком длинный путь"))) << dialogs->shown[0].text.toStdString();
    // The next project must start on a fresh working folder: a save succeeds, and Close removes
    // the folder.
    project->New();
    buildProject();
    EXPECT_NO_THROW(project->Save(outside.filePath("next.zip")));
    project->Close();
    EXPECT_FALSE(QFileInfo::exists(working()));
}

// A project file of a few megabytes that inflates to gigabytes was unpacked to the
// end, filling the disk. It is refused with the reason, and the working folder never
// passes the bound or eats into the disk's reserve meanwhile; a project that fits
// opens under the same limits.
TEST_F(TProjectTest, ProjectUnpackingPastTheOpenLimits_IsRefusedWithoutPassingThem)
{
    project->New();
    buildProject();
    const QString fits = outside.filePath("fits.orp");
    project->Save(fits);
    project->Close();
    const QString bomb = outside.filePath("bomb.orp");
    // One entry of 64 MiB of zeros, packed into a small archive.
    makeZerosArchive(bomb, "Plans/bomb.bin", 64 * kMiB);
    const QString text = QStringLiteral("Невозможно открыть проект: Plans/bomb.bin: ");
    struct Row
    {
        const char *name;
        quint64 bound;
        quint64 freeAtStart;
        QString file;
        QString refusal; ///< empty: the file opens
        quint64 writtenAtMost;
    };
    // Row 1 has a 4 MiB bound and 100 GiB free, so it is refused by bytes written and at most 4
    // MiB may appear. Row 2 has the default bound and 16 MiB free; it is refused by the 4 MB
    // reserve named in the message, so at most 16 - 4 = 12 MiB may appear. Row 3 is the saved
    // project, which opens within those 16 MiB.
    const Row rows[] = {
        {"bytes written", 4 * kMiB, 100 * kGiB, bomb, text + QStringLiteral("распакованный архив занял бы больше 4 МБ"),
         4 * kMiB},
        {"free space left on 16 MiB", UnpackLimits().maxWrittenBytes, 16 * kMiB, bomb,
         text + QStringLiteral("на диске осталось бы меньше 4 МБ свободного места"), 12 * kMiB},
        {"a project that fits, on 16 MiB", UnpackLimits().maxWrittenBytes, 16 * kMiB, fits, {}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        dialogs->shown.clear();
        // FakeDisk reports free space for the working folder starting from freeAtStart. Its
        // figures go to the project's open limits together with the bound and the default reserve.
        FakeDisk disk(working(), row.freeAtStart);
        project->setOpenLimits({row.bound, UnpackLimits().maxReserveBytes, disk.figures()});
        quint64 largest = 0;
        // The working folder is measured at every pump call, so largest is the peak seen at those
        // points.
        pump.onEvents = [&] { largest = std::max(largest, bytesBelow(working())); };

        const bool opened = project->Open(row.file);

        // When a row is refused, Open returns false, no project is open and the working folder is
        // gone. When the project fits, all three are the other way round.
        EXPECT_EQ(opened, row.refusal.isEmpty());
        EXPECT_EQ(project->IsOpen(), row.refusal.isEmpty());
        EXPECT_EQ(QFileInfo::exists(working()), row.refusal.isEmpty());
        EXPECT_EQ(progress.stages.size(), size_t(progress.ends));
        if (row.refusal.isEmpty()) {
            EXPECT_TRUE(dialogs->shown.empty());
            continue;
        }
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, row.refusal);
        // The peak measured while unpacking never passed the row's limit.
        EXPECT_LE(largest, row.writtenAtMost);
    }
}

// A request to end the program while a large project file is unpacked stops the
// open at once, without a box, and what was unpacked is removed. A new project is
// not stopped by it: the program goes on to end as usual.
TEST_F(TProjectTest, StopRequestWhileUnpacking_EndsTheOpenWithNoProject)
{
    const QString file = outside.filePath("large.orp");
    makeZerosArchive(file, "Plans/large.bin", 64 * kMiB);
    quint64 largest = 0;
    pump.onEvents = [&] { largest = std::max(largest, bytesBelow(working())); };
    // The stop request answers true once the measured working folder has reached 4 MiB. Because
    // largest never shrinks, it keeps answering true from then on.
    project->setStopRequest([&] { return largest >= 4 * kMiB; });

    // A stop is not a failure: Open returns true, with no box, no project and no working folder
    // left.
    EXPECT_TRUE(project->Open(file));

    EXPECT_FALSE(project->IsOpen());
    EXPECT_FALSE(QFileInfo::exists(working()));
    EXPECT_TRUE(dialogs->shown.empty());
    // A peak below 8 MiB shows the open ended soon after the request instead of unpacking all 64
    // MiB.
    EXPECT_LT(largest, 8 * kMiB) << "the open went on after the request";
    EXPECT_EQ(progress.stages.size(), size_t(progress.ends));

    // New runs while the request still answers true and must not be stopped by it.
    project->New();
    EXPECT_TRUE(project->IsOpen());
}

// Every save killed half-way left a partial archive beside the project file for good.
TEST_F(TProjectTest, OpenRemovesWhatSavesKilledHalfWayLeftBesideTheFile)
{
    project->New();
    buildProject();
    const QString file = outside.filePath("p.zip");
    project->Save(file);
    const auto outsideBefore = QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only positions reported during the save are passed to report, so the kill falls inside Save.
    // The next assert demands that more entries than before now sit beside the file.
    ASSERT_TRUE(killedHalfWay(30, [&](const std::function<void(int)> &report) {
        progress.onPosition = [&](int position) {
            if (startedOperations(progress).back() == InnerOperation::SaveProject)
                report(position);
        };
        project->Save(file);
    }));
    ASSERT_GT(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              outsideBefore.size());
    project->Close();

    // Open removes what the killed save left beside the file, returning outside to its earlier
    // listing.
    ASSERT_TRUE(project->Open(file));

    EXPECT_TRUE(project->IsOpen());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), outsideBefore);
}

TEST_F(TProjectTest, ProjectFileInsideTheWorkingFolder_IsRefused)
{
    project->New();
    const QString inside = working() + "Plans/p.zip";
    // Saving into the working folder throws and writes nothing there.
    EXPECT_THROW(project->Save(inside), SystemError);
    EXPECT_FALSE(QFileInfo::exists(inside));

    project->Save(outside.filePath("p.zip"));
    // A valid project copied into the working folder is still refused.
    QFile::copy(outside.filePath("p.zip"), inside);
    EXPECT_FALSE(project->Open(inside));
    EXPECT_FALSE(project->IsOpen());
}

// temp.zip beside the program is an ordinary name to the user: opening or saving a
// project under it must work and must not delete it.
TEST_F(TProjectTest, ProjectNamedTempZipBesideTheProgram_OpensAndSaves)
{
    project->New();
    buildProject();
    // temp.zip beside the program is saved, reopened and saved again; the file must still exist
    // afterwards.
    const QString file = exe.filePath("temp.zip");
    project->Save(file);
    project->Close();
    ASSERT_TRUE(project->Open(file));
    EXPECT_TRUE(project->IsOpen());
    EXPECT_EQ(network.Count(), 2);
    project->Save(file);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(TProjectTest, NewWithoutUsableTemplates_FailsWithNoProjectOpen)
{
    struct Row { const char *name; std::function<void()> arrange; const char *message; };
    // Rows run in order on the same program folder. First the archive is removed, then it is
    // replaced by one lacking templates.ini, then by one lacking the pictures. Each message is a
    // piece the error text must contain.
    const Row rows[] = {
        {"no template archive", [&] { QFile::remove(exe.filePath("templates.zip")); }, "Невозможно создать проект"},
        {"no catalogue", [&] { makeArchive(exe.filePath("templates.zip"), {{"Templates/LargeIcons.icl", iconFile()}}); },
         "шаблоны"},
        {"no pictures", [&] {
             makeArchive(exe.filePath("templates.zip"), {{"Templates/templates.ini", "[Controllers]\r\n"}});
         }, "изображений"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        // New must throw SystemError; if it returns normally, the row fails.
        try {
            project->New();
            ADD_FAILURE() << "New succeeded";
        } catch (const SystemError &error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(row.message))) << error.text().toStdString();
        }
        EXPECT_FALSE(project->IsOpen());
        // A failed New leaves no project and no working folder, and ends every progress it began.
        EXPECT_FALSE(QFileInfo::exists(working()));
        EXPECT_EQ(progress.stages.size(), size_t(progress.ends));
    }
}

// Sound names used to outlive their project: the next project was saved naming a sound
// file it does not hold.
TEST_F(TProjectTest, NewProject_KeepsMessageTextsButNotSoundNames)
{
    project->New();
    buildProject();
    // A second New without Close: the text stays, the sound name goes, and the next save writes
    // Fire empty under [Sounds].
    project->New();
    EXPECT_EQ(messages.Fire->Text, QStringLiteral("Пожар в здании"));
    EXPECT_TRUE(messages.Fire->SoundFile.isEmpty());
    project->Save(outside.filePath("second.zip"));
    EXPECT_TRUE(readFile(working() + "project.ini").contains("[Sounds]\r\nFire=\r\n"));
}

TEST_F(TProjectTest, NewAfterClose_StartsWithoutFileName)
{
    project->New();
    project->Save(outside.filePath("p.zip"));
    project->Close();
    // After Close, New starts without the previous file name, on a working folder holding the
    // template catalogue and the Plans and Sounds folders.
    project->New();
    EXPECT_TRUE(project->FileName().isEmpty());
    EXPECT_TRUE(Paths::fileExists(working() + "Templates/templates.ini"));
    EXPECT_TRUE(Paths::directoryExists(working() + "Plans"));
    EXPECT_TRUE(Paths::directoryExists(working() + "Sounds"));
}

// What a run that ended without closing its project left behind is loaded again as it is.
TEST_F(TProjectTest, LeftOverWorkingFolder_LoadsWithoutFileName)
{
    project->New();
    buildProject();
    project->Save(outside.filePath("p.zip"));
    const QStringList tree = describeNetwork();
    const QString kept = outside.filePath("kept");
    // The working folder is copied while the project is open, because Close deletes it; cp -a
    // keeps its contents as they are.
    ASSERT_EQ(runTool(outside.path(), {"cp", "-a", working().toStdString(), kept.toStdString()}), 0);
    project->Close();
    // The next run of the program finds the folder.
    project = std::make_unique<TProject>(network, classes, *resLib, plans, messages);
    project->setInnerProgress(&progress);
    // The copy is put back where the working folder was. The replacement project has only the
    // progress set, no prompt or pump.
    ASSERT_EQ(runTool(outside.path(), {"cp", "-a", kept.toStdString(), working().toStdString()}), 0);

    // Load reads the folder as it stands, with no project file involved, so no file name is set.
    ASSERT_TRUE(project->Load(100));

    EXPECT_TRUE(project->IsOpen());
    EXPECT_EQ(describeNetwork(), tree);
    EXPECT_EQ(plans.Count(), 1);
    EXPECT_TRUE(project->FileName().isEmpty());

    project->Close();
    ASSERT_EQ(runTool(outside.path(), {"cp", "-a", kept.toStdString(), working().toStdString()}), 0);
    // A file in Templates that is not a bitmap makes the same folder fail to load, leaving no
    // project and a non-empty error text.
    writeFile(working() + "Templates/broken.bmp", "no bitmap");
    EXPECT_FALSE(project->Load(100));
    EXPECT_FALSE(project->IsOpen());
    EXPECT_EQ(network.Count(), 0);
    EXPECT_FALSE(project->lastError().isEmpty());
}

// A project whose structure named a node file that the archive lacked opened without
// that node and its devices, and without a word; a save then wrote the smaller network
// over the file. The project still opens with what loaded, and says what did not.
TEST_F(TProjectTest, ProjectLackingFiles_OpensWithTheRest_AndNamesWhatIsMissing)
{
    project->New();
    buildProject();
    project->Save(outside.filePath("whole.zip"));
    // The first bus unit of controller 2. lost holds its file name followed by those of its
    // detectors.
    TAddrNode *bus = childOf(network.Items(1), 0);
    const QString dir = bus->GetNodeDir();
    const QString busFile = Paths::fileNamePart(bus->FileName());
    const QString planFile = plans.Items(0)->PlanFile;
    QStringList lost{busFile};
    for (TAddrNode *detector : *static_cast<TParentAddrNode *>(bus)->Children())
        lost << Paths::fileNamePart(detector->FileName());
    // The expected tree keeps every line except those ending in the bus folder plus a lost file
    // name.
    QStringList tree;
    for (const QString &line : describeNetwork())
        if (std::none_of(lost.begin(), lost.end(), [&](const QString &file) { return line.endsWith(dir + file); }))
            tree << line;
    const QString copy = outside.filePath("copy");
    ASSERT_EQ(runTool(outside.path(), {"cp", "-a", working().toStdString(), copy.toStdString()}), 0);
    project->Close();
    // The bus unit's file and the plan's file are removed from the copy, and the copy is then
    // packed as a project.
    ASSERT_TRUE(QFile::remove(Paths::joinStoredPath(copy, dir) + busFile));
    ASSERT_TRUE(QFile::remove(copy + "/Plans/" + planFile));
    const QString damaged = outside.filePath("damaged.zip");
    ASSERT_TRUE(ZipWriter().packFolder(copy, damaged).ok());
    dialogs->shown.clear();

    // Missing node files do not fail the open: the file name is taken and the rest loads.
    ASSERT_TRUE(project->Open(damaged));

    EXPECT_TRUE(project->IsOpen());
    EXPECT_EQ(project->FileName(), damaged);
    EXPECT_EQ(describeNetwork(), tree) << "the first controller whole, the second with its other bus unit";
    ASSERT_EQ(plans.Count(), 1) << "a plan without its file stays, empty";
    EXPECT_EQ(plans.Items(0)->Count(), 0);
    using SaveEffect = PartialLoadReport::SaveEffect;
    // Expected report, in order: the bus file as missing; each of its detectors as unread because
    // its parent is missing, all left out of a save; then the plan file, stored with a backslash,
    // which a save writes empty.
    std::vector<PartialLoadReport::Entry> expected{{dir + busFile, UnreadReason::kMissing, SaveEffect::NodeLeftOut}};
    for (const QString &file : lost.mid(1))
        expected.push_back({dir + file, UnreadReason::kParentMissing, SaveEffect::NodeLeftOut});
    expected.push_back({"Plans\\" + planFile, UnreadReason::kMissing, SaveEffect::PlanWrittenEmpty});
    EXPECT_EQ(project->unreadFiles().entries(), expected);
    EXPECT_TRUE(dialogs->shown.empty()) << "the designer tells the user, once the project shows";

    // A save does what the warning says: the nodes are gone, the plan is written empty.
    project->Save(outside.filePath("saved.zip"));
    project->Close();
    // Close empties the report. Reopening the saved file then reports nothing unread and gives the
    // same smaller tree.
    EXPECT_TRUE(project->unreadFiles().isEmpty());
    ASSERT_TRUE(project->Open(outside.filePath("saved.zip")));
    EXPECT_TRUE(project->unreadFiles().isEmpty());
    EXPECT_EQ(describeNetwork(), tree);
    ASSERT_EQ(plans.Count(), 1);
    EXPECT_EQ(plans.Items(0)->Count(), 0);
    project->Close();
}
