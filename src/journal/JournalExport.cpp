/*
 * Writes a journal as an XHTML page. BuildPage concatenates fixed UTF-8 line tables with generated
 * parts in document order: the head and style rules from the grid style, the header, one row per
 * record from BuildExportRow, and the maker's footer. ExportToHtml drives it inside a progress
 * stage whose total is the record count, joins the lines with CR LF, encodes them in Windows-1251
 * and saves them atomically. After a successful save it opens the file. The referenced TGridStyle
 * is shared, not copied, so it must outlive the exporter.
 */
#include "journal/JournalExport.h"

#include "journal/MakerInfo.h"
#include "journal/ReaderCommandLine.h"
#include "journal/ProgressStages.h"
#include "journal/RecordTexts.h"
#include "journal/TGridStyle.h"
#include "journal/TLog.h"
#include "journal/XhtmlText.h"
#include "platform/CancelFlag.h"
#include "platform/Cp1251Codec.h"
#include "platform/DateTimeText.h"
#include "platform/DocumentOpener.h"

#include <QSaveFile>

namespace chronika {

namespace {

using XhtmlText::escaped;

// Fixed UTF-8 texts, such as the maker's details, pass through the same escaping as journal data.
QString text(const char *utf8)
{
    return escaped(QString::fromUtf8(utf8));
}

/// "#rrggbb" digits of a Windows colour value 0x00BBGGRR.
QString cssColour(qint32 value)
{
    const quint32 colour = quint32(value);
    // Swaps the red and blue bytes and drops the top byte: 0x000000FF (red in BBGGRR) becomes
    // 0xFF0000.
    const quint32 rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    // Field width 6, base 16, zero fill, lower-case digits: 0x00FF00 gives "00ff00" and 0x0000FF
    // gives "0000ff".
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// Lines up to and inside the open style element. styleRules and the closing lines follow in
// BuildPage.
const char *const kHead[] = {
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">",
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ru\">",
    "<head>",
    "\t<title>Журнал событий</title>",
    "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1251\" />",
    "\t<style type=\"text/css\">",
    "\t\ttable {width: 95%; margin: 0 auto; text-align: center; border-collapse: collapse;}",
    "\t\ttd, th {border: 1px solid #808080;}",
    "\t\tth {height: 2em; color: #212FCD; font-size: 110%;}",
    "",
    "\t\t.header {margin: 5px 10px; color: #404040;}",
    "\t\t.header .software {float: left;}",
    "\t\t.header .company {float: right;}\t",
    "\t\t.clear {clear: both;}",
    "",
    "\t\t.data {text-align: center; margin: 5px 10px 25px;}",
    "\t\t.data p {margin: 0px;}",
    "\t\t.data h2 {color: #212FCD;}",
    "",
    "\t\t.footer {margin: 25px 10px; 5px; color: #404040;}",
    "\t\t.footer .address {float: left; width:33%; position: relative;}",
    ("\t\t.footer .company {float: left; margin-top: 0px; padding-top: 0.4em; text-align: center; width:34%; "
     "position: relative;}"),
    "\t\t.footer .contacts a {color: #404040; float: left; text-align: right; width:33%; position: relative;}",
    "",
    "\t\t.indicator {width: 10px;}",
    "\t\t.event {width: 50%}",
    "\t\t.object {width: 30%;}",
    "",
};

// Closes the data div that BuildPage opened after the header, then opens the table and its body.
const char *const kTableHead[] = {
    "\t</div>",
    "\t<div>",
    "\t\t<table>",
    "\t\t\t<thead>",
    ("\t\t\t\t<tr><th class=\"indicator\"></th><th>Время</th><th>Дата</th><th class=\"event\">Событие</th>"
     "<th class=\"object\">Объект</th></tr>"),
    "\t\t\t</thead>",
    "\t\t\t<tbody>",
};

// Closes the table and opens the footer, which BuildPage fills with the address and contacts.
const char *const kTableFoot[] = {
    "\t\t\t</tbody>",
    "\t\t</table>",
    "\t</div>",
    "\t<div class=\"footer\">",
    "\t\t<hr/>",
};

// Closes the contacts div, adds a clearing div, then closes the footer, body and html.
const char *const kFoot[] = {
    "\t\t</div>",
    "\t\t<div class=\"clear\"></div>",
    "\t</div>",
    "</body>",
    "</html>",
};

// The array size is deduced, so each fixed table is appended whole, one list entry per line.
template<std::size_t N>
void append(QStringList &lines, const char *const (&fixed)[N])
{
    for (const char *line : fixed)
        lines.append(QString::fromUtf8(line));
}

} // namespace

// Only a reference to the style is stored. Later calls read whatever the style holds at that time.
JournalExport::JournalExport(const TGridStyle &style, QString deviceName)
    : m_style(style), m_deviceName(std::move(deviceName))
{
}

QString JournalExport::BuildExportRow(const TLogEvent &record) const
{
    // A record without an event, or whose type the style lacks, gets class "default" so that it
    // still matches a rule.
    const QString type = record.Event && m_style.HasStyle(record.Event->TypeName) ? record.Event->TypeName.toLower()
                                                                                   : QStringLiteral("default");
    const RecordTexts texts = RecordTexts::of(record);
    // The indicator cell carries two classes, "indicator" plus "ok" or "error", taken from the
    // record's Invalid flag.
    return QStringLiteral("<tr class=\"") + escaped(type) + QStringLiteral("\"><td class=\"indicator ")
           + (record.Invalid ? QStringLiteral("error") : QStringLiteral("ok")) + QStringLiteral("\"></td><td>")
           + escaped(texts.time) + QStringLiteral("</td><td>") + escaped(texts.date)
           + QStringLiteral("</td><td class=\"event\">") + escaped(texts.event)
           + QStringLiteral("</td><td class=\"object\">") + escaped(texts.object) + QStringLiteral("</td></tr>");
}

QStringList JournalExport::styleRules() const
{
    QStringList rules;
    // One CSS rule per style item, in the style's own item order.
    for (int i = 0; i < m_style.GetCount(); ++i) {
        const TGridStyleItem *item = m_style.GetItem(i);
        // The item name is lower-cased the same way as the row class in BuildExportRow, so a rule
        // applies to rows of that event type.
        rules.append(QStringLiteral("\t\ttbody .") + XhtmlText::cssClassName(m_style.GetItemName(i).toLower())
                     + QStringLiteral(" {color: #") + cssColour(item->Font) + QStringLiteral("; background-color: #")
                     + cssColour(item->Back) + QStringLiteral(";}"));
    }
    return rules;
}

QStringList JournalExport::BuildPage(const TLog &journal, const QDateTime &now, Progress &progress) const
{
    QStringList lines;
    append(lines, kHead);
    lines += styleRules();
    // These lines close the style element left open by kHead, then open the body, the header and
    // the data div.
    lines << QStringLiteral("\t\t") << QStringLiteral("\t</style>") << QStringLiteral("</head>")
          << QStringLiteral("<body>") << QStringLiteral("\t<div class=\"header\">")
          << QStringLiteral("\t\t<h3 class=\"software\">") + escaped(ReaderCommandLine::programCaption())
                 + QStringLiteral("</h3>")
          << QStringLiteral("\t\t<h3 class=\"company\">") + text(MakerInfo::kName) + QStringLiteral("</h3>")
          << QStringLiteral("\t\t<hr class=\"clear\" />") << QStringLiteral("\t</div>")
          << QStringLiteral("\t<div class=\"data\">");
    if (!m_deviceName.isEmpty())
        lines << QStringLiteral("\t\t<h2>") + escaped(m_deviceName) + QStringLiteral("</h2>");
    lines << QStringLiteral("\t\t<h3>") + escaped(journal.Name) + QStringLiteral("</h3>")
          << QStringLiteral("\t\t<p>") + escaped(DateTimeText::format(QStringLiteral("hh:nn:ss, dd mmm yyyy"), now))
                 + QStringLiteral("</p>")
          << QStringLiteral("\t\t<p>Количество событий: ") + QString::number(journal.Count()) + QStringLiteral("</p>");
    append(lines, kTableHead);
    // One progress step per record matches the total of journal.Count() passed to begin in
    // ExportToHtml.
    for (const TLogEvent *record : journal) {
        lines.append(BuildExportRow(*record));
        progress.step();
    }
    append(lines, kTableFoot);
    lines << QStringLiteral("\t\t<div class=\"address\">") + text(MakerInfo::kPostalAddress) + QStringLiteral("<br/>")
                 + text(MakerInfo::kTelephones) + QStringLiteral("</div>")
          << QStringLiteral("\t\t<h3 class=\"company\">&laquo;") + text(MakerInfo::kLegalName)
                 + QStringLiteral("&raquo;</h3>")
          << QStringLiteral("\t\t<div class=\"contacts\">")
          << QStringLiteral("\t\t\t<a class=\"contacts\" href=\"http://") + text(MakerInfo::kWebSite)
                 + QStringLiteral("\">") + text(MakerInfo::kWebSite) + QStringLiteral("</a><br/>")
          << QStringLiteral("\t\t\t<a class=\"contacts\" href=\"mailto:") + text(MakerInfo::kMail)
                 + QStringLiteral("\">") + text(MakerInfo::kMail) + QStringLiteral("</a>");
    append(lines, kFoot);
    return lines;
}

bool JournalExport::ExportToHtml(const QString &fileName, const TLog &journal, Progress &progress,
                                 DocumentOpener &opener) const
{
    // The export stage offers no Cancel; the flag only keeps the window's contract.
    const CancelFlag cancel(progress);
    progress.begin(ProgressStages::caption(ProgressStages::ExportStage), journal.Count());
    // Clock is called once, so the whole page carries a single export time.
    const QStringList lines = BuildPage(journal, Clock(), progress);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any existing file as it was.
    QSaveFile file(fileName);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        // The lines are joined with CR LF and end with a final CR LF. The bytes are Windows-1251,
        // matching the charset declared in kHead.
        const QByteArray bytes = Cp1251Codec::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // A short write counts as failure and skips commit. An uncommitted QSaveFile discards its
        // temporary file.
        saved = file.write(bytes) == bytes.size() && file.commit();
    }
    if (saved)
        opener.open(fileName); // no program for .html is not an error of the export
    // The stage ends whether or not saving succeeded.
    progress.end();
    return saved;
}

} // namespace chronika
