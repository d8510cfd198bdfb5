#include "dictionary/TDictionary.h"

#include "dictionary/DictionaryClock.h"
#include "dictionary/DictionaryInfoTexts.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/DictionaryWriter.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo left(a);
    const QFileInfo right(b);
    if (left.exists() && right.exists())
        return left.canonicalFilePath() == right.canonicalFilePath();
    return left.absoluteFilePath() == right.absoluteFilePath();
}

/// True when the open file holds exactly these bytes.
bool fileHolds(QFile &file, const QByteArray &bytes)
{
    // Block by block: a large file is never held twice to learn that it is unchanged.
    if (file.size() != bytes.size())
        return false;
    constexpr qint64 kBlock = 1 << 20;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 read = file.read(block.data(), std::min(kBlock, bytes.size() - at));
        if (read <= 0 || std::memcmp(block.constData(), bytes.constData() + at, size_t(read)) != 0)
            return false;
        at += read;
    }
    return file.atEnd();
}

} // namespace

TDictionary::TDictionary() = default;
TDictionary::~TDictionary() = default;
TDictionary::TDictionary(TDictionary &&) noexcept = default;
TDictionary &TDictionary::operator=(TDictionary &&) noexcept = default;

Result<void> TDictionary::LoadFromFile(const QString &fileName)
{
    const QString path = Paths::fileHereOrBesideProgram(fileName);
    if (path.isEmpty())
        return Result<void>::failure(QStringLiteral("файл не найден"), fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<void>::failure(QStringLiteral("не удается прочитать файл (%1)").arg(file.errorString()), path);
    QByteArray bytes = file.readAll();
    IniDocument content = IniDocument::fromBytes(bytes);

    // Read into a fresh dictionary, so a file broken half-way leaves nothing half
    // loaded that a later save would write over a good file. Only a table object in
    // the file changes the argument table.
    TDictionary loaded;
    loaded.ArgTable = ArgTable;
    const Result<void> read = DictionaryReader::read(content, loaded);
    if (!read)
        return Result<void>::failure(read.error().message, path + QStringLiteral(" ") + read.error().where);
    // Any bytes read as an ini file give an empty dictionary: a file without a single
    // object is some other file, which a save would replace with empty sections.
    if (loaded.IndexCount() == 0)
        return Result<void>::failure(QStringLiteral("это не файл прибора: в нем нет ни одного объекта"), path);
    loaded.m_sourceFile = path;
    loaded.m_sourceContent = std::move(content);
    loaded.m_sourceBytes = std::move(bytes);
    *this = std::move(loaded);
    return Result<void>::success();
}

IniDocument TDictionary::takeContentToSaveOver(const QString &fileName, bool &tookSource)
{
    tookSource = false;
    if (m_sourceFile.isEmpty())
        return {};
    // Over its own file the save keeps what is there now, as the designer relies on;
    // any other file is replaced by this dictionary's own file, not merged with it.
    if (sameFile(fileName, m_sourceFile) && Paths::fileExists(fileName)) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly)) {
            if (!fileHolds(file, m_sourceBytes)) {
                file.seek(0);
                return IniDocument::fromBytes(file.readAll());
            }
            // Unchanged since it was read or written: what we hold is what it holds.
            tookSource = true;
            return std::exchange(m_sourceContent, IniDocument());
        }
    }
    return m_sourceContent;
}

bool TDictionary::SaveToFile(const QString &fileName)
{
    bool tookSource = false;
    IniDocument content = takeContentToSaveOver(fileName, tookSource);
    DictionaryWriter::write(*this, content, Paths::fileNamePart(fileName), DictionaryClock::now());
    QByteArray written;
    try {
        written = content.saveToFile(fileName);
    } catch (...) {
        // The file is as it was: so is what this dictionary keeps of it.
        if (tookSource)
            m_sourceContent = IniDocument::fromBytes(m_sourceBytes);
        throw;
    }
    m_sourceFile = fileName;
    m_sourceContent = std::move(content);
    m_sourceBytes = std::move(written);
    return true;
}

void TDictionary::Assign(const TDictionary &source)
{
    if (&source == this)
        return;
    ArgTable.Assign(source.ArgTable);
    HasFormulas = source.HasFormulas;
    for (const DictionaryInfoText &text : dictionaryInfoTexts())
        this->*text.field = source.*text.field;
    Comments = source.Comments;
    ClearIndices();
    for (const auto &sourceIndex : source.Indices) {
        TIndex *index = AddIndex(sourceIndex->IndexNumber, sourceIndex->Category);
        index->Assign(*sourceIndex);
        for (const auto &sourceSub : sourceIndex->Subs)
            index->AddSub(sourceSub->SubIndex)->Assign(*sourceSub);
    }
    m_sourceFile = source.m_sourceFile;
    m_sourceContent = source.m_sourceContent;
    m_sourceBytes = source.m_sourceBytes;
}

TIndex *TDictionary::FindIndex(quint16 indexNumber) const
{
    auto found = std::find_if(Indices.begin(), Indices.end(),
                              [indexNumber](const auto &index) { return index->IndexNumber == indexNumber; });
    return found == Indices.end() ? nullptr : found->get();
}

TIndex *TDictionary::GetIndex(int position) const
{
    Q_ASSERT_X(position >= 0 && position < IndexCount(), "TDictionary::GetIndex", "position out of range");
    return Indices[std::size_t(position)].get();
}

int TDictionary::IndexCount() const
{
    return int(Indices.size());
}

quint16 TDictionary::CountByCategory(quint8 category) const
{
    return quint16(std::count_if(Indices.begin(), Indices.end(),
                                 [category](const auto &index) { return index->Category == category; }));
}

TIndex *TDictionary::AddIndex(quint16 indexNumber, quint8 category)
{
    Indices.push_back(std::make_unique<TIndex>(indexNumber, category));
    return Indices.back().get();
}

void TDictionary::ClearIndices()
{
    Indices.clear();
}
