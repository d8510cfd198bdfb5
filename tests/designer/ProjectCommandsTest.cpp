// The project commands with the shipped template set: the save question, the save
// dialog, opening good and broken files, saving that fails, and the first project of
// a run with a working folder left behind.
#include "DesignerFolder.h"

#include "designer/DesignerModel.h"
#include "designer/DesignerTexts.h"
#include "designer/ProjectCommands.h"
#include "designer/ProjectWindows.h"
#include "model/TController.h"
#include "model/TNetwork.h"
#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"
#include "model/TNodeTypeData.h"
#include "model/TParentAddrNode.h"
#include "model/TProject.h"
#include "platform/zip/ZipExtractor.h"
#include "platform/zip/ZipWriter.h"
#include "support/QtPrinters.h"
#include "support/StoredAddressCases.h"
#include "support/ZipTestTools.h"

#include <QDir>
#include <QFile>

namespace {

using Answer = DialogService::Answer;
// The main window's caption with no project file. A project with a file shows the file name and "
// : " before it.
const QString kTitle = DesignerTexts::kTitle;

// Stands in for the main windows. It keeps the caption last set and counts opens and closes;
// refuseClose makes every close report a refusal, and a refused close is still counted.
struct RecordingWindows : ProjectWindows
{
    QString shownCaption = kTitle;
    int opened = 0;
    int closed = 0;
    bool refuseClose = false;

    QString caption() const override { return shownCaption; }
    void setCaption(const QString &caption) override { shownCaption = caption; }
    void openProjectWindows() override { ++opened; }
    bool closeProjectWindows() override
    {
        ++closed;
        return !refuseClose;
    }
};

class ProjectCommandsTest : public DesignerFolder
{
protected:
    // Each test starts with one run already begun. TearDown ends that run before the folder
    // fixture tears down.
    void SetUp() override
    {
        DesignerFolder::SetUp();
        startRun();
    }
    void TearDown() override
    {
        endRun();
        DesignerFolder::TearDown();
    }

    // One run of the designer: its model and the commands over it.
    void startRun()
    {
        m_model = std::make_unique<DesignerModel>();
        // The commands work on the model's project and network and on m_windows. m_windows lives
        // for the whole test, so its counts add up across runs.
        m_commands = std::make_unique<ProjectCommands>(m_model->Project(), m_model->Network(), m_windows);
    }
    void endRun()
    {
        // The commands go before the model whose project and network they refer to.
        m_commands.reset();
        m_model.reset();
    }

    TNetwork &network() const { return m_model->Network(); }
    TProject &project() const { return m_model->Project(); }
    void addController()
    {
        // The first type of the first class group serves as the controller type, created at 1 like
        // the bus unit and added to the network.
        TNodeTypeData *type = m_model->NodesClasses().GetClassTypes(0)->Items(0);
        network().Add(type->CreateNode(1, nullptr, QStringLiteral("Контроллер"), &network()));
    }
    QString file(const char *name) const { return m_files.filePath(QString::fromUtf8(name)); }
    /// A new project of a controller with the bus unit "Блок" at 1; the bus unit, or
    /// null when the project did not come about.
    TAddrNode *newProjectWithABusUnit()
    {
        if (!m_commands->NewProject())
            return nullptr;
        addController();
        // The network's first item is taken as the controller just added, which holds only because
        // NewProject left the network empty.
        auto *controller = static_cast<TParentAddrNode *>(network().Items(0));
        TNodeTypeData *busType = m_model->NodesClasses().GetClassTypes(1)->Items(0);
        // The bus unit is created under the controller and then added to the controller's children
        // explicitly.
        TAddrNode *bus = busType->CreateNode(1, controller, QStringLiteral("Блок"), controller->Children());
        controller->Children()->Add(bus);
        return bus;
    }
    /// A saved project with one controller, made in a run of its own.
    void saveProjectWithController(const QString &fileName)
    {
        ASSERT_TRUE(m_commands->NewProject());
        addController();
        // The name the next save dialog returns.
        dialogs().saveFiles.push_back(fileName);
        ASSERT_TRUE(m_commands->SaveProject(true));
    }

    std::unique_ptr<DesignerModel> m_model;
    std::unique_ptr<ProjectCommands> m_commands;
    RecordingWindows m_windows;
    QTemporaryDir m_files;
};

} // namespace

TEST_F(ProjectCommandsTest, NewProject_WithEmptyNetwork_ClosesWithoutAQuestion)
{
    ASSERT_TRUE(m_commands->NewProject());
    EXPECT_TRUE(project().IsOpen());
    EXPECT_EQ(m_windows.opened, 1);
    // The network is empty, so the second NewProject closes without a question. closed is 2
    // because the first command also closes before it opens.
    ASSERT_TRUE(m_commands->NewProject());
    EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join(u'|'));
    EXPECT_EQ(m_windows.closed, 2);
    EXPECT_EQ(m_windows.opened, 2);
    EXPECT_EQ(m_windows.shownCaption, kTitle);
}

TEST_F(ProjectCommandsTest, NewProject_WithControllers_AsksAndCancelKeepsEverything)
{
    ASSERT_TRUE(m_commands->NewProject());
    addController();
    m_windows.shownCaption = QStringLiteral("сеть.orp : ") + kTitle;
    // Cancel to the save question cancels the whole command: nothing is closed and the controller
    // stays.
    dialogs().answers = {Answer::Cancel};

    EXPECT_FALSE(m_commands->NewProject());
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, QStringLiteral("Сохранить изменения?"));
    EXPECT_EQ(dialogs().shown[0].caption, m_windows.shownCaption) << "the box carries the main window's caption";
    EXPECT_EQ(dialogs().shown[0].icon, DialogService::Icon::Question);
    EXPECT_EQ(network().Count(), 1);
    EXPECT_TRUE(project().IsOpen());
    EXPECT_EQ(m_windows.closed, 1) << "only the close before the first project";
}

TEST_F(ProjectCommandsTest, SaveQuestion_OnANeverSavedProject_AsksForAFileAndItsCancelCancelsTheCommand)
{
    ASSERT_TRUE(m_commands->NewProject());
    addController();

    dialogs().answers = {Answer::Yes};
    // Yes to the save question, then a save dialog returning nothing, makes NewProject fail, and
    // CloseProject fails the same way. Each of the two asks for a file, which gives the two
    // requests.
    dialogs().saveFiles = {std::nullopt};
    EXPECT_FALSE(m_commands->NewProject());
    EXPECT_FALSE(m_commands->CloseProject()) << "no file chosen, nothing closed";
    EXPECT_EQ(network().Count(), 1);
    ASSERT_EQ(dialogs().fileRequests.size(), 2u);
    EXPECT_EQ(dialogs().fileRequests[0].caption, QStringLiteral("Сохранить проект как..."));
    EXPECT_EQ(dialogs().fileRequests[0].filter, QStringLiteral("Проект \"Сеть Орника-Vivor\" (*.orp)"));
    EXPECT_EQ(dialogs().fileRequests[0].defaultSuffix, QStringLiteral("orp"));

    dialogs().answers = {Answer::Yes};
    dialogs().saveFiles = {file("сеть.orp")};
    // With a file chosen, the old project is saved there. The new one is empty, shows the bare
    // title and has no file name.
    EXPECT_TRUE(m_commands->NewProject());
    EXPECT_TRUE(QFile::exists(file("сеть.orp")));
    EXPECT_EQ(network().Count(), 0) << "the new project is empty";
    EXPECT_EQ(m_windows.shownCaption, kTitle);
    EXPECT_TRUE(project().FileName().isEmpty());
}

TEST_F(ProjectCommandsTest, Save_ShowsTheFileInTheCaptionAndSavesAgainUnderIt)
{
    ASSERT_TRUE(m_commands->NewProject());
    addController();
    dialogs().saveFiles = {file("объект.orp")};
    // false means plain Save. A project never saved still asks for a file, and the caption then
    // names it.
    ASSERT_TRUE(m_commands->SaveProject(false));
    EXPECT_EQ(m_windows.shownCaption, QStringLiteral("объект.orp : ОРНИКА - Зодчик"));

    QFile::remove(file("объект.orp"));
    // The file was removed, but the project remembers it, so the save writes it again without a
    // dialog.
    ASSERT_TRUE(m_commands->SaveProject(false));
    EXPECT_TRUE(QFile::exists(file("объект.orp")));
    EXPECT_EQ(dialogs().fileRequests.size(), 1u) << "a project with a file is saved without a dialog";
    EXPECT_EQ(dialogs().fileRequests[0].start, QString()) << "a new project's dialog starts anywhere";

    dialogs().saveFiles = {std::nullopt};
    // true means Save As, which asks even when there is a file and starts in that file's folder.
    EXPECT_FALSE(m_commands->SaveProject(true));
    ASSERT_EQ(dialogs().fileRequests.size(), 2u);
    EXPECT_EQ(dialogs().fileRequests[1].start, m_files.path()) << "Save As starts in the project's folder";
}

TEST_F(ProjectCommandsTest, SaveThatFails_ShowsTheErrorKeepsTheCaptionAndKeepsTheProjectOpen)
{
    ASSERT_TRUE(m_commands->NewProject());
    addController();
    // A path inside a folder that does not exist makes the write fail.
    const QString unreachable = file("no such folder/сеть.orp");
    dialogs().saveFiles = {unreachable};
    EXPECT_FALSE(m_commands->SaveProject(true));
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].icon, DialogService::Icon::Error);
    EXPECT_TRUE(dialogs().shown[0].text.startsWith(QStringLiteral("Невозможно сохранить проект"))) << qPrintable(dialogs().shown[0].text);
    EXPECT_EQ(m_windows.shownCaption, kTitle);

    // The close answers Yes and picks the same unreachable file. Because that save fails, the
    // close is not carried out.
    dialogs().answers = {Answer::Yes};
    dialogs().saveFiles = {unreachable};
    EXPECT_FALSE(m_commands->CloseProject()) << "a close whose save failed is not carried out";
    EXPECT_TRUE(project().IsOpen());
    EXPECT_EQ(network().Count(), 1);
}

TEST_F(ProjectCommandsTest, OpenProject_CancelledDialogChangesNothing)
{
    ASSERT_TRUE(m_commands->NewProject());
    addController();
    // Nothing is queued for the open dialog. The command must then fail, keep the controller and
    // show no box.
    EXPECT_FALSE(m_commands->OpenProject());
    EXPECT_EQ(dialogs().fileRequests.at(0).caption, QStringLiteral("Открыть проект"));
    EXPECT_EQ(network().Count(), 1);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(ProjectCommandsTest, OpenProject_GivesBackTheSavedNetworkUnderItsFileName)
{
    saveProjectWithController(file("сеть.orp"));
    ASSERT_TRUE(m_commands->NewProject());
    ASSERT_EQ(network().Count(), 0);
    // Boxes from the earlier commands are cleared, so only the open's boxes count.
    dialogs().shown.clear();

    dialogs().openFiles = {file("сеть.orp")};
    EXPECT_TRUE(m_commands->OpenProject());
    EXPECT_EQ(network().Count(), 1);
    EXPECT_TRUE(shownTexts().isEmpty()) << "a project that loads whole opens without a box";
    EXPECT_EQ(m_windows.shownCaption, QStringLiteral("сеть.orp : ОРНИКА - Зодчик"));
    EXPECT_EQ(project().FileName(), file("сеть.orp"));
}

TEST_F(ProjectCommandsTest, OpenProject_OfABrokenFile_ShowsTheErrorAndLeavesACleanNewProject)
{
    ASSERT_TRUE(m_commands->NewProject());
    // An archive that unpacks but holds no project: a stray file and no project.ini.
    ZipTestTools::makeArchive(file("чужой.orp"), {{"stray.txt", "not a project"}});
    dialogs().openFiles = {file("чужой.orp")};

    EXPECT_FALSE(m_commands->OpenProject());
    ASSERT_FALSE(dialogs().shown.empty());
    EXPECT_TRUE(dialogs().shown[0].text.startsWith(QStringLiteral("Невозможно открыть проект"))) << qPrintable(dialogs().shown[0].text);
    EXPECT_TRUE(project().IsOpen()) << "a new project takes the failed one's place";
    EXPECT_EQ(m_windows.shownCaption, kTitle);
    // The working folder holds the new project's templates and none of the failed archive's files.
    EXPECT_FALSE(QFile::exists(Paths::workingFolder() + QStringLiteral("stray.txt")))
        << "nothing of the failed open is left under the new project";
    EXPECT_TRUE(QFile::exists(Paths::workingFolder() + QStringLiteral("Templates/templates.ini")));
}

TEST_F(ProjectCommandsTest, FirstProject_WithoutAWorkingFolder_IsNewWithoutAQuestion)
{
    // Without a left-over working folder there is nothing to recover, so no question is asked.
    EXPECT_TRUE(m_commands->openFirstProject());
    EXPECT_TRUE(project().IsOpen());
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(ProjectCommandsTest, FirstProject_AfterAnUncleanEnd_IsRecoveredOnYes)
{
    saveProjectWithController(file("сеть.orp"));
    endRun();
    // What a run that was killed leaves behind: the unpacked project.
    ASSERT_TRUE(QDir().mkpath(Paths::workingFolder()));
    // The saved project unpacked into the working folder between two runs stands for what a killed
    // run leaves. The Result is true on success.
    const Result<int> unpacked = ZipExtractor().extractAll(file("сеть.orp"), Paths::workingFolder());
    ASSERT_TRUE(unpacked) << qPrintable(unpacked.errorText());
    startRun();
    dialogs().answers = {Answer::Yes};

    // Yes recovers the network with its controller. The caption stays bare and there is no file
    // name, so the recovered project is not tied to the file it came from.
    EXPECT_TRUE(m_commands->openFirstProject()) << qPrintable(shownTexts().join(u'|'));
    EXPECT_EQ(shownTexts().value(0),
              QStringLiteral("Программа была закрыта некорректно. Попытаться восстановить последний проект?"));
    EXPECT_EQ(network().Count(), 1);
    EXPECT_EQ(m_windows.shownCaption, kTitle);
    EXPECT_TRUE(project().FileName().isEmpty()) << "the next save asks for a file";
}

TEST_F(ProjectCommandsTest, FirstProject_AfterAnUncleanEnd_IsNewOnNoOrWhenRecoveryFails)
{
    const struct
    {
        const char *name;
        Answer answer;
        QStringList boxes;
    } rows[] = {
        {"no", Answer::No, {DesignerTexts::kRecoverQuestion}},
        {"yes, but nothing to load", Answer::Yes,
         {DesignerTexts::kRecoverQuestion, QStringLiteral("Не возможно восстановить последний проект")}},
    };
    // Each row ends the run, plants stray.txt in the working folder's Templates, starts a new run
    // and gives one answer. No shows only the question; Yes on a folder that holds no project
    // shows the question and a failure box. Both rows end with an empty new project, and stray.txt
    // is gone.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        endRun();
        ZipTestTools::writeFile(Paths::workingFolder() + QStringLiteral("Templates/stray.txt"), "left over");
        startRun();
        dialogs().shown.clear();
        dialogs().answers = {row.answer};

        EXPECT_TRUE(m_commands->openFirstProject());
        EXPECT_EQ(shownTexts(), row.boxes);
        EXPECT_TRUE(project().IsOpen());
        EXPECT_EQ(network().Count(), 0);
        EXPECT_FALSE(QFile::exists(Paths::workingFolder() + QStringLiteral("Templates/stray.txt")))
            << "the left-over folder is deleted before the new project";
    }
}

// A project whose structure file named a node file that the archive lacked opened
// without that node and without a word, and a save then wrote the smaller network over
// the file. Opened or recovered, it opens with what loaded and says what did not.
TEST_F(ProjectCommandsTest, ProjectLackingANodeFile_OpensWithAWarningThatNamesTheFile)
{
    TAddrNode *bus = newProjectWithABusUnit();
    ASSERT_TRUE(bus);
    dialogs().saveFiles = {file("сеть.orp")};
    ASSERT_TRUE(m_commands->SaveProject(true));
    // The path as the warning names it: the parent's node folder plus the bare file name. The same
    // stored path locates the file inside the copy.
    const QString lost = bus->Parent()->GetNodeDir() + Paths::fileNamePart(bus->FileName());
    // The same project without the bus unit's node file.
    const QString copy = file("copy");
    // cp -a copies the working folder with its attributes. The node file is removed from the copy,
    // and the rest is packed as the damaged project.
    ASSERT_EQ(ZipTestTools::runTool(m_files.path(), {"cp", "-a", Paths::workingFolder().toStdString(), copy.toStdString()}), 0);
    ASSERT_TRUE(QFile::remove(Paths::joinStoredPath(copy, lost)));
    ASSERT_TRUE(ZipWriter().packFolder(copy, file("повреждённый.orp")).ok());
    // No to the save question, so the new project does not write over any file.
    dialogs().answers = {Answer::No};
    ASSERT_TRUE(m_commands->NewProject());

    const QString warning = QStringLiteral("Проект загружен не полностью. Не удалось прочитать:\nФайл не найден:\n    ")
                            + lost
                            + QStringLiteral("\n\nПри сохранении проект будет записан:\n"
                                             "    без узлов, которые не удалось прочитать, и их устройств.");
    const struct
    {
        const char *name;
        std::function<bool()> open;
        QStringList boxes;
        QString caption;
    } rows[] = {
        {"opened",
         [&] {
             dialogs().openFiles = {file("повреждённый.orp")};
             return m_commands->OpenProject();
         },
         {warning}, QStringLiteral("повреждённый.orp : ОРНИКА - Зодчик")},
        {"recovered after an unclean end",
         [&] {
             // For recovery, the damaged folder is copied in as the working folder between two
             // runs, as a killed run would leave it.
             endRun();
             EXPECT_EQ(ZipTestTools::runTool(m_files.path(), {"cp", "-a", copy.toStdString(),
                                                              Paths::workingFolder().toStdString()}), 0);
             startRun();
             dialogs().answers = {Answer::Yes};
             return m_commands->openFirstProject();
         },
         {DesignerTexts::kRecoverQuestion, warning}, kTitle},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        dialogs().shown.clear();

        EXPECT_TRUE(row.open());

        EXPECT_TRUE(project().IsOpen());
        ASSERT_EQ(network().Count(), 1);
        // The controller loads but its bus unit does not, so the controller has no children.
        EXPECT_EQ(static_cast<TParentAddrNode *>(network().Items(0))->Children()->Count(), 0);
        EXPECT_EQ(shownTexts(), row.boxes);
        ASSERT_FALSE(dialogs().shown.empty());
        // The last box is the warning, and its caption matches the main window's.
        EXPECT_EQ(dialogs().shown.back().icon, DialogService::Icon::Warning);
        EXPECT_EQ(dialogs().shown.back().caption, row.caption);
        EXPECT_EQ(m_windows.shownCaption, row.caption);
    }
}

// A node file edited by hand to address 300 opened quietly as address 44, and the
// node's device runs addressed that other device. The project opens, or is recovered,
// whole with a warning that names the node and its file; a save writes the file as it
// held it, so the project opens with the same warning again.
TEST_F(ProjectCommandsTest, NodeFileWhoseAddressDoesNotRead_OpensWithAWarningAndIsSavedAsItWas)
{
    TAddrNode *bus = newProjectWithABusUnit();
    ASSERT_TRUE(bus);
    // The bus unit's node file is given the address text 300. stored keeps the file's bytes for
    // comparison after each open.
    storeAddressText(bus->FileName(), QStringLiteral("300"));
    const QString named = bus->Parent()->GetNodeDir() + Paths::fileNamePart(bus->FileName());
    const QByteArray stored = ZipTestTools::readFile(bus->FileName());
    dialogs().saveFiles = {file("сеть.orp")};
    ASSERT_TRUE(m_commands->SaveProject(true));
    const QString warning =
        QStringLiteral("Проект загружен не полностью. Не удалось прочитать:\n"
                       "Адрес в файле узла не читается:\n"
                       "    Блок, в файле «300»\n        ")
        + named
        + QStringLiteral("\n\nПри сохранении проект будет записан:\n"
                         "    с узлами, чей адрес не читается, и их файлами без изменений; обмен с такими "
                         "устройствами невозможен, пока узлу не задан адрес.");

    // The first round opens the original file. The second opens the copy saved in the first round,
    // which shows that a save writes the unread node file unchanged.
    for (const char *saved : {"сеть.orp", "снова.orp"}) {
        SCOPED_TRACE(saved);
        dialogs().answers = {Answer::No};
        ASSERT_TRUE(m_commands->NewProject());
        dialogs().shown.clear();
        dialogs().openFiles = {file(saved)};

        EXPECT_TRUE(m_commands->OpenProject());

        EXPECT_EQ(shownTexts(), QStringList{warning});
        ASSERT_EQ(network().Count(), 1);
        const TAddrNodeContainer &buses = *static_cast<TParentAddrNode *>(network().Items(0))->Children();
        ASSERT_EQ(buses.Count(), 1);
        // addressRead() is false for the node whose address text did not read. Its file must still
        // hold the stored bytes.
        EXPECT_FALSE(buses.Items(0)->addressRead());
        EXPECT_EQ(ZipTestTools::readFile(buses.Items(0)->FileName()), stored);
        dialogs().saveFiles = {file("снова.orp")};
        ASSERT_TRUE(m_commands->SaveProject(true));
    }

    // Recovered after an unclean end, it warns the same.
    const QString left = file("left");
    // The opened project's working folder is copied aside and put back after the run ends. The
    // next run thus starts with that folder in place, as after an unclean end.
    ASSERT_EQ(ZipTestTools::runTool(m_files.path(), {"cp", "-a", Paths::workingFolder().toStdString(), left.toStdString()}), 0);
    endRun();
    ASSERT_EQ(ZipTestTools::runTool(m_files.path(), {"cp", "-a", left.toStdString(), Paths::workingFolder().toStdString()}), 0);
    startRun();
    dialogs().shown.clear();
    dialogs().answers = {Answer::Yes};
    ASSERT_TRUE(m_commands->openFirstProject());
    EXPECT_EQ(shownTexts(), (QStringList{DesignerTexts::kRecoverQuestion, warning}));
}
