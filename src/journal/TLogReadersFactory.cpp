/*
 * Turns a data folder and a layout number into a reader. The path of the events file is built
 * first and then handed to the reader class chosen by layout.
 */
#include "journal/TLogReadersFactory.h"

#include "journal/TLogReaderType1.h"
#include "journal/TLogReaderType2.h"

std::unique_ptr<TCustomLogReader> TLogReadersFactory::CreateReader(int layoutType, chronika::TDataTransfer *transfer,
                                                                   const QString &dataFolder) const
{
    // A data folder may end in "\" (a Windows-style command line) or in no separator.
    QString folder = dataFolder;
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + QStringLiteral("EventsType%1.ini").arg(layoutType);
    switch (layoutType) {
    case 1:
        return std::make_unique<TLogReaderType1>(transfer, file);
    case 2:
        return std::make_unique<TLogReaderType2>(transfer, file);
    default:
        // Callers must check for null before reading.
        return nullptr;
    }
}

QString TLogReadersFactory::NoReaderText(int layoutType)
{
    return QStringLiteral("Неизвестный тип журналов: %1").arg(layoutType);
}
