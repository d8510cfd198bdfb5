/*
 * Runs xmllint as a child process to check an exported page in two ways. The HTML check reads the
 * file as it stands. The XML check reads a UTF-8 copy that the code writes into a temporary
 * folder. Each check returns xmllint's standard error text, which is empty when there are no
 * complaints, or a short description when the tool could not be run to completion.
 */
#include "XhtmlCheck.h"

#include "platform/Cp1251Codec.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace XhtmlCheck {

namespace {

// Returns the standard error text only when xmllint exits normally with code 0, so warnings it
// prints still count as complaints. A run longer than 60 seconds, a crash or a non-zero exit
// yields a message in place of that text.
QString run(const QStringList &arguments)
{
    QProcess xmllint;
    xmllint.start(QStandardPaths::findExecutable(QStringLiteral("xmllint")), arguments);
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    const QString errors = QString::fromUtf8(xmllint.readAllStandardError());
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return QStringLiteral("xmllint exit code %1: %2").arg(xmllint.exitCode()).arg(errors);
    return errors;
}

} // namespace

bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
}

QString htmlErrors(const QString &path)
{
    return run({QStringLiteral("--html"), QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
}

QString xmlErrors(const QString &path)
{
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    // Only the two quote entities are rewritten to numeric references; every other part of the
    // text reaches xmllint unchanged.
    QString text = Cp1251Codec::decode(page.readAll());
    text.replace(QStringLiteral("&laquo;"), QStringLiteral("&#171;"));
    text.replace(QStringLiteral("&raquo;"), QStringLiteral("&#187;"));

    // The temporary folder and the copy inside it are removed when folder goes out of scope, which
    // happens after run has returned.
    QTemporaryDir folder;
    const QString utf8Path = folder.filePath(QStringLiteral("page.xhtml"));
    QFile utf8(utf8Path);
    if (!utf8.open(QIODevice::WriteOnly) || utf8.write(text.toUtf8()) < 0)
        return QStringLiteral("cannot write ") + utf8Path;
    utf8.close();
    return run({QStringLiteral("--noout"), QStringLiteral("--nonet"), utf8Path});
}

} // namespace XhtmlCheck
