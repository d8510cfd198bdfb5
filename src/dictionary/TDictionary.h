#pragma once
// The object dictionary of one device: file, device and commissioning texts, the
// comment lines, the objects with their sub-indices in file order, and the argument
// table of the formula objects. Read from and written to a device file in the
// EDS/DCF layout of CiA 306 with our devices' own keys (Denotation, Hidden,
// UserText) and data types (0xA0 argument table, 0xF0 formula).

#include "platform/IniDocument.h"
#include "platform/Result.h"
#include "dictionary/TArgTable.h"
#include "dictionary/TIndex.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDictionary
{
public:
    TDictionary();
    ~TDictionary();
    TDictionary(TDictionary &&) noexcept;
    TDictionary &operator=(TDictionary &&) noexcept;
    TDictionary(const TDictionary &) = delete;
    TDictionary &operator=(const TDictionary &) = delete;

    /// Reads a device file. A name that does not exist is tried again beside the
    /// program. A missing or unreadable file, a number key that is no number, or a
    /// file that lists no object (not a device file) fails with the place and the
    /// text found, and leaves this dictionary as it was. An object listed without its
    /// section loads with its defaults.
    Result<void> LoadFromFile(const QString &fileName);
    /// Writes the dictionary to the file with the time of the save; true. Over the
    /// file it was loaded from, what the dictionary did not load is kept; any other
    /// target starts from the loaded file, never from what the target held. Throws
    /// SystemError when the file cannot be written.
    bool SaveToFile(const QString &fileName);
    /// Makes this dictionary a deep copy of the source, objects, sub-indices and
    /// table included; the copy's objects keep no UserText. The copy also remembers
    /// the source's file, so a save of the copy keeps what that file held.
    void Assign(const TDictionary &source);

    /// The first object with that index number, or nullptr.
    TIndex *FindIndex(quint16 indexNumber) const;
    /// The object at a position of Indices (0-based, below IndexCount).
    TIndex *GetIndex(int position) const;
    int IndexCount() const;
    quint16 CountByCategory(quint8 category) const;
    /// Appends a new object; an existing one of the same number stays.
    TIndex *AddIndex(quint16 indexNumber, quint8 category);
    void ClearIndices();

    bool HasFormulas = false;
    std::vector<std::unique_ptr<TIndex>> Indices;
    TArgTable ArgTable;
    QStringList Comments;

    // [FileInfo]
    QString Description;
    QString CreatedBy;
    QString ModifiedBy;
    QString CreationTime;
    QString CreationDate;
    QString ModificationTime;
    QString ModificationDate;
    QString FileName;
    QString FileVersion;
    QString EDSVersion;
    // [DeviceInfo]
    QString VendorName;
    QString VendorNumber;
    QString ProductName;
    QString ProductNumber;
    QString RevisionNumber;
    QString OrderCode;
    // [DeviceComissioning]
    QString NodeID;
    QString NodeName;
    QString Baudrate;
    QString NetNumber;
    QString CANopenManager;
    QString LSS_SerialNumber;

private:
    /// The document a save writes into; tookSource when it is m_sourceContent itself.
    IniDocument takeContentToSaveOver(const QString &fileName, bool &tookSource);

    // The file this dictionary was loaded from or last saved to, and its content
    // then: the sections and keys the dictionary does not hold live on here. Its
    // bytes tell whether the file still holds them, so a save over an unchanged file
    // need not read it again.
    QString m_sourceFile;
    IniDocument m_sourceContent;
    QByteArray m_sourceBytes;
};
