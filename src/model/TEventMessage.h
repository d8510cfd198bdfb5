#pragma once
// One of the six event messages the alarm network reports (fire, attention,
// failure, node lost, link lost, link restored): a fixed key, caption and colours,
// and the text and sound file the user sets per project. The sound is a copy of the
// chosen file in the project's Sounds folder, named by a time stamp.

#include <QString>
#include <QtGlobal>

class TEventMessage
{
public:
    /// Colours are Windows colour values (0x00BBGGRR).
    TEventMessage(const QString &key, const QString &caption, quint32 fontColour, quint32 backColour);

    bool HasSound() const { return !SoundFile.isEmpty(); }
    /// Where the sound file lies: the project's Sounds folder and SoundFile; empty
    /// without a sound.
    QString SoundPath() const;

    /// Takes a copy of the chosen sound file. The copy is made first, under a new
    /// time-stamp name with the chosen file's extension; only then is the old sound
    /// deleted, so a copy that fails leaves the message's sound as it was. False when
    /// the path is empty, the file is missing or no copy could be made.
    bool SetSoundFile(const QString &path);

    /// Loading a project: takes the sound named in the project when it is a plain
    /// file name whose file is in Sounds; otherwise the message has no sound, so no
    /// name of an earlier project survives into this one.
    void SetSoundIfPresent(const QString &name);

    /// Deletes the sound file and forgets it; forgotten also when it cannot be deleted.
    void RemoveSoundFile();

    QString Key;
    QString Text;
    QString SoundFile; ///< file name in tmpprjct/Sounds; empty = no sound
    QString Caption;
    quint32 FontColour;
    quint32 BackColour;
};
