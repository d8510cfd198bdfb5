#include "designer/ProjectCommands.h"

#include "designer/DesignerTexts.h"
#include "designer/NodeReferences.h"
#include "designer/ProjectWindows.h"
#include "model/FileHelpers.h"
#include "model/PartialLoadReport.h"
#include "model/TNetwork.h"
#include "model/TProject.h"
#include "platform/DialogService.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

#include <QFileInfo>

namespace {

// Runs a project operation; an error it raises is shown in the error box, so the
// command ends with the main window usable. False when it failed.
template<typename Operation>
bool runShowingError(Operation operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception &error) {
        DialogService::instance().showError(SystemError::textOf(error));
    }
    return false;
}

DialogService::FileRequest projectFileRequest(const QString &caption, const QString &start)
{
    return {caption, start, DesignerTexts::kProjectFilter, DesignerTexts::kProjectSuffix};
}

} // namespace

ProjectCommands::ProjectCommands(TProject &project, TNetwork &network, ProjectWindows &windows)
    : m_project(project), m_network(network), m_windows(windows)
{
}

bool ProjectCommands::NewProject()
{
    // Also without an open project everything is closed first: a failed open or
    // recovery must leave nothing for the new project to sit on.
    if (!CloseProject())
        return false;
    if (!runShowingError([this] { m_project.New(); }))
        return false;
    showProject(DesignerTexts::kTitle);
    return true;
}

bool ProjectCommands::OpenProject()
{
    const std::optional<QString> fileName = DialogService::instance().getOpenFileName(
        projectFileRequest(DesignerTexts::kOpenCaption, startFolder()));
    if (!fileName || !CloseProject())
        return false;
    runShowingError([&] { m_project.Open(*fileName); });
    if (m_project.IsOpen()) {
        showProject(captionFor(*fileName));
        tellUnreadFiles();
        return true;
    }
    NewProject();
    return false;
}

bool ProjectCommands::SaveProject(bool saveAs)
{
    QString fileName = m_project.FileName();
    if (saveAs || fileName.isEmpty()) {
        const std::optional<QString> chosen = DialogService::instance().getSaveFileName(
            projectFileRequest(DesignerTexts::kSaveAsCaption, startFolder()));
        if (!chosen)
            return false;
        fileName = *chosen;
    }
    if (!runShowingError([&] { m_project.Save(fileName); }))
        return false;
    m_windows.setCaption(captionFor(fileName));
    return true;
}

bool ProjectCommands::QuerySave()
{
    if (m_network.Count() == 0)
        return true;
    switch (DialogService::instance().confirm(m_windows.caption(), DesignerTexts::kSaveChanges,
                                              DialogService::Buttons::YesNoCancel)) {
    case DialogService::Answer::Yes:
        return SaveProject(false);
    case DialogService::Answer::No:
        return true;
    default:
        return false;
    }
}

bool ProjectCommands::CloseProject()
{
    if (m_project.IsOpen() && !QuerySave())
        return false;
    if (!m_windows.closeProjectWindows())
        return false;
    // The clipboard and the drag buffer refer to nodes that go with the project.
    NodeReferences::forgetAll();
    m_project.Close();
    return true;
}

bool ProjectCommands::RecoverProject()
{
    if (DialogService::instance().confirm(m_windows.caption(), DesignerTexts::kRecoverQuestion)
        != DialogService::Answer::Yes)
        return false;
    bool loaded = false;
    runShowingError([&] { loaded = m_project.Load(100); });
    if (loaded && m_project.IsOpen()) {
        showProject(DesignerTexts::kTitle);
        tellUnreadFiles();
        return true;
    }
    DialogService::instance().showError(DesignerTexts::kRecoverFailed);
    return false;
}

bool ProjectCommands::openFirstProject()
{
    const QString workingFolder = Paths::workingFolder();
    if (Paths::directoryExists(workingFolder)) {
        if (RecoverProject())
            return true;
        if (!CloseProject())
            return false;
        Paths::clearAttributes(workingFolder);
        DeleteDirectoryTree(workingFolder);
    }
    return NewProject();
}

QString ProjectCommands::captionFor(const QString &fileName)
{
    return QFileInfo(fileName).fileName() + QStringLiteral(" : ") + DesignerTexts::kTitle;
}

void ProjectCommands::showProject(const QString &caption)
{
    m_windows.setCaption(caption);
    m_windows.openProjectWindows();
}

// A project that loaded only in part is open; the user learns what is missing before
// working on it, and a save stays the user's choice.
void ProjectCommands::tellUnreadFiles()
{
    const PartialLoadReport &unread = m_project.unreadFiles();
    if (!unread.isEmpty())
        DialogService::instance().showMessage(m_windows.caption(), unread.text(), DialogService::Icon::Warning,
                                              DialogService::Buttons::Ok);
}

QString ProjectCommands::startFolder() const
{
    const QString fileName = m_project.FileName();
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}
