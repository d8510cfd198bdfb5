#pragma once
// What a project load could not read while it kept everything else: node files,
// structure files and plan files, and the address of a node that loaded without one,
// each named as the project names it ("System_2026121318475012\2026121318475023.ini",
// "Plans\2026121318480077.ini"), with the reason and what a save then does with what
// the file held: the network is written as it loaded, so the user is told before
// working on it.

#include <QString>

#include <vector>

/// Why a file of the project was not read, as the user reads it.
namespace UnreadReason {
inline const QString kMissing = QStringLiteral("файл не найден");
inline const QString kUnreadable = QStringLiteral("файл не читается");
inline const QString kBadFileName = QStringLiteral("недопустимое имя файла");
inline const QString kBadFolderName = QStringLiteral("недопустимое имя папки");
inline const QString kListedTwice = QStringLiteral("файл указан в структуре повторно");
/// The file holds no node of the level its place in the structure file asks for.
inline const QString kWrongPlace = QStringLiteral("узел не подходит к своему месту в структуре");
/// A device whose bus unit, or a bus unit whose controller, did not load has no place.
inline const QString kParentMissing = QStringLiteral("не загружен узел, к которому он подключён");
/// The node loaded, but its file gives no address from 0 to 255 (300, "abc", no key).
inline const QString kAddressUnread = QStringLiteral("адрес в файле узла не читается");
} // namespace UnreadReason

class PartialLoadReport
{
public:
    /// What a save does with what the file would have held.
    enum class SaveEffect {
        NodeLeftOut,       ///< the node, and the devices connected to it, are not written
        ControllerLeftOut, ///< the controller's folder or structure file: the whole controller
        PlanLeftOut,       ///< the plan is not written
        PlanWrittenEmpty,  ///< the plan stays, without its devices and picture, and is written so
        AddressKept,       ///< the node stays, and its file is written with what it held
    };

    struct Entry
    {
        QString file; ///< as the project names it: "System_<stamp>\<file>", "Plans\<file>"
        QString reason;
        SaveEffect effect;
        /// The node that loaded from the file, as the user finds it in the tree; empty
        /// for a file that gave no node.
        QString node = {};
        bool operator==(const Entry &) const = default;
    };

    /// The box shows this many files; a damaged project may name thousands.
    static constexpr int kShownEntries = 10;
    /// Longer names are cut: a damaged file may hold a name of any length.
    static constexpr int kLongestName = 80;

    void add(const QString &file, const QString &reason, SaveEffect effect, const QString &node = {})
    {
        m_entries.push_back({file, reason, effect, node});
    }
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.empty(); }
    const std::vector<Entry> &entries() const { return m_entries; }

    /// The warning the user reads: that the project loaded only in part, the first
    /// kShownEntries files one a line under their reasons (a node that loaded on the
    /// line above its file), "и ещё N" for the rest, and what a save then does, one
    /// line for each effect among all the files.
    QString text() const;

private:
    std::vector<Entry> m_entries;
};
