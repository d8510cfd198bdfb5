/*
 * Holds what every layout reader shares: the layout number, the transfer link and an event-type
 * table that the constructor fills once from an INI file. FindEvent hands out entries that share
 * ownership of the whole table.
 */
#include "journal/TCustomLogReader.h"

#include "platform/IniDocument.h"
#include "journal/JournalHex.h"
#include "journal/PackedTimeStamp.h"
#include "platform/Paths.h"


TCustomLogReader::TCustomLogReader(int layoutType, chronika::TDataTransfer *transfer, const QString &eventsFile)
    : LayoutType(layoutType), Events(std::make_shared<EventTable>()), Transfer(transfer)
{
    LoadEvents(eventsFile);
}

DeviceTime TCustomLogReader::DecodeTime(const QString &text) const
{
    return PackedTimeStamp::decode(text);
}

void TCustomLogReader::LoadEvents(const QString &fileName)
{
    // The data folder may come from another system with other letter case.
    const QString path = Paths::fileNoCase(fileName);
    if (path.isEmpty())
        return;
    // An event table that cannot be read gives no events, as a missing one does.
    const Result<IniDocument> read = IniDocument::fromFile(path);
    if (!read)
        return;
    const IniDocument &ini = *read;
    // Sections are numbered from 1 and the first gap ends the list, so a file with Event_1,
    // Event_2 and Event_4 loads only the first two.
    for (int n = 1;; ++n) {
        const QString section = QStringLiteral("Event_%1").arg(n);
        if (!ini.sectionExists(section))
            break;
        const QString id = ini.readString(section, QStringLiteral("ID"), QStringLiteral("0"));
        const QString text = ini.readString(section, QStringLiteral("Text"), id);
        const QString type = ini.readString(section, QStringLiteral("Type"), QStringLiteral("Other"));
        Events->Add(id, new TEvent(type, text));
    }
}

EventRef TCustomLogReader::FindEvent(const QString &code) const
{
    const TEvent *event = Events->find(code);
    if (!event)
        return nullptr;
    // This is the shared_ptr aliasing constructor: it points at the entry but shares the table's
    // count, so a record keeps the whole table alive.
    return EventRef(Events, event);
}

int TCustomLogReader::HexToInt(const QString &text)
{
    return JournalHex::toIntLenient(text);
}
