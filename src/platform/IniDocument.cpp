#include "IniDocument.h"

#include "Cp1251Codec.h"
#include "NumberText.h"
#include "SystemError.h"

#include <QFile>
#include <QSaveFile>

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

IniDocument IniDocument::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromBytes(file.readAll());
}

void IniDocument::parse(const QString &text)
{
    Section *current = nullptr;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = NumberText::trimmedControl(QStringView(text).mid(start, end - start));
        start = end + 1;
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
        Line entry;
        entry.original = line.toString();
        qsizetype eq = line.indexOf(u'=');
        if (eq >= 0) {
            entry.key = NumberText::trimmedControl(line.left(eq)).toString();
            entry.value = line.mid(eq + 1).toString();
        }
        current->lines.push_back(std::move(entry));
    }
    for (Section &section : m_sections)
        rebuildKeyIndex(section);
    rebuildSectionIndex();
}

void IniDocument::rebuildSectionIndex()
{
    // QHash::insert replaces; walk backwards so the first section wins.
    m_sectionIndex.clear();
    m_sectionIndex.reserve(qsizetype(m_sections.size()));
    for (int i = int(m_sections.size()) - 1; i >= 0; --i)
        m_sectionIndex.insert(fold(m_sections[i].name), i);
}

void IniDocument::rebuildKeyIndex(Section &section)
{
    section.keyIndex.clear();
    for (int i = int(section.lines.size()) - 1; i >= 0; --i)
        if (!section.lines[i].key.isEmpty())
            section.keyIndex.insert(fold(section.lines[i].key), i);
}

QString IniDocument::toText() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += u'[';
        text += section.name;
        text += QStringLiteral("]\r\n");
        for (const Line &line : section.lines) {
            if (line.original.isNull())
                text += line.key + u'=' + line.value;
            else
                text += line.original;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toBytes()) < 0 || !file.commit())
        throw SystemError(QStringLiteral("Ошибка записи файла %1: %2").arg(path, file.errorString()));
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
    auto it = found->keyIndex.constFind(fold(key));
    return it == found->keyIndex.constEnd() ? nullptr : &found->lines[*it];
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
    return line ? line->value : defaultValue;
}

int IniDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
    return NumberText::parseInt32(line->value).value_or(defaultValue);
}

qint64 IniDocument::readInt64(const QString &section, const QString &key, qint64 defaultValue) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return defaultValue;
    return NumberText::parseInt64(line->value).value_or(defaultValue);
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
            if (!line.key.isEmpty())
                names.append(line.key);
    return names;
}

QList<QPair<QString, QString>> IniDocument::sectionValues(const QString &section) const
{
    QList<QPair<QString, QString>> values;
    if (const Section *found = findSection(section))
        for (const Line &line : found->lines)
            if (!line.key.isEmpty())
                values.append({line.key, line.value});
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
    const QString folded = fold(key);
    auto it = target.keyIndex.constFind(folded);
    if (it != target.keyIndex.constEnd()) {
        Line &line = target.lines[*it];
        line.key = key;
        line.value = oneLine;
        line.original = QString();
        return;
    }
    target.lines.push_back(Line{key, oneLine, QString()});
    target.keyIndex.insert(folded, int(target.lines.size()) - 1);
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
    const QString folded = fold(key);
    const auto before = target.lines.size();
    std::erase_if(target.lines, [&](const Line &l) { return !l.key.isEmpty() && fold(l.key) == folded; });
    if (target.lines.size() != before)
        rebuildKeyIndex(target);
}
