#include "model/PartialLoadReport.h"

#include <QStringList>

namespace {

QString shownName(const QString &file)
{
    if (file.size() <= PartialLoadReport::kLongestName)
        return file;
    return file.left(PartialLoadReport::kLongestName - 1) + u'…';
}

QString heading(const QString &reason)
{
    return reason.left(1).toUpper() + reason.mid(1) + u':';
}

} // namespace

// The files go under their reasons, so that a line holds a name alone: a folder and
// file name fill the width of a message box already, and the devices of a bus unit
// that did not load share one reason.
QString PartialLoadReport::text() const
{
    QStringList lines{QStringLiteral("Проект загружен не полностью. Не удалось прочитать:")};
    const auto shownEnd = m_entries.begin() + std::ptrdiff_t(std::min(m_entries.size(), std::size_t(kShownEntries)));
    QStringList reasons;
    for (auto entry = m_entries.begin(); entry != shownEnd; ++entry)
        if (!reasons.contains(entry->reason))
            reasons << entry->reason;
    for (const QString &reason : reasons) {
        lines << heading(reason);
        for (auto entry = m_entries.begin(); entry != shownEnd; ++entry)
            if (entry->reason == reason)
                lines << QStringLiteral("    ") + shownName(entry->file);
    }
    if (shownEnd != m_entries.end())
        lines << QStringLiteral("и ещё ") + QString::number(m_entries.end() - shownEnd);
    lines << QString() << QStringLiteral("При сохранении проект будет записан без них.");
    return lines.join(u'\n');
}
