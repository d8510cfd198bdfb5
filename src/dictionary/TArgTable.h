#pragma once
// The argument table of a device's formulas: 255 entries, each the 8-digit code of
// one operand with a use count and a value for the formula emulator. Entry k is
// sub-index k + 1 of the table object and token 256 + k of a formula.

#include <QString>

#include <array>

class TArgTable
{
public:
    struct TArgument
    {
        QString Text = QStringLiteral("00000000");
        qint32 UseCount = 0;
        qint32 Value = 0;
    };

    /// The array always holds this many entries; only the first EntryCount take part.
    static constexpr int kEntryLimit = 255;

    /// IndexNumber 0, 1020 bytes, 255 entries, all free.
    TArgTable();

    TArgument GetArgument(int entry) const;
    /// The device's table size in bytes, 4 per entry. Sub-indices are two hex digits,
    /// so at most 255 entries can be reached however large the device's table is.
    void SetSize(int sizeInBytes);
    /// Finds the entry in use with this text, or takes the first unused one. False
    /// when all EntryCount entries are in use.
    bool AddArgument(const QString &text, int &entry);
    /// Drops one use; an entry no longer used becomes free with value 0.
    void ReleaseArgument(int entry);
    /// Frees the first EntryCount entries.
    void Clear();
    /// An empty text stores the free marker.
    void SetArgumentText(int entry, const QString &text);
    void SetArgumentValue(int entry, qint32 value);
    void SetArgumentUseCount(int entry, qint32 count);
    void Assign(const TArgTable &source);
    /// Same size, index and, entry by entry, the same text and use count. The
    /// emulator's values play no part: trying a formula changes nothing a device holds.
    bool IsEqual(const TArgTable &other) const;
    /// True for the free marker "00000000".
    static bool IsFree(const QString &text);

    quint16 TableSize() const { return m_tableSize; }
    int EntryCount() const { return m_entryCount; }
    /// Entries among the first EntryCount with a use count above 0.
    int UsedCount() const;

    quint16 IndexNumber = 0;

private:
    static bool validEntry(int entry) { return entry >= 0 && entry < kEntryLimit; }

    quint16 m_tableSize = 1020;
    int m_entryCount = kEntryLimit;
    std::array<TArgument, kEntryLimit> m_entries;
};
