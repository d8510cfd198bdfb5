#pragma once
// Opens a page in headless Chromium, as a user opens the reports and exported journals,
// and returns what the browser made of it: the document it built (after its scripts ran)
// and what the page wrote to the console, uncaught script errors included.
//
// Every start is independent of the others and of the user's browser: a fresh profile,
// home and cache in a temporary folder, and no network (the browser otherwise tries it
// at every start). The browser gets a generous bound: several may start at once on a
// busy machine of two cores.

#include <QString>
#include <QStringList>

#include <chrono>

struct BrowserPage
{
    /// Why the browser gave no page (it did not start, did not end in its bound, or
    /// failed), with all it printed; empty when it did.
    QString failure;
    /// The document as the browser serialised it, its scripts run.
    QString dom;
    /// The console messages of the page in order, each as "message", source: url (line).
    QStringList console;

    bool loaded() const { return failure.isEmpty(); }
};

class HeadlessBrowser
{
public:
    /// Debian's chromium package; absent only on a machine set up by hand.
    static QString programPath();
    static bool installed();

    static constexpr std::chrono::seconds kBound{90};

    /// Opens the file as file:// URL and waits for the browser to end.
    static BrowserPage load(const QString &filePath, std::chrono::milliseconds bound = kBound);
};
