#pragma once
// The Window menu of the main window: one entry per open child window (structure
// windows, plan windows, the components box) in the order they opened, with the
// caption and picture of its menu item, and the running numbers that tell windows
// of one kind apart ("Структура сети", "Структура сети [2]", ...). The main window
// mirrors this list in its menu.

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class WindowList
{
public:
    struct Entry
    {
        QPointer<QObject> window;
        QString caption;
        int imageIndex = -1;
        bool checked = false;
    };

    /// Numbered kinds of window; each counts from 1 again after resetNumbers().
    enum class Kind { Structure, Plan };

    void add(QObject *window, const QString &caption, int imageIndex);
    /// Removes the first entry with that caption (letter case ignored); false when
    /// there is none.
    bool remove(const QString &caption);
    /// Checks the first entry with that caption and unchecks the others; false when
    /// there is none.
    bool check(const QString &caption);

    const std::vector<Entry> &entries() const { return m_entries; }
    bool contains(const QObject *window) const;
    /// "(нет окон)" stands in the menu exactly when no listed window is open.
    bool placeholderVisible() const { return m_entries.empty(); }
    /// The listed windows of that class or a class derived from it, in menu order.
    std::vector<QObject *> windowsOfClass(const char *className) const;

    unsigned takeNumber(Kind kind);
    void resetNumbers();

    /// The caption of the n-th window of a kind: the first keeps the form's caption.
    static QString numberedCaption(const QString &caption, unsigned number);
    /// Window captions compare regardless of letter case. The list holds captions as
    /// the windows show them; the menu shows an "&" of a caption as it stands.
    static bool sameCaption(const QString &first, const QString &second);

private:
    std::vector<Entry>::iterator find(const QString &caption);

    std::vector<Entry> m_entries;
    unsigned m_structureCount = 0;
    unsigned m_planCount = 0;
};
