#pragma once
// Opens a saved document (an exported page, a report) with the desktop's default
// program for its type, as the user's file manager would. No shell is involved.
// The programs use the desktop opener; tests record what would have been opened.

#include <QString>
#include <QStringList>

class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;

    /// False when the desktop has no program for the file; callers may ignore that.
    virtual bool open(const QString &path) = 0;
};

/// QDesktopServices::openUrl on the file's URL.
class DesktopDocumentOpener : public DocumentOpener
{
public:
    bool open(const QString &path) override;
};

class RecordingDocumentOpener : public DocumentOpener
{
public:
    bool open(const QString &path) override
    {
        opened.append(path);
        return true;
    }

    QStringList opened;
};
