#include "model/PartialLoadReport.h"

#include <QStringList>

#include <algorithm>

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

using SaveEffect = PartialLoadReport::SaveEffect;

/// The ends of "При сохранении проект будет записан", in the order they are told.
struct EffectText
{
    SaveEffect effect;
    const char16_t *text;
};

constexpr EffectText kEffectTexts[] = {
    {SaveEffect::ControllerLeftOut, u"без контроллеров с непрочитанной папкой или structure.ini"},
    {SaveEffect::NodeLeftOut, u"без узлов, которые не удалось прочитать, и их устройств"},
    {SaveEffect::PlanLeftOut, u"без планов, чьи файлы не удалось прочитать"},
    {SaveEffect::PlanWrittenEmpty, u"с пустыми планами вместо тех, чьи файлы не найдены"},
    {SaveEffect::AddressKept, u"с узлами, чей адрес не читается, и их файлами без изменений; обмен с такими "
                              u"устройствами невозможен, пока узлу не задан адрес"},
};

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
        for (auto entry = m_entries.begin(); entry != shownEnd; ++entry) {
            if (entry->reason != reason)
                continue;
            if (entry->node.isEmpty()) {
                lines << QStringLiteral("    ") + shownName(entry->file);
            } else {
                lines << QStringLiteral("    ") + shownName(entry->node);
                lines << QStringLiteral("        ") + shownName(entry->file);
            }
        }
    }
    if (shownEnd != m_entries.end())
        lines << QStringLiteral("и ещё ") + QString::number(m_entries.end() - shownEnd);
    // Every file counts here, also those the box does not name.
    QStringList effects;
    for (const EffectText &told : kEffectTexts)
        if (std::any_of(m_entries.begin(), m_entries.end(),
                        [&](const Entry &entry) { return entry.effect == told.effect; }))
            effects << QStringLiteral("    ") + QString::fromUtf16(told.text);
    lines << QString() << QStringLiteral("При сохранении проект будет записан:") << effects.join(QStringLiteral(";\n")) + u'.';
    return lines.join(u'\n');
}
