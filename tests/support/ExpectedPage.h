#pragma once
// What a page must show once a browser has built it (support/HeadlessBrowser.h): texts
// as the browser decoded them, and markup of the built document, present or absent.
// Each expectation has a label; the faults of a page name the labels it failed, so a
// test can tell which check a damaged page trips.

#include "support/HeadlessBrowser.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PageFault
{
    QString label;
    QString detail;
};

/// Label of the fault a console message gives: the pages write nothing there, so each
/// message is a script error or a complaint of the browser.
inline const QString kConsoleFault = QStringLiteral("console");

class ExpectedPage
{
public:
    /// An element opening with startTag (as the browser writes it, e.g. <h3 class="x">)
    /// whose text, which holds no further markup, is this once entities are resolved.
    void addText(const QString &label, const QString &startTag, const QString &text);
    /// Markup the built document holds, e.g. an element with the class a script set.
    void addMarkup(const QString &label, const QString &markup);
    /// Markup the built document must not hold.
    void addAbsentMarkup(const QString &label, const QString &markup);

    /// Every expectation the page fails, in the order added, then its console messages.
    QList<PageFault> faultsOf(const BrowserPage &page) const;

    /// The texts of the elements that open with startTag, entities resolved.
    static QStringList elementTexts(const QString &dom, const QString &startTag);

private:
    struct Text
    {
        QString label;
        QString startTag;
        QString text;
    };
    struct Markup
    {
        QString label;
        QString markup;
        bool present;
    };
    QList<Text> m_texts;
    QList<Markup> m_markup;
};

/// The labels of the faults, for comparing with the labels a test expects.
QStringList labelsOf(const QList<PageFault> &faults);
/// One line per fault with its detail, for a failure message.
QString describe(const QList<PageFault> &faults);
