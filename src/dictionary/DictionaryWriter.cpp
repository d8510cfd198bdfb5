#include "dictionary/DictionaryWriter.h"

#include "platform/DateTimeText.h"
#include "dictionary/DictionaryConstants.h"
#include "dictionary/DictionaryInfoTexts.h"
#include "platform/NumberText.h"
#include "dictionary/TDictionary.h"

#include <QRegularExpression>

#include <array>

namespace DictionaryWriter {

namespace {

class SectionWriter
{
public:
    SectionWriter(IniDocument &document, QString section)
        : m_document(document)
        , m_section(std::move(section))
    {
    }

    void always(const QString &key, const QString &value) { m_document.writeString(m_section, key, value); }

    /// Written when there is something to write; else an old value must not come back.
    /// An empty value whose key, when absent, reads as something else (absentReadsAs)
    /// is written empty, so that it reads back empty.
    void optional(const QString &key, const QString &value, const QString &absentReadsAs = {})
    {
        if (value.isEmpty() && absentReadsAs.isEmpty())
            m_document.deleteKey(m_section, key);
        else
            m_document.writeString(m_section, key, value);
    }

    QStringView present(const QString &key) const { return m_document.valueView(m_section, key).value_or(QStringView()); }

    /// Removes the numbered keys ("Line7", "12", "Line07") other than 1 to count as just written.
    void dropUnwrittenNumberedKeys(const QString &prefix, int count)
    {
        const QRegularExpression numbered(QStringLiteral("^%1(\\d+)$").arg(QRegularExpression::escape(prefix)),
                                          QRegularExpression::CaseInsensitiveOption);
        for (const QString &key : m_document.keyNames(m_section)) {
            const QRegularExpressionMatch match = numbered.match(key);
            if (!match.hasMatch())
                continue;
            bool ok = false;
            const int number = match.captured(1).toInt(&ok);
            const bool written = ok && number >= 1 && number <= count
                && key.compare(prefix + QString::number(number), Qt::CaseInsensitive) == 0;
            if (!written)
                m_document.deleteKey(m_section, key);
        }
    }

private:
    IniDocument &m_document;
    QString m_section;
};

/// Keys whose file text the dictionary may not be able to write again.
enum class KeptKey { DataType, AccessType, LowLimit, HighLimit, DefaultValue };

/// A limit or default that the file gives as something other than a number, such as
/// "$NODEID+0x180" in a CiA 306 file, reads as a type limit.
bool keepsLimitText(const TElement &element, KeptKey key, QStringView fileText)
{
    if (element.ValueKind != Dictionary::kIntegerKind || NumberText::parseInt64(fileText))
        return false;
    TElement probe(element.ElementKind);
    probe.SetDataType(element.DataType);
    switch (key) {
    case KeptKey::LowLimit:
        probe.SetLowLimit(fileText.toString());
        return probe.LowLimit == element.LowLimit;
    case KeptKey::HighLimit:
        probe.SetHighLimit(fileText.toString());
        return probe.HighLimit == element.HighLimit;
    default:
        probe.SetLowLimit(element.LowLimit);
        probe.SetDefaultValue(fileText.toString());
        return probe.DefaultValue == element.DefaultValue;
    }
}

/// A text the dictionary reads as something it can hold but cannot write back: a
/// data type beyond one byte (the CiA profile types 0x0060-0x025F) read as its low
/// byte, an access type the table does not know, a limit that is no number. While the
/// element still holds exactly what that text reads as, the file keeps its own text.
bool keepsFileText(const TElement &element, KeptKey key, QStringView fileText)
{
    if (fileText.isEmpty())
        return false;
    switch (key) {
    case KeptKey::DataType: {
        const auto code = NumberText::parseInt32(fileText);
        return code && (*code < 0 || *code > 0xFF) && quint8(*code) == element.DataType;
    }
    case KeptKey::AccessType:
        return TElement::TextToAccessType(fileText.toString()) == 0
               && TElement::AccessTypeToText(element.AccessType).isEmpty();
    default:
        return keepsLimitText(element, key, fileText);
    }
}

void writeKeepingFileText(SectionWriter &writer, const TElement &element, KeptKey which, const QString &key,
                          const QString &value)
{
    if (keepsFileText(element, which, writer.present(key)))
        return;
    writer.optional(key, value);
}

/// What a reader takes for ParameterValue when the key is absent: the default value,
/// which for an integer is never empty.
QString absentParameterValue(const TElement &element)
{
    TElement probe(element.ElementKind);
    probe.SetDataType(element.DataType);
    probe.SetLowLimit(element.LowLimit);
    probe.SetDefaultValue(element.DefaultValue);
    return probe.DefaultValue;
}

/// Object keys: ParameterName, UserText, ObjectType, DataType, AccessType,
/// DefaultValue, PDOMapping, LowLimit, HighLimit, ParameterValue, Denotation, Hidden,
/// SubNumber; a sub-index has no UserText and no SubNumber.
void writeElement(IniDocument &document, const QString &section, const TElement &element, int subCount)
{
    const bool object = element.ElementKind == Dictionary::kObjectElement;
    SectionWriter writer(document, section);
    writer.optional(QStringLiteral("ParameterName"), element.ParameterName);
    if (object)
        writer.optional(QStringLiteral("UserText"), element.UserText);
    writer.always(QStringLiteral("ObjectType"), QStringLiteral("0x") + NumberText::hexText(element.ObjectType));
    writeKeepingFileText(writer, element, KeptKey::DataType, QStringLiteral("DataType"),
                         element.DataType ? QStringLiteral("0x") + NumberText::hexText(element.DataType, 4) : QString());
    writeKeepingFileText(writer, element, KeptKey::AccessType, QStringLiteral("AccessType"),
                         TElement::AccessTypeToText(element.AccessType));
    writeKeepingFileText(writer, element, KeptKey::DefaultValue, QStringLiteral("DefaultValue"), element.DefaultValue);
    writer.optional(QStringLiteral("PDOMapping"),
                    element.PDOMapping != -1 ? QString::number(int(element.PDOMapping)) : QString());
    writeKeepingFileText(writer, element, KeptKey::LowLimit, QStringLiteral("LowLimit"), element.LowLimit);
    writeKeepingFileText(writer, element, KeptKey::HighLimit, QStringLiteral("HighLimit"), element.HighLimit);
    writer.optional(QStringLiteral("ParameterValue"), element.ParameterValue,
                    element.ParameterValue.isEmpty() ? absentParameterValue(element) : QString());
    writer.optional(QStringLiteral("Denotation"), element.Denotation);
    writer.optional(QStringLiteral("Hidden"), element.Hidden ? QStringLiteral("1") : QString());
    // The true count: an object of 256 sub-indices must not read back as one of none.
    if (object)
        writer.optional(QStringLiteral("SubNumber"), subCount ? QString::number(subCount) : QString());
}

void writeInfoTexts(const TDictionary &dictionary, IniDocument &document, const QString &fileName,
                    const QDateTime &now)
{
    // "hh:nnAM/PM" puts the hour on a 12-hour clock: 00:15 is "12:15AM", 13:07 "01:07PM".
    const QString time = DateTimeText::format(QStringLiteral("hh:nnAM/PM"), now);
    const QString date = DateTimeText::format(QStringLiteral("mm-dd-yyyy"), now);
    for (const DictionaryInfoText &info : dictionaryInfoTexts()) {
        SectionWriter writer(document, QLatin1String(info.section));
        const QString key = QLatin1String(info.key);
        if (info.writtenAsStored)
            writer.optional(key, dictionary.*info.field, absentInfoText(info, dictionary));
        else if (key.endsWith(u"Time"))
            writer.always(key, time);
        else if (key.endsWith(u"Date"))
            writer.always(key, date);
        else
            writer.always(key, fileName);
    }
}

void writeComments(const TDictionary &dictionary, IniDocument &document)
{
    SectionWriter writer(document, QStringLiteral("Comments"));
    writer.always(QStringLiteral("Lines"), QString::number(dictionary.Comments.size()));
    for (int line = 0; line < dictionary.Comments.size(); ++line)
        writer.always(QStringLiteral("Line%1").arg(line + 1), dictionary.Comments[line]);
    writer.dropUnwrittenNumberedKeys(QStringLiteral("Line"), int(dictionary.Comments.size()));
}

void writeTypeDefinitions(IniDocument &document)
{
    SectionWriter types(document, QStringLiteral("TypeDefinitions"));
    types.always(QStringLiteral("SupportedObjects"), QStringLiteral("2"));
    types.always(QStringLiteral("1"), QStringLiteral("0xA0"));
    types.always(QStringLiteral("2"), QStringLiteral("0xF0"));
    struct Definition
    {
        const char *section;
        const char *name;
        const char *dataType;
    };
    for (const Definition &definition : {Definition{"A0", "ARGSTABLE", "0x000F"}, Definition{"F0", "FORMULA", "0x0009"}}) {
        SectionWriter writer(document, QLatin1String(definition.section));
        writer.always(QStringLiteral("ParameterName"), QLatin1String(definition.name));
        writer.always(QStringLiteral("ObjectType"), QStringLiteral("0x5"));
        writer.always(QStringLiteral("DataType"), QLatin1String(definition.dataType));
        writer.always(QStringLiteral("AccessType"), QStringLiteral("ro"));
        writer.always(QStringLiteral("DefaultValue"), QStringLiteral("0"));
        writer.always(QStringLiteral("PDOMapping"), QStringLiteral("0"));
    }
}

void writeObjects(const TDictionary &dictionary, IniDocument &document)
{
    std::array<int, Dictionary::kCategoryCount> counts{};
    for (const auto &index : dictionary.Indices)
        if (index->Category < Dictionary::kCategoryCount)
            ++counts[index->Category];
    for (int category = 0; category < Dictionary::kCategoryCount; ++category)
        document.writeString(QLatin1String(Dictionary::kCategorySections[std::size_t(category)]),
                             QStringLiteral("SupportedObjects"), QString::number(counts[std::size_t(category)]));

    // The lists are numbered from 1 in dictionary order on every save.
    std::array<int, Dictionary::kCategoryCount> numbers{};
    for (const auto &index : dictionary.Indices) {
        Q_ASSERT_X(index->Category < Dictionary::kCategoryCount, "DictionaryWriter", "object of no list");
        const QString section = NumberText::hexText(index->IndexNumber);
        if (index->Category < Dictionary::kCategoryCount) {
            const int number = ++numbers[index->Category];
            document.writeString(QLatin1String(Dictionary::kCategorySections[index->Category]),
                                 QString::number(number), QStringLiteral("0x") + section);
        }
        writeElement(document, section, *index, index->SubCount());
        for (const auto &sub : index->Subs)
            writeElement(document, section + QStringLiteral("sub") + NumberText::hexText(sub->SubIndex), *sub, 0);
    }
    for (int category = 0; category < Dictionary::kCategoryCount; ++category) {
        SectionWriter list(document, QLatin1String(Dictionary::kCategorySections[std::size_t(category)]));
        list.dropUnwrittenNumberedKeys(QString(), counts[std::size_t(category)]);
    }
}

} // namespace

void write(const TDictionary &dictionary, IniDocument &document, const QString &fileName, const QDateTime &now)
{
    writeInfoTexts(dictionary, document, fileName, now);
    writeComments(dictionary, document);
    if (dictionary.HasFormulas)
        writeTypeDefinitions(document);
    writeObjects(dictionary, document);
}

} // namespace DictionaryWriter
