/*
 * Checks a page a browser has built against expectations collected beforehand: addText records an
 * element's expected text, and addMarkup and addAbsentMarkup record a string the serialised
 * document must or must not contain. faultsOf runs the text checks, then the markup checks, each
 * in the order added, and appends one fault per console message. A page with no faults therefore
 * met every expectation and logged nothing. Texts are compared after entities are resolved, while
 * markup is matched as a raw substring of the document.
 */
#include "support/ExpectedPage.h"

namespace {

// The browser writes &amp; &lt; &gt; and &nbsp; in texts, &quot; in attributes.
QString resolveEntities(QString text)
{
    // &amp; is replaced last so that an escaped entity stays literal: "&amp;lt;" becomes "&lt;",
    // not "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&nbsp;"), QString(QChar(0xA0)));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QString quoted(const QStringList &texts)
{
    // An empty list reads as none, and ["a", "b"] reads as "a", "b" with quotes around each.
    return texts.isEmpty() ? QStringLiteral("none") : u'"' + texts.join(QStringLiteral("\", \"")) + u'"';
}

} // namespace

void ExpectedPage::addText(const QString &label, const QString &startTag, const QString &text)
{
    m_texts.append({label, startTag, text});
}

void ExpectedPage::addMarkup(const QString &label, const QString &markup)
{
    m_markup.append({label, markup, true});
}

void ExpectedPage::addAbsentMarkup(const QString &label, const QString &markup)
{
    m_markup.append({label, markup, false});
}

QStringList ExpectedPage::elementTexts(const QString &dom, const QString &startTag)
{
    QStringList texts;
    // Each search resumes just past the previous tag, and the text runs to the next '<' or to the
    // end of the document, so <b class="x">A &amp; B</b> gives "A & B".
    for (qsizetype at = dom.indexOf(startTag); at >= 0; at = dom.indexOf(startTag, at)) {
        at += startTag.size();
        const qsizetype end = dom.indexOf(u'<', at);
        texts << resolveEntities(dom.mid(at, end < 0 ? -1 : end - at));
    }
    return texts;
}

QList<PageFault> ExpectedPage::faultsOf(const BrowserPage &page) const
{
    QList<PageFault> faults;
    for (const Text &expected : m_texts) {
        const QStringList found = elementTexts(page.dom, expected.startTag);
        if (!found.contains(expected.text))
            faults.append({expected.label, QStringLiteral("no %1 with \"%2\"; found %3")
                                               .arg(expected.startTag, expected.text, quoted(found))});
    }
    for (const Markup &expected : m_markup) {
        // A fault is made whenever containment disagrees with the expected presence.
        if (page.dom.contains(expected.markup) != expected.present)
            faults.append({expected.label,
                           (expected.present ? QStringLiteral("missing: ") : QStringLiteral("present: ")) + expected.markup});
    }
    for (const QString &message : page.console)
        faults.append({kConsoleFault, message});
    return faults;
}

QStringList labelsOf(const QList<PageFault> &faults)
{
    QStringList labels;
    for (const PageFault &fault : faults)
        labels << fault.label;
    return labels;
}

QString describe(const QList<PageFault> &faults)
{
    QString text;
    for (const PageFault &fault : faults)
        text += fault.label + QStringLiteral(": ") + fault.detail + u'\n';
    return text;
}
