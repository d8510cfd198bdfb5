#pragma once
// What the messages dialog needs of a sound player: one file at a time, played
// from its start, stopped, let go of, the system's alert sound, and a notice when
// playback ends. The program plays through Qt Multimedia (designer/sound); tests
// use a player that records.

#include <QObject>
#include <QString>

class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SoundPlayer() override = default;

    /// The file the player holds; empty before the first play and after close().
    virtual QString fileName() const = 0;
    /// Opens the file and plays it from its start. A file that cannot be opened or
    /// played is reported through failed(), now or once the player finds out.
    virtual void play(const QString &path) = 0;
    virtual void stop() = 0;
    /// Lets go of the file.
    virtual void close() = 0;
    /// The system's alert sound.
    virtual void beep() = 0;

signals:
    /// Playback ended: the sound came to its end, was stopped or broke off.
    void finished();
    /// The file could not be opened or played; the text says why.
    void failed(const QString &text);
};
