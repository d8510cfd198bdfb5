/*
 * Compares an exported page with its golden file as raw bytes, and decodes both from Windows-1251
 * only on a mismatch, to find the first differing line. The xmllint checks run the tool as a child
 * process and return its standard error, or a message when it hangs or fails. The XML check first
 * rewrites two entities, then writes a UTF-8 copy into a temporary folder for xmllint to read.
 */
#include "journal/ExportedPageCheck.h"

#include "platform/Cp1251Codec.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace ExportedPageCheck {

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString xmllint(const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("xmllint")), arguments);
    // After 60 seconds the check reports a failure rather than waiting on.
    if (!process.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("xmllint exit code %1: %2").arg(process.exitCode()).arg(errors);
    // A zero exit code still returns any warnings the tool printed.
    return errors;
}

} // namespace

QString goldenDifference(const QString &pagePath, const QString &goldenName)
{
    const QString goldenPath = QStringLiteral(TEST_DATA_DIR "/journal-export/") + goldenName;
    const QByteArray page = readFile(pagePath);
    const QByteArray golden = readFile(goldenPath);
    if (page == golden)
        return {};
    const QString actualPath =
        QStringLiteral(TEST_BINARY_DIR "/") + QString(goldenName).replace(QStringLiteral(".golden."), ".actual.");
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(actualPath);
    QFile::copy(pagePath, actualPath);
    // Lines split at LF only, so a lost CR shows as a difference too.
    const QStringList pageLines = Cp1251Codec::decode(page).split(QLatin1Char('\n'));
    const QStringList goldenLines = Cp1251Codec::decode(golden).split(QLatin1Char('\n'));
    // Counts the lines equal in both texts; when one is a prefix of the other, value gives "<end>"
    // for the missing line.
    qsizetype line = 0;
    while (line < pageLines.size() && line < goldenLines.size() && pageLines[line] == goldenLines[line])
        ++line;
    return QStringLiteral("%1 differs from %2 at line %3:\n  page:   %4\n  golden: %5")
        .arg(actualPath, goldenPath)
        .arg(line + 1)
        .arg(pageLines.value(line, QStringLiteral("<end>")), goldenLines.value(line, QStringLiteral("<end>")));
}

bool xmllintAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
}

QString htmlErrors(const QString &path)
{
    return xmllint({QStringLiteral("--html"), QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
}

QString xmlErrors(const QString &path)
{
    QString text = Cp1251Codec::decode(readFile(path));
    text.replace(QStringLiteral("&laquo;"), QStringLiteral("&#171;"));
    text.replace(QStringLiteral("&raquo;"), QStringLiteral("&#187;"));

    // The folder and its file are deleted when the function returns, after xmllint has read them.
    QTemporaryDir folder;
    const QString utf8Path = folder.filePath(QStringLiteral("page.xhtml"));
    QFile utf8(utf8Path);
    if (!utf8.open(QIODevice::WriteOnly) || utf8.write(text.toUtf8()) < 0)
        return QStringLiteral("cannot write ") + utf8Path;
    utf8.close();
    return xmllint({QStringLiteral("--noout"), QStringLiteral("--nonet"), utf8Path});
}

} // namespace ExportedPageCheck
