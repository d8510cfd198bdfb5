#include "dictionary/DictionaryReader.h"

#include "dictionary/DictionaryConstants.h"
#include "dictionary/DictionaryInfoTexts.h"
#include "platform/NumberText.h"
#include "dictionary/TDictionary.h"

#include <algorithm>

namespace DictionaryReader {

namespace {

/// Damage that ends the read: a number key that holds something else. Thrown inside,
/// returned at the edge.
struct ReadError
{
    ResultError error;
};

QString sectionName(quint16 indexNumber)
{
    return NumberText::hexText(indexNumber);
}

QString subSectionName(const QString &objectSection, int subIndex)
{
    return objectSection + QStringLiteral("sub") + NumberText::hexText(quint64(subIndex));
}

class ElementReader
{
public:
    ElementReader(const IniDocument &document, QString section)
        : m_document(document)
        , m_section(std::move(section))
    {
    }

    QString text(const QString &key, const QString &defaultValue = {}) const
    {
        return m_document.readString(m_section, key, defaultValue);
    }

    /// A number the read cannot go on without: "abc" or an empty text is an error.
    int integer(const QString &key, QStringView defaultValue) const
    {
        const QStringView found = m_document.valueView(m_section, key).value_or(defaultValue);
        const auto value = NumberText::parseInt32(found);
        if (!value)
            throw ReadError{{QStringLiteral("'%1' не является целым числом").arg(found),
                             QStringLiteral("[%1] %2").arg(m_section, key)}};
        return *value;
    }

    /// Reads the keys in the order the setters need: data type, then limits, then default.
    void readInto(TElement &element) const
    {
        element.ParameterName = text(QStringLiteral("ParameterName"));
        if (element.ElementKind == Dictionary::kObjectElement)
            element.UserText = text(QStringLiteral("UserText"));
        element.ObjectType = quint8(integer(QStringLiteral("ObjectType"), u"0"));
        element.SetDataType(quint8(integer(QStringLiteral("DataType"), u"0")));
        element.AccessType = TElement::TextToAccessType(text(QStringLiteral("AccessType"), QStringLiteral("0")));
        element.SetLowLimit(text(QStringLiteral("LowLimit")));
        element.SetHighLimit(text(QStringLiteral("HighLimit")));
        element.SetDefaultValue(text(QStringLiteral("DefaultValue")));
        element.ParameterValue = text(QStringLiteral("ParameterValue"), element.DefaultValue);
        element.PDOMapping = qint8(integer(QStringLiteral("PDOMapping"), u"-1"));
        element.Denotation = text(QStringLiteral("Denotation"));
        element.Hidden = m_document.readBool(m_section, QStringLiteral("Hidden"), false);
        element.Changed = true;
    }

private:
    const IniDocument &m_document;
    QString m_section;
};

void readInfoTexts(const IniDocument &document, TDictionary &dictionary)
{
    for (const DictionaryInfoText &info : dictionaryInfoTexts())
        dictionary.*info.field = document.readString(QLatin1String(info.section), QLatin1String(info.key),
                                                     absentInfoText(info, dictionary));
}

int listCount(const IniDocument &document, const QString &section, const QString &key)
{
    return std::clamp(document.readInteger(section, key, 0), 0, kMaxListEntries);
}

void readComments(const IniDocument &document, TDictionary &dictionary)
{
    const QString section = QStringLiteral("Comments");
    const int lines = listCount(document, section, QStringLiteral("Lines"));
    dictionary.Comments.clear();
    dictionary.Comments.reserve(lines);
    for (int line = 1; line <= lines; ++line)
        dictionary.Comments.append(document.readString(section, QStringLiteral("Line%1").arg(line)));
}

void readSubIndices(const IniDocument &document, const QString &objectSection, TIndex &index)
{
    // SubNumber counts sections, not the highest number: gaps are skipped, and what
    // lies beyond the count (the designer's own sub-indices of a node file) is not read.
    const int wanted = document.readInteger(objectSection, QStringLiteral("SubNumber"), 0);
    int found = 0;
    for (int subIndex = 0; found < wanted && subIndex < kSubIndexLimit; ++subIndex) {
        const QString section = subSectionName(objectSection, subIndex);
        if (!document.sectionExists(section))
            continue;
        ++found;
        ElementReader(document, section).readInto(*index.AddSub(quint8(subIndex)));
    }
}

void readObject(const IniDocument &document, TDictionary &dictionary, quint16 indexNumber, quint8 category)
{
    TIndex *index = dictionary.AddIndex(indexNumber, category);
    const QString section = sectionName(indexNumber);
    ElementReader reader(document, section);
    reader.readInto(*index);
    index->ClearSubs();

    if (index->DataType == Dictionary::kArgTableDataType) {
        // The table's entries come from the formulas or the device, never from the file.
        dictionary.ArgTable.IndexNumber = indexNumber;
        if (!index->HighLimit.isEmpty())
            dictionary.ArgTable.SetSize(reader.integer(QStringLiteral("HighLimit"), u"0"));
        dictionary.ArgTable.Clear();
    } else if (index->DataType == Dictionary::kFormulaDataType) {
        dictionary.HasFormulas = true;
    }
    readSubIndices(document, section, *index);
}

void readObjects(const IniDocument &document, TDictionary &dictionary)
{
    for (int category = 0; category < Dictionary::kCategoryCount; ++category) {
        const QString list = QLatin1String(Dictionary::kCategorySections[std::size_t(category)]);
        const ElementReader entries(document, list);
        const int count = listCount(document, list, QStringLiteral("SupportedObjects"));
        for (int entry = 1; entry <= count; ++entry) {
            const quint16 indexNumber = quint16(entries.integer(QString::number(entry), u"0"));
            // An object listed without a section of its own loads with every key at its
            // default; the requests refuse to exchange such an object with a device.
            readObject(document, dictionary, indexNumber, quint8(category));
        }
    }
}

} // namespace

Result<void> read(const IniDocument &document, TDictionary &dictionary)
{
    dictionary.HasFormulas = false;
    readInfoTexts(document, dictionary);
    readComments(document, dictionary);
    dictionary.ClearIndices();
    try {
        readObjects(document, dictionary);
    } catch (const ReadError &damage) {
        return damage.error;
    }
    return Result<void>::success();
}

Result<void> readText(const QString &text, TDictionary &dictionary)
{
    return read(IniDocument::fromText(text), dictionary);
}

} // namespace DictionaryReader
