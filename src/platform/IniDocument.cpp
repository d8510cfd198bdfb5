/*
 * Reads and writes Windows-style INI text. parse keeps the decoded text in m_source, and every
 * section name and line it makes is a view into that string; lines written later keep their text
 * in their section's ownTexts instead. Section lookups go through a hash index of case-folded
 * names. Sections longer than kLinearSearchLimit also get a key index, built on their first
 * lookup. Both indexes chain equal hashes through nextSameHash in file order, so the first of
 * equal names wins. findSection remembers the last section it found, which makes reading in file
 * order cheap. toText and toBytes write sections and lines separated by CR LF, and saveToFile
 * writes the bytes through a temporary file.
 */
#include "platform/IniDocument.h"

#include "platform/Cp1251Codec.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The three leading bytes tested for are dropped when present, and the rest is decoded by
// Cp1251Codec.
IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    QByteArray content = bytes;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    document.parse(Cp1251Codec::decode(content));
    return document;
}

IniDocument IniDocument::fromText(const QString &text)
{
    IniDocument document;
    document.parse(text);
    return document;
}

Result<IniDocument> IniDocument::fromFile(const QString &path)
{
    Result<std::optional<QByteArray>> bytes = Paths::readFile(path);
    if (!bytes)
        return bytes.error();
    // A read error is passed on, but an empty optional from Paths::readFile gives an empty
    // document rather than an error.
    return bytes->has_value() ? fromBytes(**bytes) : IniDocument();
}

void IniDocument::parse(const QString &text)
{
    // Section names and lines made below point into m_source, so it must stay unchanged for as
    // long as they exist.
    m_source = text;
    const QStringView source(m_source);
    // A section's lines are gathered first and stored in one allocation of their size.
    std::vector<Line> gathered;
    // At most one section a "[": no reallocation, and no copy of them all, on the way.
    m_sections.reserve(std::size_t(std::count(source.begin(), source.end(), u'[')));
    // Moves the lines gathered so far into the last section opened, then empties the buffer for
    // the next section.
    auto closeSection = [&] {
        if (!m_sections.empty())
            m_sections.back().lines.assign(std::make_move_iterator(gathered.begin()),
                                           std::make_move_iterator(gathered.end()));
        gathered.clear();
    };
    qsizetype start = 0;
    // The test is <= so that the text after the last break is still read. Tracing "a\r\nb": end
    // stops at 1, start becomes 2 and then 3 for the CR LF, the next line is "b" with end 4, and
    // start 5 ends the loop.
    while (start <= source.size()) {
        // Lines end at CR LF, LF or a lone CR, as Windows splits a text file.
        qsizetype end = start;
        while (end < source.size() && source[end] != u'\n' && source[end] != u'\r')
            ++end;
        QStringView line = NumberText::trimmedControl(source.mid(start, end - start));
        start = end + 1;
        if (end + 1 < source.size() && source[end] == u'\r' && source[end + 1] == u'\n')
            ++start;
        // Blank lines and lines starting with ';' are not kept at all, so toText does not write
        // them back.
        if (line.isEmpty() || line.front() == u';')
            continue;
        // A line is a header only when it both starts with '[' and ends with ']', so "[a" is an
        // ordinary line. The name is trimmed again inside the brackets, so "[ Main ]" is named
        // Main.
        if (line.front() == u'[' && line.back() == u']') {
            closeSection();
            Section section;
            section.name = NumberText::trimmedControl(line.mid(1, line.size() - 2));
            m_sections.push_back(std::move(section));
            continue;
        }
        if (m_sections.empty())
            continue; // lines before the first section belong to none
        gathered.push_back(makeLine(line));
    }
    closeSection();
    rebuildSectionIndex();
}

// Only the key is trimmed here; the value runs from just after the first '=' to the end of the
// line. For "  Size = 10", eq is 7, the key is "Size" with keyBegin 2 and keyLength 4, and
// valueBegin is 8. A line with no '=' gets valueBegin equal to its length.
IniDocument::Line IniDocument::makeLine(QStringView text)
{
    Line line;
    line.data = text.data();
    line.length = int(text.size());
    const qsizetype eq = text.indexOf(u'=');
    if (eq >= 0) {
        const QStringView rawKey = text.left(eq);
        const QStringView key = NumberText::trimmedControl(rawKey);
        // An empty key is placed at offset 0 rather than measured from its data pointer.
        line.keyBegin = key.isEmpty() ? 0 : int(key.data() - rawKey.data());
        line.keyLength = int(key.size());
        line.valueBegin = int(eq + 1);
    } else {
        line.valueBegin = int(text.size());
    }
    return line;
}

// Passing the slot of the line being replaced reuses that slot, so repeated writes to one key do
// not grow ownTexts. A slot below zero appends a new text.
IniDocument::Line IniDocument::makeOwnLine(Section &section, QString text, int replacedSlot)
{
    int slot = replacedSlot;
    if (slot < 0) {
        slot = int(section.ownTexts.size());
        section.ownTexts.push_back(std::move(text));
    } else {
        section.ownTexts[std::size_t(slot)] = std::move(text);
    }
    Line line = makeLine(QStringView(section.ownTexts[std::size_t(slot)]));
    line.ownText = slot;
    return line;
}

void IniDocument::dropUnusedOwnTexts(Section &section)
{
    // Deleted lines leave their texts behind; once most are unused, keep only the used.
    if (section.ownTexts.size() <= 2 * section.lines.size() + 8)
        return;
    std::vector<QString> used;
    for (Line &line : section.lines) {
        if (line.ownText < 0)
            continue;
        // Copying a QString shares its buffer, so each line's data pointer stays valid after the
        // old vector is dropped. Slots are renumbered in line order.
        used.push_back(section.ownTexts[std::size_t(line.ownText)]);
        line.ownText = int(used.size()) - 1;
    }
    section.ownTexts = std::move(used);
}

size_t IniDocument::foldedHash(QStringView name)
{
    // FNV-1a over the folded UTF-16 units. Surrogates are left out: they fold as pairs,
    // and equal names must hash alike; the names are compared in full anyway.
    size_t hash = 14695981039346656037ULL;
    for (const QChar c : name) {
        if (c.isSurrogate())
            continue;
        hash = (hash ^ c.toCaseFolded().unicode()) * 1099511628211ULL;
    }
    return hash;
}

// Appends the line at the end of its hash chain. Callers must index lines in increasing order for
// the first-of-equal-keys rule to hold: indexKeys does so, and writeString indexes only the line
// it appended last.
void IniDocument::indexKey(const Section &section, int line)
{
    const size_t hash = foldedHash(section.lines[std::size_t(line)].key());
    auto found = section.keyIndex.find(hash);
    if (found == section.keyIndex.end()) {
        section.keyIndex.insert(hash, line);
        return;
    }
    // Lines of one hash are chained in file order, so the first of equal keys wins.
    const Line *last = &section.lines[std::size_t(*found)];
    while (last->nextSameHash >= 0)
        last = &section.lines[std::size_t(last->nextSameHash)];
    const_cast<Line *>(last)->nextSameHash = line;
}

void IniDocument::indexKeys(const Section &section)
{
    section.keyIndex.clear();
    section.keyIndex.reserve(qsizetype(section.lines.size()));
    // Old links are cleared first, or chains from an earlier build would join the new ones.
    for (const Line &line : section.lines)
        const_cast<Line &>(line).nextSameHash = -1;
    for (int i = 0; i < int(section.lines.size()); ++i)
        if (section.lines[std::size_t(i)].hasKey())
            indexKey(section, i);
    section.keyIndexValid = true;
}

int IniDocument::findKey(const Section &section, QStringView key)
{
    // Small sections are scanned directly, so they never build an index. In both paths the result
    // is the first matching line in file order, or -1.
    if (section.lines.size() <= kLinearSearchLimit) {
        for (std::size_t i = 0; i < section.lines.size(); ++i) {
            const Line &line = section.lines[i];
            if (line.hasKey() && sameName(line.key(), key))
                return int(i);
        }
        return -1;
    }
    // A deleteKey leaves the index invalid, and it is rebuilt here on the next lookup.
    if (!section.keyIndexValid)
        indexKeys(section);
    int at = section.keyIndex.value(foldedHash(key), -1);
    while (at >= 0 && !sameName(section.lines[std::size_t(at)].key(), key))
        at = section.lines[std::size_t(at)].nextSameHash;
    return at;
}

// Must be called for sections in increasing order. repeatsName marks a section whose name already
// appears earlier, which lets the fast path in findSection skip it and return the same section the
// hash path would.
void IniDocument::indexSection(int section)
{
    Section &indexed = m_sections[std::size_t(section)];
    indexed.nextSameHash = -1;
    indexed.repeatsName = false;
    const size_t hash = foldedHash(indexed.name);
    auto found = m_sectionIndex.find(hash);
    if (found == m_sectionIndex.end()) {
        m_sectionIndex.insert(hash, section);
        return;
    }
    // Sections of one hash are chained in file order, so the first of equal names wins.
    int last = *found;
    for (;;) {
        if (sameName(m_sections[std::size_t(last)].name, indexed.name))
            indexed.repeatsName = true;
        if (m_sections[std::size_t(last)].nextSameHash < 0)
            break;
        last = m_sections[std::size_t(last)].nextSameHash;
    }
    m_sections[std::size_t(last)].nextSameHash = section;
}

void IniDocument::rebuildSectionIndex()
{
    // Positions shift after an erase, so the remembered section must be forgotten.
    m_lastSection = -1;
    m_sectionIndex.clear();
    m_sectionIndex.reserve(qsizetype(m_sections.size()));
    for (int i = 0; i < int(m_sections.size()); ++i)
        indexSection(i);
}

QString IniDocument::toText() const
{
    qsizetype length = 0;
    for (const Section &section : m_sections) {
        // The 6 covers "[", "]", the CR LF after the header and the blank CR LF that closes the
        // section; each line adds 2 for its own CR LF.
        length += section.name.size() + 6;
        for (const Line &line : section.lines)
            length += line.text().size() + 2;
    }
    QString text;
    text.reserve(length);
    for (const Section &section : m_sections) {
        text += u'[';
        text += section.name;
        text += QStringLiteral("]\r\n");
        for (const Line &line : section.lines) {
            text += line.text();
            text += QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The byte count assumes Cp1251Codec::encodeInto writes one byte per UTF-16 unit; the assert
// checks that the end pointer lands exactly on the end of the buffer.
QByteArray IniDocument::toBytes() const
{
    // Encoded line by line into one buffer: a large file is never held twice as text.
    static constexpr QStringView kLineEnd = u"\r\n";
    qsizetype length = 0;
    for (const Section &section : m_sections) {
        length += section.name.size() + 6;
        for (const Line &line : section.lines)
            length += line.text().size() + 2;
    }
    QByteArray bytes(length, Qt::Uninitialized);
    char *out = bytes.data();
    auto put = [&out](QStringView text) { out = Cp1251Codec::encodeInto(text, out); };
    for (const Section &section : m_sections) {
        put(u"[");
        put(section.name);
        put(u"]");
        put(kLineEnd);
        for (const Line &line : section.lines) {
            put(line.text());
            put(kLineEnd);
        }
        put(kLineEnd);
    }
    Q_ASSERT_X(out == bytes.data() + bytes.size(), "IniDocument::toBytes", "length miscounted");
    return bytes;
}

QByteArray IniDocument::saveToFile(const QString &path) const
{
    // A temporary file renamed over the target: a failed write never leaves half a
    // file. No sync to disk: the programs write thousands of node files in a row,
    // and the project file is what must survive a crash.
    const QByteArray bytes = toBytes();
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // mkstemp replaces the XXXXXX in place with a unique name and creates the file.
    const int fd = ::mkstemp(temporary.data());
    // Throws SystemError with the path and the system's message, so no step after a failure runs.
    auto fail = [&](int error) {
        throw SystemError(QStringLiteral("Ошибка записи файла %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    };
    if (fd < 0)
        fail(errno);
    // umask can only be read by setting it, so it is set and restored at once. The temporary file
    // then gets the mode a normal create would give it: with a mask of 022, 0666 becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would loop forever, so it is reported as a full disk. A partial
        // write just continues from where it stopped.
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temporary.constData());
            fail(error);
        }
        written += n;
    }
    // If close or rename fails, the temporary file is removed and the target is left as it was.
    if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        fail(error);
    }
    // The bytes are returned so the caller gets exactly what was written.
    return bytes;
}

void IniDocument::clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_source.clear();
    m_lastSection = -1;
}

const IniDocument::Section *IniDocument::findSection(QStringView name) const
{
    // The one found last, then the one after it in the file, before any hashing.
    if (m_lastSection >= 0) {
        // The clamp keeps the check inside the vector when the last section was the final one.
        // Reading sections 3 and then 4 in file order finds each one without hashing.
        const int next = std::min(m_lastSection + 1, int(m_sections.size()) - 1);
        for (int at = m_lastSection; at <= next; ++at) {
            const Section &candidate = m_sections[std::size_t(at)];
            if (!candidate.repeatsName && sameName(candidate.name, name)) {
                m_lastSection = at;
                return &candidate;
            }
        }
    }
    // Walks the chain for this hash until a name matches in full, since different names can share
    // a hash.
    int at = m_sectionIndex.value(foldedHash(name), -1);
    while (at >= 0 && !sameName(m_sections[std::size_t(at)].name, name))
        at = m_sections[std::size_t(at)].nextSameHash;
    if (at < 0)
        return nullptr;
    m_lastSection = at;
    return &m_sections[std::size_t(at)];
}

const IniDocument::Line *IniDocument::findLine(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found)
        return nullptr;
    const int at = findKey(*found, key);
    return at < 0 ? nullptr : &found->lines[std::size_t(at)];
}

bool IniDocument::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniDocument::valueExists(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QString IniDocument::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = findLine(section, key);
    return line ? line->value().toString() : defaultValue;
}

std::optional<QStringView> IniDocument::valueView(const QString &section, const QString &key) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return std::nullopt;
    return line->value();
}

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
    // A value that NumberText::parseInt32 cannot parse gives the default, the same as a missing
    // key.
    return NumberText::parseInt32(line->value()).value_or(defaultValue);
}

qint64 IniDocument::readInt64(const QString &section, const QString &key, qint64 defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
    return NumberText::parseInt64(line->value()).value_or(defaultValue);
}

bool IniDocument::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any nonzero integer is true, so "2" reads as true, while a value that is not a number gives
    // the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Repeated names are listed once for each section that has them, in file order.
QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section &section : m_sections)
        names.append(section.name.toString());
    return names;
}

QStringList IniDocument::keyNames(const QString &section) const
{
    QStringList names;
    if (const Section *found = findSection(section))
        for (const Line &line : found->lines)
            if (line.hasKey())
                names.append(line.key().toString());
    return names;
}

QList<QPair<QString, QString>> IniDocument::sectionValues(const QString &section) const
{
    QList<QPair<QString, QString>> values;
    if (const Section *found = findSection(section))
        for (const Line &line : found->lines)
            if (line.hasKey())
                values.append({line.key().toString(), line.value().toString()});
    return values;
}

// A new section is appended with its name held in ownName and indexed at once. The returned
// reference belongs to m_sections and lasts only until the next section is added.
IniDocument::Section &IniDocument::sectionForWriting(const QString &name)
{
    if (const Section *found = findSection(name))
        return const_cast<Section &>(*found);
    Section section;
    section.ownName = name;
    section.name = section.ownName;
    m_sections.push_back(std::move(section));
    indexSection(int(m_sections.size()) - 1);
    return m_sections.back();
}

void IniDocument::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break in a value would start a new line of the file.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    Section &target = sectionForWriting(section);
    const int at = findKey(target, key);
    // The line is left alone only when it has exactly the form key=value, with the key spelled the
    // same way. "Size = 10" is rewritten as "Size=10" even when the value read is unchanged.
    if (at >= 0) {
        Line &present = target.lines[std::size_t(at)];
        // A save over the file it was read from writes most lines as they stand.
        if (present.keyBegin == 0 && present.key() == key && present.length == key.size() + 1 + oneLine.size()
            && present.value() == oneLine)
            return;
    }
    QString text;
    text.reserve(key.size() + 1 + oneLine.size());
    text += key;
    text += u'=';
    text += oneLine;
    // A line read from the file gets a new slot, while a line written earlier reuses its own slot.
    Line line = makeOwnLine(target, std::move(text), at >= 0 ? target.lines[std::size_t(at)].ownText : -1);
    if (at >= 0) {
        // Same key in another spelling at most: the index stays right.
        line.nextSameHash = target.lines[std::size_t(at)].nextSameHash;
        target.lines[std::size_t(at)] = std::move(line);
        return;
    }
    target.lines.push_back(std::move(line));
    // Keep a built index up to date, so writing n new keys costs n, not n squared.
    if (target.keyIndexValid)
        indexKey(target, int(target.lines.size()) - 1);
}

void IniDocument::writeInteger(const QString &section, const QString &key, qint64 value)
{
    // The value is written in decimal; readInteger and readInt64 read it back.
    writeString(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniDocument::eraseSection(const QString &section)
{
    const auto before = m_sections.size();
    // Every section with this name is removed, repeats included, and their own texts go with them.
    std::erase_if(m_sections, [&](const Section &s) { return sameName(s.name, section); });
    if (m_sections.size() != before)
        rebuildSectionIndex();
}

// Removes every line of the key in the section, not only the first. The index is marked invalid
// instead of patched, because the positions after each removed line shift.
void IniDocument::deleteKey(const QString &section, const QString &key)
{
    const Section *found = findSection(section);
    if (!found)
        return;
    Section &target = const_cast<Section &>(*found);
    std::erase_if(target.lines, [&](const Line &l) { return l.hasKey() && sameName(l.key(), key); });
    target.keyIndexValid = false;
    dropUnusedOwnTexts(target);
}
