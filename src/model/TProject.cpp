/*
 * Creates, opens, saves and closes a project: a zip archive unpacked into a hidden working folder
 * from which the network, plans and messages are loaded and into which they are written back. New
 * unpacks the shipped template set; Open unpacks the chosen file and Load then reads templates,
 * pictures and project.ini. Save rewrites every controller structure, plan file and project.ini
 * before packing the folder. Close clears plans before the network and deletes the working folder;
 * it runs at the start of New and Open and on their failures, so a failed attempt leaves no
 * project open. Progress, event processing and password prompts go through hooks that may be null.
 */
#include "model/TProject.h"

#include "platform/DialogService.h"
#include "model/EventPump.h"
#include "model/FileHelpers.h"
#include "platform/IniDocument.h"
#include "model/InnerOperation.h"
#include "platform/Paths.h"
#include "platform/Progress.h"
#include "model/PasswordPrompt.h"
#include "platform/SystemError.h"
#include "model/TEventMessage.h"
#include "model/TMessagesList.h"
#include "model/TNetwork.h"
#include "model/TNodesClasses.h"
#include "model/TPlan.h"
#include "model/TPlansList.h"
#include "model/TResLib.h"
#include "platform/zip/PartialArchive.h"
#include "platform/zip/ZipExtractor.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Section names in project.ini.
const QString kNetwork = QStringLiteral("Network");
const QString kPlans = QStringLiteral("Plans");
const QString kMessages = QStringLiteral("Messages");
const QString kSounds = QStringLiteral("Sounds");
const QString kWrongPassword = QStringLiteral("Невозможно открыть проект: неправильный пароль");

QString projectIniPath()
{
    return Paths::workingFolder() + QStringLiteral("project.ini");
}

// Keys are numbered from 1; loading stops at the first missing number, so a gap hides every later
// entry.
QString controllerKey(int i)
{
    return QStringLiteral("Controller_") + QString::number(i);
}

QString planKey(int j)
{
    return QStringLiteral("Plan_") + QString::number(j);
}

// Why a plan listed in project.ini did not load whole; empty when it did. A missing
// plan file still gives a plan, an empty one.
QString planFileProblem(const QString &planFile, bool loaded)
{
    // Checked in this order: a bad name, then a plan that did not load, and only for a loaded plan
    // whether its file is missing.
    if (!Paths::isPlainFileName(planFile))
        return UnreadReason::kBadFileName;
    if (!loaded)
        return UnreadReason::kUnreadable;
    if (!Paths::fileExists(Paths::workingFolder() + QStringLiteral("Plans/") + planFile))
        return UnreadReason::kMissing;
    return {};
}

// Shows the inner-progress window for one operation and closes it on every way out.
class ProgressWindow
{
public:
    // The maximum is at least 1: Load with an item count of 0 begins with 1.
    ProgressWindow(Progress *progress, InnerOperation operation, int maximum) : m_progress(progress)
    {
        if (m_progress)
            m_progress->begin(innerOperationCaption(operation), std::max(maximum, 1));
    }
    // Ends the window on exceptions too; finish clears the pointer, so end runs only once.
    ~ProgressWindow() { finish(); }
    void step()
    {
        if (m_progress)
            m_progress->step();
    }
    void finish()
    {
        if (m_progress)
            m_progress->end();
        m_progress = nullptr;
    }

private:
    Progress *m_progress;
};

} // namespace

// The archive's view of the inner progress: each move of the bar goes through
// ArchiveProgress, and the archive stops once the password request was cancelled,
// or, where the operation may be stopped, once a stop is requested.
class TProject::ArchiveProgressRelay : public NullProgress
{
public:
    // New and Save pass no stop function, so only a cancelled password request stops them.
    explicit ArchiveProgressRelay(TProject &project, std::function<bool()> stopRequested = {})
        : m_project(project), m_stopRequested(std::move(stopRequested)) {}

    void setPosition(int percent) override { m_project.ArchiveProgress(percent); }
    // m_aborted is set by NeedPassword when the prompt is cancelled.
    bool isCanceled() const override { return m_project.m_aborted || (m_stopRequested && m_stopRequested()); }

private:
    TProject &m_project;
    std::function<bool()> m_stopRequested;
};

TProject::TProject(TNetwork &network, TNodesClasses &nodesClasses, TResLib &resLib, TPlansList &plans,
                   TMessagesList &messages)
    : m_network(network), m_nodesClasses(nodesClasses), m_resLib(resLib), m_plans(plans), m_messages(messages)
{
}

TProject::~TProject()
{
    Close();
}

void TProject::New()
{
    ProgressWindow progress(m_progress, InnerOperation::CreateProject, 100);
    // Clears any open project and deletes the old working folder, so the templates unpack into an
    // empty folder.
    Close();
    const QString folder = Paths::workingFolder();
    if (!EnsureDirectory(folder))
        throw SystemError(QStringLiteral("Невозможно создать проект: не удаётся создать папку ") + folder);
    Paths::setHidden(folder);

    m_aborted = false;
    ArchiveProgressRelay archiveProgress(*this);
    ZipExtractor extractor;
    extractor.setProgress(&archiveProgress);
    extractor.setPasswordHandler([this](const QString &rejected) { return NeedPassword(rejected); });
    // The shipped template set is bounded like a project file, but keeps no reserve
    // of free space: a new project must start wherever it always did.
    UnpackLimits templateLimits;
    templateLimits.maxReserveBytes = 0;
    extractor.setLimits(templateLimits);
    const Result<int> unpacked = extractor.extractAll(Paths::executableFolder() + QStringLiteral("templates.zip"), folder);
    // A new project has no file name until its first Save.
    m_fileName.clear();
    if (!unpacked) {
        // Deletes whatever part of the template set was unpacked.
        Close();
        throw SystemError(QStringLiteral("Невозможно создать проект: ") + unpacked.errorText());
    }
    // Created even when the template set lacks them, since plans and sounds are stored there.
    EnsureDirectory(folder + QStringLiteral("Plans/"));
    EnsureDirectory(folder + QStringLiteral("Sounds/"));

    QString failure;
    try {
        // A SystemError is turned into a failure text so that every failure goes through Close.
        if (!m_nodesClasses.LoadTemplates())
            failure = QStringLiteral("не удаётся загрузить шаблоны устройств");
        else if (!m_resLib.Load())
            failure = QStringLiteral("не удаётся загрузить библиотеку изображений");
    } catch (const SystemError &error) {
        failure = error.text();
    }
    if (!failure.isEmpty()) {
        Close();
        throw SystemError(QStringLiteral("Невозможно создать проект: ") + failure);
    }
    // Set only after everything loaded; Save refuses while it is false.
    m_isOpen = true;
}

bool TProject::Open(const QString &fileName)
{
    // Every refusal closes the project, shows the error and returns false.
    auto refuse = [this](const QString &reason) {
        Close();
        DialogService::instance().showError(QStringLiteral("Невозможно открыть проект: ") + reason);
        return false;
    };
    if (!Paths::fileExists(fileName))
        return refuse(QStringLiteral("файл не найден: ") + fileName);
    // Checked before Close deletes the working folder, which would delete a file lying in it.
    if (liesInWorkingFolder(fileName))
        return refuse(QStringLiteral("файл проекта лежит в рабочей папке программы: ") + fileName);
    Close();
    // What saves of this file killed half-way left beside it.
    PartialArchive::removeStale(fileName);

    const QString folder = Paths::workingFolder();
    if (!EnsureDirectory(folder))
        return refuse(QStringLiteral("не удаётся создать папку ") + folder);
    Paths::setHidden(folder);

    int entryCount = 0;
    {
        // Scoped so the extraction window is gone before Load opens its own.
        ProgressWindow progress(m_progress, InnerOperation::OpenProject, 100);
        m_aborted = false;
        ArchiveProgressRelay archiveProgress(*this, m_stopRequested);
        ZipExtractor extractor;
        extractor.setProgress(&archiveProgress);
        extractor.setPasswordHandler([this](const QString &rejected) { return NeedPassword(rejected); });
        extractor.setLimits(m_openLimits);
        const Result<int> unpacked = extractor.extractAll(fileName, folder);
        // Ended early so that no error dialog or load runs under the extraction window.
        progress.finish();
        // A cancelled password request or a stop returns true with no project open and no error
        // shown.
        if (m_aborted || extractor.aborted()) {
            Close();
            return true;
        }
        if (!unpacked)
            return refuse(unpacked.errorText());
        // Kept so that Save packs the project again with the same password.
        m_password = extractor.password();
        // The number of unpacked entries becomes Load's progress maximum.
        entryCount = *unpacked;
    }
    EnsureDirectory(folder + QStringLiteral("Plans/"));
    EnsureDirectory(folder + QStringLiteral("Sounds/"));
    if (!Load(entryCount))
        return refuse(m_lastError);
    // The file name is taken only once the whole load succeeded.
    m_fileName = fileName;
    return true;
}

bool TProject::Load(int itemCount)
{
    ProgressWindow progress(m_progress, InnerOperation::LoadProject, itemCount);
    m_lastError.clear();
    m_unreadFiles.clear();
    // Lets the network keep events flowing during long loads; the hook is removed right after.
    m_network.setProcessEvents([this] { processEvents(); });
    const bool loaded = loadContents();
    m_network.setProcessEvents({});
    progress.finish();
    if (!loaded) {
        Close();
        return false;
    }
    m_isOpen = true;
    return true;
}

// Templates, pictures and the table of contents; m_lastError says what failed.
bool TProject::loadContents()
{
    try {
        if (!m_nodesClasses.LoadTemplates()) {
            m_lastError = QStringLiteral("не удаётся загрузить шаблоны устройств");
            return false;
        }
        if (!m_resLib.Load()) {
            m_lastError = QStringLiteral("не удаётся загрузить библиотеку изображений");
            return false;
        }
        if (!Paths::fileExists(projectIniPath())) {
            m_lastError = QStringLiteral("в проекте нет файла project.ini");
            return false;
        }
        const Result<IniDocument> read = IniDocument::fromFile(projectIniPath());
        if (!read) {
            m_lastError = read.errorText();
            return false;
        }
        const IniDocument &contents = *read;
        m_network.setName(contents.readString(kNetwork, QStringLiteral("Name")));

        // A controller that loads only in part stays with the nodes that loaded.
        for (int i = 1; contents.valueExists(kNetwork, controllerKey(i)); ++i) {
            m_network.LoadStructure(contents.readString(kNetwork, controllerKey(i)), &m_unreadFiles);
            if (m_progress)
                m_progress->step();
            processEvents();
        }
        for (int j = 1; contents.valueExists(kPlans, planKey(j)); ++j) {
            const QString planFile = contents.readString(kPlans, planKey(j));
            // A plan that could not be read at all is not added.
            TPlan *plan = TPlan::CreateFromFile(planFile, &m_network);
            if (plan)
                m_plans.Add(plan);
            // Example: a plan whose file is missing loads empty, so it is recorded as missing and
            // as written empty at the next save; an unreadable one is recorded as left out.
            if (const QString reason = planFileProblem(planFile, plan != nullptr); !reason.isEmpty())
                m_unreadFiles.add(QStringLiteral("Plans\\") + planFile, reason,
                                  plan ? PartialLoadReport::SaveEffect::PlanWrittenEmpty
                                       : PartialLoadReport::SaveEffect::PlanLeftOut);
            if (m_progress)
                m_progress->step();
        }
        // The message list is fixed; only texts and sounds come from project.ini, looked up by
        // each message's key.
        for (int k = 0; k < m_messages.Count(); ++k) {
            TEventMessage *message = m_messages.Items(k);
            message->Text = contents.readString(kMessages, message->Key);
            message->SetSoundIfPresent(contents.readString(kSounds, message->Key));
            if (m_progress)
                m_progress->step();
        }
    } catch (const std::exception &error) {
        m_lastError = SystemError::textOf(error);
        return false;
    }
    return true;
}

void TProject::Save(const QString &fileName)
{
    if (!m_isOpen)
        throw SystemError(QStringLiteral("Невозможно сохранить проект: проект не открыт"));
    if (liesInWorkingFolder(fileName))
        throw SystemError(QStringLiteral("Невозможно сохранить проект в рабочую папку программы: ") + fileName);

    ProgressWindow progress(m_progress, InnerOperation::SaveProject, 100);
    // Written first so the archive holds the current files; a throw from a plan save stops the
    // save before any archive is written.
    writeTableOfContents();

    m_aborted = false;
    ArchiveProgressRelay archiveProgress(*this);
    ZipWriter writer;
    writer.setPassword(m_password);
    writer.setProgress(&archiveProgress);
    const Result<int> packed = writer.packFolder(Paths::workingFolder(), fileName);
    if (!packed)
        throw SystemError(QStringLiteral("Невозможно сохранить проект: ") + packed.errorText());
    // The file name changes only after packing succeeded.
    m_fileName = fileName;
}

void TProject::writeTableOfContents()
{
    IniDocument contents;
    contents.writeString(kNetwork, QStringLiteral("Name"), m_network.Name());
    // Controllers and plans are renumbered from 1 in their current order, so gaps seen at load
    // time disappear.
    for (int i = 0; i < m_network.Count(); ++i) {
        contents.writeString(kNetwork, controllerKey(i + 1), m_network.Items(i)->GetNodeDir());
        m_network.SaveStructure(i);
        if (m_progress)
            m_progress->step();
        processEvents();
    }
    for (int j = 0; j < m_plans.Count(); ++j) {
        TPlan *plan = m_plans.Items(j);
        plan->Save();
        // The key is written only after its plan file was saved.
        contents.writeString(kPlans, planKey(j + 1), plan->PlanFile);
        if (m_progress)
            m_progress->step();
    }
    for (int k = 0; k < m_messages.Count(); ++k) {
        TEventMessage *message = m_messages.Items(k);
        contents.writeString(kMessages, message->Key, message->Text);
        contents.writeString(kSounds, message->Key, message->SoundFile);
        if (m_progress)
            m_progress->step();
    }
    // project.ini goes last, after every file it names was written.
    contents.saveToFile(projectIniPath());
    if (m_progress)
        m_progress->step();
}

void TProject::Close()
{
    // Plans first: their placed devices point at nodes.
    m_plans.Clear();
    // Node files live in the working folder deleted below.
    m_network.Clear();
    m_password.clear();
    m_unreadFiles.clear();
    // The sound files go with the working folder; a name kept here would be written
    // into the next project without its file. The texts stay, as users expect.
    for (int k = 0; k < m_messages.Count(); ++k)
        m_messages.Items(k)->SoundFile.clear();
    const QString folder = Paths::workingFolder();
    if (Paths::directoryExists(folder)) {
        // Undoes the folder's attributes, such as the hidden one set by New and Open, before
        // deleting it.
        Paths::clearAttributes(folder);
        DeleteDirectoryTree(folder);
    }
    m_isOpen = false;
}

// The window shows the position of its maximum of 100 as the percentage.
void TProject::ArchiveProgress(int percent)
{
    if (m_progress)
        m_progress->setPosition(percent);
    // Keeps the window repainting and lets a stop request be seen while the archive works.
    processEvents();
}

std::optional<QString> TProject::NeedPassword(const QString &rejected)
{
    // A non-empty rejected password means the previous attempt failed, so the error is shown
    // before asking again.
    if (!rejected.isEmpty())
        DialogService::instance().showError(kWrongPassword);
    // With no prompt set, the request counts as cancelled and the archive stops.
    std::optional<QString> password = m_passwordPrompt ? m_passwordPrompt->askPassword() : std::nullopt;
    if (!password)
        m_aborted = true;
    return password;
}

void TProject::processEvents()
{
    if (m_eventPump)
        m_eventPump->processEvents();
}

// A project file inside the working folder would be packed into its own saves and
// deleted with the folder at the next close.
bool TProject::liesInWorkingFolder(const QString &fileName)
{
    // An empty canonical path means the working folder does not exist, so nothing can lie in it.
    const QString folder = QFileInfo(Paths::workingFolder()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    const QFileInfo file(fileName);
    // The parent may not exist yet for a new save target; then the cleaned absolute path is
    // compared instead.
    QString place = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (place.isEmpty())
        place = QDir::cleanPath(file.absolutePath());
    // The slash keeps a sibling from matching: with folder /a/work, /a/work/p.zip gives true but
    // /a/work2/p.zip gives false.
    return place == folder || place.startsWith(folder + u'/');
}
