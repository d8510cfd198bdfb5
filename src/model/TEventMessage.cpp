/*
 * Keeps each message's sound as a bare file name, and builds the full path in the Sounds folder
 * under the working folder only when it is asked for.
 */
#include "model/TEventMessage.h"

#include "model/FileHelpers.h"
#include "platform/Paths.h"

#include <QFile>

namespace {

QString soundsFolder()
{
    // The folder is worked out again on every call, from the current working folder.
    return Paths::workingFolder() + QStringLiteral("Sounds/");
}

} // namespace

TEventMessage::TEventMessage(const QString &key, const QString &caption, quint32 fontColour, quint32 backColour)
    : Key(key), Caption(caption), FontColour(fontColour), BackColour(backColour)
{
}

QString TEventMessage::SoundPath() const
{
    return HasSound() ? soundsFolder() + SoundFile : QString();
}

bool TEventMessage::SetSoundFile(const QString &path)
{
    // Copy first, then switch the name, then delete the old sound: a failed copy
    // leaves the message as it was.
    const QString name = copyUnderTimeStampName(path, soundsFolder());
    if (name.isEmpty())
        return false;
    const QString old = SoundFile;
    SoundFile = name;
    // The name check guards the case where the copy came back with the old name; deleting then
    // would remove the new sound.
    if (!old.isEmpty() && old != name)
        removePlainFile(soundsFolder(), old);
    return true;
}

void TEventMessage::SetSoundIfPresent(const QString &name)
{
    // A name is accepted only if it is a plain file name and the file exists in Sounds. Otherwise
    // any earlier name is cleared.
    if (Paths::isPlainFileName(name) && Paths::fileExists(soundsFolder() + name))
        SoundFile = name;
    else
        SoundFile.clear();
}

void TEventMessage::RemoveSoundFile()
{
    if (!SoundFile.isEmpty())
        removePlainFile(soundsFolder(), SoundFile);
    // The name is cleared whether or not the file could be removed.
    SoundFile.clear();
}
