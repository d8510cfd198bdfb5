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
    /// Writes the whole document; throws SystemError when the file cannot be written.
    void saveToFile(const QString &path) const;

    bool isEmpty() const { return m_sections.empty(); }
    void clear();

    // Reading
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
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
    // Key and value are positions in the text, so a line costs one allocation.
    struct Line
    {
        QString text;
        qsizetype keyBegin = 0;
        qsizetype keyLength = 0; ///< 0 for a line without "=" or with an empty key
        qsizetype valueBegin = 0;

        QStringView key() const { return QStringView(text).mid(keyBegin, keyLength); }
        QStringView value() const { return QStringView(text).mid(valueBegin); }
        bool hasKey() const { return keyLength > 0; }
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
        /// folded key -> first line with it; built on the first lookup in a long section
        mutable QHash<QString, int> keyIndex;
        mutable bool keyIndexValid = false;
    };

    static constexpr std::size_t kLinearSearchLimit = 24;

    static QString fold(const QString &name) { return name.toCaseFolded(); }
    void parse(const QString &text);
    void rebuildSectionIndex();
    static int findKey(const Section &section, const QString &key);
    static Line makeLine(QString text);
    const Section *findSection(const QString &name) const;
    Section &sectionForWriting(const QString &name);
    const Line *findLine(const QString &section, const QString &key) const;

    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; ///< folded name -> first section with it
};
