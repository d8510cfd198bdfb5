#pragma once
// The designer's sound player on Qt Multimedia. A machine without an audio output
// plays nothing and reports no error: the player then makes no media player at all
// (Qt's back ends are not safe to run without a device) and ends each sound at once.

#include "designer/SoundPlayer.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

class QtSoundPlayer : public SoundPlayer
{
    Q_OBJECT

public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    QString fileName() const override { return m_fileName; }
    void play(const QString &path) override;
    void stop() override;
    void close() override;
    void beep() override;

    /// Whether the machine has an audio output to play on.
    static bool hasAudioOutput();

private:
    /// Makes the media player on first use; false without an audio output.
    bool ensurePlayer();

    QString m_fileName;
    // Declared in this order so that the player goes before the output it plays into.
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};
