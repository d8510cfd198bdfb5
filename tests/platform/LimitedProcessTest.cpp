/*
 * Runs /bin/sh scripts through runLimited with a ProcessLimits value and checks the Result. A
 * child that exits cleanly within its bounds succeeds. Timeouts, processor, memory and file-size
 * limits, signals, error exits and missing programs each give a failure with a readable reason.
 * The last test checks that a grandchild started by a timed-out child also ends. Only substrings
 * of errorText are compared.
 */
#include "platform/LimitedProcess.h"
#include "support/ProcessState.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// helper becomes $0 of the script, so any extra arguments start at $1.
Result<void> runScript(const QString &script, const ProcessLimits &limits, const QStringList &more = {})
{
    return runLimited(kShell, QStringList{QStringLiteral("-c"), script, QStringLiteral("helper")} + more, limits);
}

} // namespace

TEST(LimitedProcess, ChildWithinItsLimits_Succeeds)
{
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(runScript(QStringLiteral("printf done > \"$1\""), {}, {written}));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "done");
}

TEST(LimitedProcess, ChildOverALimitOrFailing_IsAFailure)
{
    ProcessLimits tight;
    tight.seconds = 2;
    tight.memoryBytes = 64LL << 20;
    tight.fileBytes = 1LL << 20;
    // An empty message only requires failure, since contains with an empty string is always true.
    // In the error-exit row the last stderr line must reach the error text.
    const struct
    {
        const char *name;
        QString script;
        const char *message;
    } rows[] = {
        {"runs past its time", QStringLiteral("exec sleep 600"), "did not finish within 2 s"},
        {"loops on the processor", QStringLiteral("while :; do :; done"), ""},
        {"grows past its memory", QStringLiteral("exec perl -e '$x = q(a) x (1 << 30); print length $x'"), ""},
        {"writes past its file size", QStringLiteral("exec head -c 100000000 /dev/zero > \"$1\""), "signal"},
        {"crashes", QStringLiteral("kill -SEGV $$"), "signal 11"},
        {"exits with an error", QStringLiteral("echo first >&2; echo 'the reason' >&2; exit 3"), "the reason"},
        {"reads no input", QStringLiteral("read line; test -z \"$line\" && exit 4"), "exit code 4"},
    };
    QTemporaryDir folder;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Result<void> result = runScript(row.script, tight, {folder.filePath(QStringLiteral("big"))});
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.errorText().contains(QString::fromUtf8(row.message))) << result.errorText().toStdString();
    }
}

TEST(LimitedProcess, MissingProgram_FailsWithoutStarting)
{
    const Result<void> result = runLimited(QStringLiteral("/nonexistent/helper"), {});
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.errorText().contains(QStringLiteral("/nonexistent/helper")));
}

TEST(LimitedProcess, ChildOverItsTime_EndsWithEverythingItStarted)
{
    // Only the direct child was killed: what it had started ran on.
    QTemporaryDir folder;
    const QString pids = folder.filePath(QStringLiteral("pids"));
    ProcessLimits tight;
    tight.seconds = 1;
    // The script writes the background sleep's process id to $1 and then waits on it, so the time
    // limit strikes while a grandchild is running.
    const Result<void> result = runScript(QStringLiteral("sleep 600 & echo $! > \"$1\"; wait"), tight, {pids});
    ASSERT_FALSE(result);
    QFile file(pids);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // pollFor then waits for that grandchild to end after the timeout.
    const qint64 started = file.readAll().trimmed().toLongLong();
    ASSERT_GT(started, 0);
    // Its new parent reaps it in its own time.
    EXPECT_TRUE(pollFor([started] { return !processRuns(started); })) << "the child's own child " << started << " still runs";
}
