#pragma once
// A sound player that plays nothing and records what it was asked: the files
// played, stops, closes and beeps. finishPlayback() and failPlayback() stand in
// for the end of a sound and a file the player cannot play.

#include "designer/SoundPlayer.h"

#include <QStringList>

class RecordingSoundPlayer : public SoundPlayer
{
public:
    QString fileName() const override { return m_fileName; }
    void play(const QString &path) override
    {
        m_fileName = path;
        played << path;
        sounding = true;
    }
    void stop() override
    {
        ++stops;
        endSound();
    }
    void close() override
    {
        ++closes;
        m_fileName.clear();
        sounding = false;
    }
    void beep() override { ++beeps; }

    void finishPlayback() { endSound(); }
    void failPlayback(const QString &text)
    {
        emit failed(text);
        endSound();
    }

    QStringList played;
    int stops = 0;
    int closes = 0;
    int beeps = 0;
    bool sounding = false;

private:
    void endSound()
    {
        if (!sounding)
            return;
        sounding = false;
        emit finished();
    }

    QString m_fileName;
};
