#include "platform/IniDocument.h"

#include "platform/Cp1251Codec.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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
    return bytes->has_value() ? fromBytes(**bytes) : IniDocument();
}

void IniDocument::parse(const QString &text)
{
    Section *current = nullptr;
    qsizetype start = 0;
    while (start <= text.size()) {
        // Lines end at CR LF, LF or a lone CR, as Windows splits a text file.
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        QStringView line = NumberText::trimmedControl(QStringView(text).mid(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++start;
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']') {
            Section section;
            section.name = NumberText::trimmedControl(line.mid(1, line.size() - 2)).toString();
            m_sections.push_back(std::move(section));
            current = &m_sections.back();
            continue;
        }
        if (!current)
            continue; // lines before the first section belong to none
        current->lines.push_back(makeLine(line.toString()));
    }
    rebuildSectionIndex();
}

IniDocument::Line IniDocument::makeLine(QString text)
{
    Line line;
    line.text = std::move(text);
    const qsizetype eq = line.text.indexOf(u'=');
    if (eq >= 0) {
        const QStringView rawKey = QStringView(line.text).left(eq);
        const QStringView key = NumberText::trimmedControl(rawKey);
        line.keyBegin = key.isEmpty() ? 0 : key.data() - rawKey.data();
        line.keyLength = key.size();
        line.valueBegin = eq + 1;
    } else {
        line.valueBegin = line.text.size();
    }
    return line;
}

int IniDocument::findKey(const Section &section, const QString &key)
{
    if (section.lines.size() <= kLinearSearchLimit) {
        for (std::size_t i = 0; i < section.lines.size(); ++i) {
            const Line &line = section.lines[i];
            if (line.hasKey() && line.key().compare(key, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
    if (!section.keyIndexValid) {
        section.keyIndex.clear();
        for (int i = int(section.lines.size()) - 1; i >= 0; --i)
            if (section.lines[i].hasKey())
                section.keyIndex.insert(section.lines[i].key().toString().toCaseFolded(), i);
        section.keyIndexValid = true;
    }
    return section.keyIndex.value(fold(key), -1);
}

void IniDocument::rebuildSectionIndex()
{
    // QHash::insert replaces; walk backwards so the first section wins.
    m_sectionIndex.clear();
    m_sectionIndex.reserve(qsizetype(m_sections.size()));
    for (int i = int(m_sections.size()) - 1; i >= 0; --i)
        m_sectionIndex.insert(fold(m_sections[i].name), i);
}

QString IniDocument::toText() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += u'[';
        text += section.name;
        text += QStringLiteral("]\r\n");
        for (const Line &line : section.lines) {
            text += line.text;
            text += QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QByteArray IniDocument::toBytes() const
{
    return Cp1251Codec::encode(toText());
}

void IniDocument::saveToFile(const QString &path) const
{
    // A temporary file renamed over the target: a failed write never leaves half a
    // file. No sync to disk: the programs write thousands of node files in a row,
    // and the project file is what must survive a crash.
    const QByteArray bytes = toBytes();
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    auto fail = [&](int error) {
        throw SystemError(QStringLiteral("Ошибка записи файла %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    };
    if (fd < 0)
        fail(errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temporary.constData());
            fail(error);
        }
        written += n;
    }
    if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        fail(error);
    }
}

void IniDocument::clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    auto it = m_sectionIndex.constFind(fold(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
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

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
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
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section &section : m_sections)
        names.append(section.name);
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

IniDocument::Section &IniDocument::sectionForWriting(const QString &name)
{
    auto it = m_sectionIndex.constFind(fold(name));
    if (it != m_sectionIndex.constEnd())
        return m_sections[*it];
    Section section;
    section.name = name;
    m_sections.push_back(std::move(section));
    m_sectionIndex.insert(fold(name), int(m_sections.size()) - 1);
    return m_sections.back();
}

void IniDocument::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break in a value would start a new line of the file.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    Section &target = sectionForWriting(section);
    Line line = makeLine(key + u'=' + oneLine);
    const int at = findKey(target, key);
    if (at >= 0) {
        // Same key in another spelling at most: the index stays right.
        target.lines[std::size_t(at)] = std::move(line);
        return;
    }
    target.lines.push_back(std::move(line));
    // Keep a built index up to date, so writing n new keys costs n, not n squared.
    if (target.keyIndexValid)
        target.keyIndex.insert(fold(key), int(target.lines.size()) - 1);
}

void IniDocument::writeInteger(const QString &section, const QString &key, qint64 value)
{
    writeString(section, key, QString::number(value));
}

void IniDocument::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniDocument::eraseSection(const QString &section)
{
    const QString folded = fold(section);
    const auto before = m_sections.size();
    std::erase_if(m_sections, [&](const Section &s) { return fold(s.name) == folded; });
    if (m_sections.size() != before)
        rebuildSectionIndex();
}

void IniDocument::deleteKey(const QString &section, const QString &key)
{
    auto it = m_sectionIndex.constFind(fold(section));
    if (it == m_sectionIndex.constEnd())
        return;
    Section &target = m_sections[*it];
    std::erase_if(target.lines,
                  [&](const Line &l) { return l.hasKey() && l.key().compare(key, Qt::CaseInsensitive) == 0; });
    target.keyIndexValid = false;
}
