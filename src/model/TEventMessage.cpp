#include "TEventMessage.h"

#include "FileHelpers.h"
#include "Paths.h"

#include <QFile>

namespace {

QString soundsFolder()
{
    return Paths::workingFolder() + QStringLiteral("Sounds/");
}

/// The extension of the file's name with its dot, as written; empty when it has none.
QString extensionOf(const QString &path)
{
    const QString name = Paths::fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

void deleteSound(const QString &name)
{
    // Only names of our own folder; a name that leads elsewhere is left alone.
    if (!Paths::isPlainFileName(name))
        return;
    const QString path = soundsFolder() + name;
    Paths::clearAttributes(path);
    QFile::remove(path);
}

} // namespace

TEventMessage::TEventMessage(const QString &key, const QString &caption, quint32 fontColour, quint32 backColour)
    : Key(key), Caption(caption), FontColour(fontColour), BackColour(backColour)
{
}

bool TEventMessage::SetSoundFile(const QString &path)
{
    if (path.isEmpty() || !Paths::fileExists(path))
        return false;
    const QString extension = extensionOf(path);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const QString name = MakeTimeStampName() + extension;
        const QString target = soundsFolder() + name;
        if (!Paths::copyFileNoOverwrite(path, target)) {
            // Only a name already taken is worth another try.
            if (Paths::fileExists(target))
                continue;
            return false;
        }
        Paths::clearAttributes(target);
        const QString old = SoundFile;
        SoundFile = name;
        if (!old.isEmpty() && old != name)
            deleteSound(old);
        return true;
    }
    return false;
}

void TEventMessage::SetSoundIfPresent(const QString &name)
{
    if (Paths::isPlainFileName(name) && Paths::fileExists(soundsFolder() + name))
        SoundFile = name;
    else
        SoundFile.clear();
}

void TEventMessage::RemoveSoundFile()
{
    if (!SoundFile.isEmpty())
        deleteSound(SoundFile);
    SoundFile.clear();
}
