#pragma once
// Runs the simulated device for a test or a benchmark: writes the scenario to a
// temporary file, starts devsim, waits for the slave path of its pseudo-terminal,
// lists that path in SERIAL_EXTRA_PORTS, reads back devsim's frame log, and stops
// the device (restoring SERIAL_EXTRA_PORTS) when done or destroyed.
//
// Every line devsim had stays taken until this object goes: a descriptor of its own
// keeps the kernel from giving the line's number to the next pseudo-terminal. Once
// devsim has stopped, a client that opens the line again finds it gone, as an adapter
// pulled out would be, and never the device of a test running beside this one.

#include "support/ScopedEnvironmentVariable.h"
#include "support/WaitFor.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

struct DevsimFrame
{
    double timeMs;    ///< since devsim started
    QString text;     ///< request text with its checksum
    bool checksumOk;
};

class DevsimProcess
{
public:
    DevsimProcess();
    ~DevsimProcess();
    DevsimProcess(const DevsimProcess &) = delete;
    DevsimProcess &operator=(const DevsimProcess &) = delete;

    /// Starts devsim with the scenario text; false with errorText() on failure.
    bool start(const QString &scenario);
    void stop();
    bool isRunning() const;

    QString slavePath() const { return m_slavePath; }
    QString errorText() const { return m_error; }

    /// The request frames devsim received so far, in order.
    QList<DevsimFrame> receivedFrames() const;
    /// The texts of those frames without their checksums.
    QStringList requestTexts() const;
    /// Waits until devsim has logged at least count request frames (it reads the
    /// line on its own schedule); returns the frames logged by then. Generous, so
    /// that a loaded machine does not fail a test.
    QList<DevsimFrame> waitForFrames(qsizetype count, int timeoutMs = kGenerousWaitMs) const;
    /// The whole log as devsim wrote it, for failure messages.
    QString logText() const;

    /// Path of the devsim program of this build.
    static QString programPath();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_slavePath;
    QString m_error;
    std::optional<ScopedEnvironmentVariable> m_extraPorts;
    std::vector<int> m_linesKept;
};
