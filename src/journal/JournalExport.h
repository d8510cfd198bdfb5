#pragma once
// A journal exported as a self-contained XHTML 1.1 page in Windows-1251 with CR LF
// line ends: a header with the program's and the maker's name, the device and
// journal names, the time of export and the number of records, one table row per
// record (newest first) and the maker's contacts. Row colours come from the
// export's grid style: each style item becomes the rule "tbody .<name in lower
// case>", and each row takes the class of its event type when the style has one,
// else "default"; its indicator cell takes "ok" or "error". Every text is escaped.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class DocumentOpener;
class Progress;
class TGridStyle;
class TLog;
class TLogEvent;

namespace chronika {

class JournalExport
{
public:
    /// deviceName is the -device text; without one the page has no device heading.
    JournalExport(const TGridStyle &style, QString deviceName);

    /// One table row, without indentation.
    QString BuildExportRow(const TLogEvent &record) const;
    /// The page's lines; the progress steps once per record.
    QStringList BuildPage(const TLog &journal, const QDateTime &now, Progress &progress) const;

    /// Builds the page in the progress window's export stage, saves it (the old file
    /// stays untouched when saving fails) and opens it with the desktop's program.
    /// False when the page could not be saved; nothing is opened then.
    bool ExportToHtml(const QString &fileName, const TLog &journal, Progress &progress,
                      DocumentOpener &opener) const;

    static QString FailureText() { return QStringLiteral("Не удается экспортировать журнал событий"); }

    /// The export time on the page; the machine's clock unless a test sets another.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

private:
    QStringList styleRules() const;

    const TGridStyle &m_style;
    QString m_deviceName;
};

} // namespace chronika
