/*
 * Keeps menu entries in a vector in opening order and finds them by caption without regard to
 * letter case; `remove` and `check` act on the first match. The two running counters are separate
 * from the entries, so closing a window never gives its number back; only `resetNumbers` does.
 */
#include "designer/WindowList.h"

#include <algorithm>

void WindowList::add(QObject *window, const QString &caption, int imageIndex)
{
    m_entries.push_back({window, caption, imageIndex, false});
}

bool WindowList::remove(const QString &caption)
{
    const auto entry = find(caption);
    if (entry == m_entries.end())
        return false;
    m_entries.erase(entry);
    return true;
}

bool WindowList::check(const QString &caption)
{
    const auto entry = find(caption);
    if (entry == m_entries.end())
        return false;
    // Every entry is unchecked, the found one included, before it is checked, so at most one entry
    // is checked afterwards.
    for (Entry &other : m_entries)
        other.checked = false;
    entry->checked = true;
    return true;
}

bool WindowList::contains(const QObject *window) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [window](const Entry &entry) { return entry.window == window; });
}

std::vector<QObject *> WindowList::windowsOfClass(const char *className) const
{
    std::vector<QObject *> windows;
    for (const Entry &entry : m_entries) {
        // A window that has been destroyed leaves a null `QPointer` in its entry; such entries are
        // skipped.
        if (entry.window && entry.window->inherits(className))
            windows.push_back(entry.window.data());
    }
    return windows;
}

unsigned WindowList::takeNumber(Kind kind)
{
    // The counter is incremented before it is returned. The first call after a reset gives 1,
    // which `numberedCaption` leaves unnumbered. The second gives 2, which becomes "caption [2]".
    return kind == Kind::Structure ? ++m_structureCount : ++m_planCount;
}

void WindowList::resetNumbers()
{
    m_structureCount = 0;
    m_planCount = 0;
}

QString WindowList::numberedCaption(const QString &caption, unsigned number)
{
    return number > 1 ? caption + QStringLiteral(" [") + QString::number(number) + u']' : caption;
}

bool WindowList::sameCaption(const QString &first, const QString &second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

std::vector<WindowList::Entry>::iterator WindowList::find(const QString &caption)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&caption](const Entry &entry) { return sameCaption(entry.caption, caption); });
}
