#pragma once
// An ini file held whole in memory, as every configuration and dictionary file of
// the system is read and written. Sections and keys match regardless of letter
// case (Cyrillic too); order is kept; the first of two equal sections or keys
// wins; what is not written again is kept; comment lines (";") are dropped.
// Files are Windows-1251, written with CR LF, read with CR LF or LF.

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class IniDocument
{
public:
    IniDocument() = default;

    /// Windows-1251 bytes; a leading UTF-8 byte-order mark is skipped.
    static IniDocument fromBytes(const QByteArray &bytes);
    static IniDocument fromText(const QString &text);
    /// A missing file gives an empty document, as an ini file opened for writing
    /// would be. A file that is there but cannot be read (no permission, a folder or
    /// a pipe in its place, a read error) is a failure with the user's text
    /// "Ошибка чтения файла <path>: <reason>": callers must never take it for empty.
    static Result<IniDocument> fromFile(const QString &path);

    QByteArray toBytes() const;
    QString toText() const;
    /// Writes the whole document and returns the bytes written; throws SystemError
    /// when the file cannot be written.
    QByteArray saveToFile(const QString &path) const;

    bool isEmpty() const { return m_sections.empty(); }
    void clear();

    // Reading
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    /// The text of a key as the document holds it, or nothing when it is absent: a
    /// view into the document, valid until the document is next changed.
    std::optional<QStringView> valueView(const QString &section, const QString &key) const;
    /// Decimal or "0x" hex; a missing key or a text that is no number gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    qint64 readInt64(const QString &section, const QString &key, qint64 defaultValue) const;
    /// True when the integer is not 0; a missing key or a non-number gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    QStringList sectionNames() const;
    /// Key names of the first section of that name, in file order.
    QStringList keyNames(const QString &section) const;
    /// Key/value pairs of the first section of that name, in file order.
    QList<QPair<QString, QString>> sectionValues(const QString &section) const;

    // Writing: an existing key keeps its place, a new one goes to the end of its
    // section, a new section to the end of the document.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint64 value);
    /// Written "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);
    /// Removes every section of that name.
    void eraseSection(const QString &section);
    /// Removes every line of that key from the first section of that name.
    void deleteKey(const QString &section, const QString &key);

private:
    // One line of a section as it will be written: "key=value", or any other text.
    // A line read from the file is a view into the document's source text, which is
    // never changed and is shared by every copy of the document, so reading a file
    // costs no allocation per line; a line written since views a text its section
    // owns. Kept small: a device file has millions of lines.
    struct Line
    {
        const QChar *data = nullptr;
        int length = 0;
        int keyBegin = 0;
        int keyLength = 0; ///< 0 for a line without "=" or with an empty key
        int valueBegin = 0;
        int nextSameHash = -1; ///< the next line whose key has the same folded hash
        int ownText = -1; ///< the section's own text it views, -1 for the source

        QStringView text() const { return QStringView(data, length); }
        QStringView key() const { return text().mid(keyBegin, keyLength); }
        QStringView value() const { return text().mid(valueBegin); }
        bool hasKey() const { return keyLength > 0; }
    };
    struct Section
    {
        QStringView name; ///< into the source text, or into ownName for a written section
        QString ownName;
        std::vector<Line> lines;
        /// Texts of lines written since the read; a view into a QString stays valid
        /// when the vector moves it, and copies of the document share the buffers.
        std::vector<QString> ownTexts;
        int nextSameHash = -1; ///< the next section whose name has the same folded hash
        bool repeatsName = false; ///< an earlier section has the same name and wins
        /// folded-name hash -> first line with it; built on the first lookup in a long section
        mutable QHash<size_t, int> keyIndex;
        mutable bool keyIndexValid = false;
    };

    static constexpr std::size_t kLinearSearchLimit = 24;

    /// A hash of the name as letter case folds it: equal names in any case hash alike.
    static size_t foldedHash(QStringView name);
    /// Letter case folds one UTF-16 unit to one, so names of different lengths differ.
    static bool sameName(QStringView a, QStringView b)
    {
        return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
    }
    void parse(const QString &text);
    void rebuildSectionIndex();
    void indexSection(int section);
    static int findKey(const Section &section, QStringView key);
    static void indexKeys(const Section &section);
    static void indexKey(const Section &section, int line);
    static Line makeLine(QStringView text);
    /// A line of a text the section keeps: in the slot of the line it replaces, if any.
    static Line makeOwnLine(Section &section, QString text, int replacedSlot);
    static void dropUnusedOwnTexts(Section &section);
    const Section *findSection(QStringView name) const;
    Section &sectionForWriting(const QString &name);
    const Line *findLine(const QString &section, const QString &key) const;

    QString m_source; ///< the decoded file; lines read from it are views into it
    std::vector<Section> m_sections;
    QHash<size_t, int> m_sectionIndex; ///< folded-name hash -> first section with it
    /// The section found last: a reader or writer visits one section's keys in a row,
    /// and the sections of a file in the order the file has them.
    mutable int m_lastSection = -1;
};
