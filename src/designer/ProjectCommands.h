#pragma once
// The main window's project commands: new, open, save, save as, the save question
// before a project is closed, and the recovery of a project that an unclean end left
// in the working folder. Questions, file dialogs and errors go through the dialog
// service; the windows that show a project are opened and closed through
// ProjectWindows.

#include <QString>

class ProjectWindows;
class TNetwork;
class TProject;

class ProjectCommands
{
public:
    ProjectCommands(TProject &project, TNetwork &network, ProjectWindows &windows);

    /// Closes the open project (asking to save it) and makes a new one from the
    /// template archive; false when the user kept the open project or the new one
    /// could not be made (the error was shown).
    bool NewProject();
    /// Asks for a project file, closes the open project and opens the file; false when
    /// the user cancelled or the file could not be opened (a new project is open then).
    /// A project that loaded only in part opens, and a warning names what is missing.
    bool OpenProject();
    /// Saves under the project's file name, or asks for one when there is none or
    /// `saveAs` is set; false when the user cancelled or saving failed (the error was
    /// shown and the previous file is unchanged).
    bool SaveProject(bool saveAs);
    /// "Сохранить изменения?" for a network with controllers; false on Cancel and
    /// when the wanted save did not happen.
    bool QuerySave();
    /// Asks to save, closes the project's windows and the project; false when the
    /// user or a window kept it open.
    bool CloseProject();
    /// Asks whether to load the project left in the working folder and loads it;
    /// false when the user said No or loading failed (the error was shown). A load in
    /// part is told as by OpenProject.
    bool RecoverProject();

    /// The first project of a run: the left-over working folder is recovered or
    /// deleted, else a new project is made. False when not even a new project could
    /// be made.
    bool openFirstProject();

    /// The main window's caption for a project saved as or opened from that file.
    static QString captionFor(const QString &fileName);

private:
    void showProject(const QString &caption);
    void tellUnreadFiles();
    QString startFolder() const;

    TProject &m_project;
    TNetwork &m_network;
    ProjectWindows &m_windows;
};
