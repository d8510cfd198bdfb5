/*
 * Records each dialog request as one tab-separated line appended to the log file instead of
 * showing it, and gives the answer a run without a user needs: Ok for a box with only Ok, No for
 * any question, and no file name for a file dialog. write escapes backslashes and line breaks so
 * that each call stays on one line, and parseLine undoes that escaping for whoever reads the file.
 */
#include "designer/DialogLog.h"

namespace {

QString kindOf(DialogService::Icon icon, DialogService::Buttons buttons)
{
    // Any buttons other than a lone Ok make the box a question, whatever its icon.
    if (buttons != DialogService::Buttons::Ok)
        return QStringLiteral("question");
    switch (icon) {
    case DialogService::Icon::Error:
        return QStringLiteral("error");
    case DialogService::Icon::Warning:
        return QStringLiteral("warning");
    default:
        return QStringLiteral("information");
    }
}

QString escaped(QString text)
{
    // Backslashes are doubled first, so an escaped line break cannot be mistaken for a real
    // backslash followed by n; tabs become spaces because a tab separates the fields. Example:
    // a\b, a line break, then c is written as a\\b\nc.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', u' ');
}

} // namespace

DialogLog::DialogLog(const QString &fileName) : m_file(fileName)
{
    // Append mode keeps the lines of earlier dialogs and earlier runs in the same file.
    m_file.open(QIODevice::Append | QIODevice::Text);
}

DialogService::Answer DialogLog::showMessage(const QString &caption, const QString &text, Icon icon, Buttons buttons)
{
    write(kindOf(icon, buttons), caption, text);
    // Only a box whose sole button is Ok gets Ok; every question is answered No.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

void DialogLog::showError(const QString &text)
{
    write(QStringLiteral("error"), QString(), text);
}

void DialogLog::flashWindow()
{
    write(QStringLiteral("flash"), QString(), QString());
}

std::optional<QString> DialogLog::getOpenFileName(const FileRequest &request)
{
    write(QStringLiteral("open"), request.caption, QString());
    // No name means the caller sees the dialog as cancelled.
    return std::nullopt;
}

std::optional<QString> DialogLog::getSaveFileName(const FileRequest &request)
{
    write(QStringLiteral("save"), request.caption, QString());
    return std::nullopt;
}

QStringList DialogLog::parseLine(const QString &line)
{
    // Splitting on tabs before unescaping is sound because escaped leaves no tab inside a field.
    QStringList fields = line.split(u'\t');
    for (QString &field : fields) {
        QString plain;
        for (qsizetype i = 0; i < field.size(); ++i) {
            // A backslash before another character takes that character as it stands, except that
            // n becomes a line break; a backslash at the very end of a field is kept. Example: the
            // field a\\b reads back as a\b. Tabs turned into spaces are not restored.
            if (field[i] == u'\\' && i + 1 < field.size()) {
                ++i;
                plain += field[i] == u'n' ? QChar(u'\n') : field[i];
            } else {
                plain += field[i];
            }
        }
        field = plain;
    }
    return fields;
}

void DialogLog::write(const QString &kind, const QString &caption, const QString &text)
{
    // Written and flushed at once: the test reads the file while the program runs.
    m_file.write((kind + u'\t' + escaped(caption) + u'\t' + escaped(text) + u'\n').toUtf8());
    m_file.flush();
}
