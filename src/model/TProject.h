#pragma once
// The open project. It lives unpacked in the working folder "tmpprjct/" beside the
// program; the project file the user opens and saves is a zip archive of that
// folder, optionally protected by a password. A new project is unpacked from
// "templates.zip" beside the program.
//
// project.ini, the table of contents written at every save:
//   [Network]   Name=Сеть  Controller_1=System_2026121318475012\  ...
//   [Plans]     Plan_1=2026121318480077.ini  ...   (only when there are plans)
//   [Messages]  Fire=... Attention=... Failure=... Loss=... ConnLoss=... ConnRest=...
//   [Sounds]    the same keys: sound file names in Sounds/, empty for none
// Lists are numbered from 1; the first missing number ends a list.

#include "model/PartialLoadReport.h"
#include "platform/zip/UnpackBudget.h"

#include <QString>

#include <functional>
#include <optional>

class EventPump;
class PasswordPrompt;
class Progress;
class TMessagesList;
class TNetwork;
class TNodesClasses;
class TPlansList;
class TResLib;

class TProject
{
public:
    TProject(TNetwork &network, TNodesClasses &nodesClasses, TResLib &resLib, TPlansList &plans,
             TMessagesList &messages);
    /// Closes the project.
    ~TProject();
    TProject(const TProject &) = delete;
    TProject &operator=(const TProject &) = delete;

    /// The windows the project drives; without them it runs silently. The inner
    /// progress gets one stage per operation, captioned as InnerOperation says.
    void setInnerProgress(Progress *progress) { m_progress = progress; }
    void setPasswordPrompt(PasswordPrompt *prompt) { m_passwordPrompt = prompt; }
    void setEventPump(EventPump *pump) { m_eventPump = pump; }
    /// Asked while a project file is unpacked: true stops the open as a cancelled
    /// password request does (the designer asks whether it was told to end).
    void setStopRequest(std::function<bool()> stopRequested) { m_stopRequested = std::move(stopRequested); }
    /// What opening a project file may unpack; the defaults of UnpackLimits.
    void setOpenLimits(const UnpackLimits &limits) { m_openLimits = limits; }

    /// A new, empty project from the template archive. Throws SystemError when the
    /// archive cannot be unpacked or its templates or pictures do not load; no
    /// project is open then.
    void New();
    /// Unpacks the project file and loads it. False when it could not be opened or
    /// loaded (also when it would unpack past the open limits): everything is closed
    /// again and the reason is shown in the error box. A cancelled password request
    /// or a stop request gives true with no project open; the caller decides by IsOpen.
    bool Open(const QString &fileName);
    /// Writes the tables of contents and packs the working folder into the file.
    /// The file is replaced only by a complete archive: on failure (SystemError) the
    /// previous file stays as it was.
    void Save(const QString &fileName);
    /// Deletes the model, the working folder and the password.
    void Close();
    /// Builds the model from the present content of the working folder; `itemCount`
    /// is the progress bar's maximum. On failure everything is closed and false. Node
    /// and plan files that cannot be read are left out and listed in unreadFiles(); the
    /// project is open with the rest. A node whose file gives no address loads, and is
    /// listed there too.
    bool Load(int itemCount);
    /// The password of the next saves; empty means no encryption.
    void SetPassword(const QString &password) { m_password = password; }

    QString FileName() const { return m_fileName; }
    bool IsOpen() const { return m_isOpen; }
    /// The password request was cancelled during the last archive operation.
    bool Aborted() const { return m_aborted; }
    /// Why the last Load failed; empty after a successful one.
    QString lastError() const { return m_lastError; }
    /// The node, structure and plan files the last Load could not read while it loaded
    /// the rest, and the nodes it loaded without an address; empty after a whole load
    /// and once the project is closed.
    const PartialLoadReport &unreadFiles() const { return m_unreadFiles; }

private:
    class ArchiveProgressRelay;

    void ArchiveProgress(int percent);
    std::optional<QString> NeedPassword(const QString &rejected);

    bool loadContents();
    void writeTableOfContents();
    void processEvents();
    static bool liesInWorkingFolder(const QString &fileName);

    TNetwork &m_network;
    TNodesClasses &m_nodesClasses;
    TResLib &m_resLib;
    TPlansList &m_plans;
    TMessagesList &m_messages;
    Progress *m_progress = nullptr;
    PasswordPrompt *m_passwordPrompt = nullptr;
    EventPump *m_eventPump = nullptr;
    std::function<bool()> m_stopRequested;
    UnpackLimits m_openLimits;

    QString m_fileName;
    QString m_password;
    bool m_isOpen = false;
    bool m_aborted = false;
    QString m_lastError;
    PartialLoadReport m_unreadFiles;
};
