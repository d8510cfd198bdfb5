/*
 * Keeps the formula argument table as a fixed array of 255 entries, of which only the first
 * m_entryCount take part. AddArgument and ReleaseArgument share entries by text and count their
 * uses. An entry whose use count drops to 0 gets the free marker "00000000". Assign copies another
 * table's size, index and entries, and IsEqual compares them without the emulator values.
 */
#include "dictionary/TArgTable.h"

#include <algorithm>

namespace {
const QString kFreeText = QStringLiteral("00000000");
}

TArgTable::TArgTable() = default;

TArgTable::TArgument TArgTable::GetArgument(int entry) const
{
    Q_ASSERT_X(validEntry(entry), "TArgTable::GetArgument", "entry out of range");
    // Q_ASSERT_X stops only debug builds; otherwise an out-of-range entry reads as a free default
    // entry.
    return validEntry(entry) ? m_entries[std::size_t(entry)] : TArgument{};
}

void TArgTable::SetSize(int sizeInBytes)
{
    // 1020 bytes give 255 entries, 2000 bytes are still capped at 255, and 10 bytes give 2.
    m_tableSize = quint16(std::clamp(sizeInBytes, 0, 0xFFFF));
    m_entryCount = std::min(m_tableSize / 4, kEntryLimit);
}

bool TArgTable::AddArgument(const QString &text, int &entry)
{
    int firstUnused = -1;
    // A single pass returns a used entry with equal text and remembers the first unused one. With
    // "A" at 0, entry 1 unused and "B" at 2, adding "B" raises entry 2's count, while adding "C"
    // takes entry 1.
    for (int k = 0; k < m_entryCount; ++k) {
        TArgument &argument = m_entries[std::size_t(k)];
        if (argument.UseCount > 0) {
            if (argument.Text == text) {
                ++argument.UseCount;
                entry = k;
                return true;
            }
        } else if (firstUnused < 0) {
            firstUnused = k;
        }
    }
    if (firstUnused < 0)
        return false;
    // An unused entry is taken even if its text was never reset.
    TArgument &argument = m_entries[std::size_t(firstUnused)];
    argument.Text = text;
    argument.UseCount = 1;
    entry = firstUnused;
    return true;
}

void TArgTable::ReleaseArgument(int entry)
{
    if (!validEntry(entry))
        return;
    TArgument &argument = m_entries[std::size_t(entry)];
    // An entry whose count is already 0 is reset to free as well.
    if (argument.UseCount > 0)
        --argument.UseCount;
    if (argument.UseCount == 0) {
        argument.Text = kFreeText;
        argument.Value = 0;
    }
}

void TArgTable::Clear()
{
    // Entries beyond the current count keep what they hold.
    for (int k = 0; k < m_entryCount; ++k)
        m_entries[std::size_t(k)] = TArgument{};
}

void TArgTable::SetArgumentText(int entry, const QString &text)
{
    // validEntry bounds by kEntryLimit, not by EntryCount, so every setter can reach entries
    // beyond the count.
    if (validEntry(entry))
        m_entries[std::size_t(entry)].Text = text.isEmpty() ? kFreeText : text;
}

void TArgTable::SetArgumentValue(int entry, qint32 value)
{
    if (validEntry(entry))
        m_entries[std::size_t(entry)].Value = value;
}

void TArgTable::SetArgumentUseCount(int entry, qint32 count)
{
    if (validEntry(entry))
        m_entries[std::size_t(entry)].UseCount = count;
}

void TArgTable::Assign(const TArgTable &source)
{
    // Clear uses the old count; SetSize must come before the loop so that exactly the source's
    // EntryCount entries are copied. Going through the setters turns an empty text into the free
    // marker.
    Clear();
    SetSize(source.m_tableSize);
    IndexNumber = source.IndexNumber;
    for (int k = 0; k < m_entryCount; ++k) {
        const TArgument &from = source.m_entries[std::size_t(k)];
        SetArgumentText(k, from.Text);
        SetArgumentValue(k, from.Value);
        SetArgumentUseCount(k, from.UseCount);
    }
}

bool TArgTable::IsEqual(const TArgTable &other) const
{
    // Equal sizes give equal entry counts, so one loop bound serves both tables.
    if (m_tableSize != other.m_tableSize || IndexNumber != other.IndexNumber)
        return false;
    for (int k = 0; k < m_entryCount; ++k) {
        const TArgument &mine = m_entries[std::size_t(k)];
        const TArgument &theirs = other.m_entries[std::size_t(k)];
        if (mine.Text != theirs.Text || mine.UseCount != theirs.UseCount)
            return false;
    }
    return true;
}

bool TArgTable::IsFree(const QString &text)
{
    return text == kFreeText;
}

int TArgTable::UsedCount() const
{
    // Entries past EntryCount are not counted, even when they are in use.
    return int(std::count_if(m_entries.begin(), m_entries.begin() + m_entryCount,
                             [](const TArgument &argument) { return argument.UseCount > 0; }));
}
