/*
 * Reads a controller's simplified topology in two levels and turns it into nodes.
 * ReadSimpleTopology reads the bus table through ReadTopologyLevel2, turns it into bus units with
 * AddRecognisedNodes, then reads and fills each bus unit's device table through
 * ReadTopologyLevel3. Both levels share readTable, which sends one read request per sub-index over
 * the transfer and checks every reply before any node is made from it. The cancel flag, the
 * progress stages and the handler carrying the controller's address are set up once in
 * ReadSimpleTopology and passed down.
 */
#include "designer/SimpleTopologyRead.h"

#include "designer/DeviceRunWindows.h"
#include "designer/TDataTransfer.h"
#include "designer/TMsgHandler.h"
#include "model/TController.h"
#include "model/TNodeTypeData.h"
#include "model/TNodesClasses.h"
#include "model/TParentAddrNode.h"
#include "platform/CancelFlag.h"
#include "platform/Progress.h"
#include "platform/SystemError.h"

#include <QRegularExpression>

namespace {

/// Addresses from here on are never looked at in a device table.
constexpr int kFirstIgnoredAddress = 228;
/// The bus unit's own address on its bus.
constexpr int kBusUnitAddress = 128;

bool isHex(const QString &text)
{
    // The pattern also matches an empty string, so an empty data part passes this check; the
    // length check in readTable rules it out.
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]*$"));
    return hexDigits.match(text).hasMatch();
}

} // namespace

SimpleTopologyRead::SimpleTopologyRead(TNodesClasses &classes, planora::TDataTransfer &transfer, Progress &progress,
                                       DeviceRunWindows &windows)
    : m_classes(classes), m_transfer(transfer), m_progress(progress), m_windows(windows)
{
    // The lambdas hold a reference to the progress, so the progress has to outlive every use of
    // the transfer's callbacks.
    m_transfer.OnStep = [&progress] { progress.step(); };
    m_transfer.OnError = [&progress](const QString &text) { progress.reportError(text); };
}

bool SimpleTopologyRead::readTable(quint16 index, int subCount, int length, const bool &cancel,
                                   const TMsgHandler &handler, QStringList &data)
{
    QStringList requests;
    // One request per sub-index, numbered from 1, each asking for the same data length.
    for (int sub = 1; sub <= subCount; ++sub)
        handler.AddReadRequest(index, quint8(sub), requests, quint8(length));
    QStringList replies;
    // A failed transfer, a cancel or a reply count that differs from the request count ends the
    // table with nothing stored.
    if (!m_transfer.ReadList(requests, replies, cancel) || cancel || replies.size() != requests.size())
        return false;
    data.clear();
    for (qsizetype i = 0; i < replies.size(); ++i) {
        quint16 replyIndex = 0;
        quint8 replyLength = 0;
        quint8 replySub = 0;
        QString replyData;
        // Replies must come back in request order: reply i must carry sub-index i + 1; with length
        // 18 the whole reply text must be 16 + 36 = 52 characters.
        if (!TMsgHandler::ParseReply(replies[i], replyIndex, replyData, replyLength, replySub))
            return false;
        // Exactly the bytes asked for, all of them hex: a short or long record would
        // shift every later address.
        if (replyIndex != index || replySub != i + 1 || replyLength != length ||
            replies[i].size() != 16 + 2 * length || !isHex(replyData))
            return false;
        data.append(replyData);
    }
    return true;
}

bool SimpleTopologyRead::ReadTopologyLevel2(const TAddrNode &, const bool &cancel, const TMsgHandler &handler,
                                            QString &text)
{
    QStringList data;
    // The controller argument is not read; the table's index, sub-index count and length all come
    // from TController.
    if (!readTable(TController::GetBusTableIndex(), TController::GetBusTableSubCount(),
                   TController::GetBusTableDataLength(), cancel, handler, data))
        return false;
    text = TController::JoinBusTypeCodes(data);
    return true;
}

bool SimpleTopologyRead::ReadTopologyLevel3(const TAddrNode &busUnit, const bool &cancel,
                                            const TMsgHandler &handler, QString &text)
{
    QStringList data;
    // The device table index is the base plus the bus unit's own address, so a bus unit at address
    // 3 reads base + 3.
    if (!readTable(quint16(TController::GetDeviceTableBaseIndex() + busUnit.Address()),
                   TController::GetDeviceTableSubCount(), TController::GetDeviceTableDataLength(), cancel, handler,
                   data))
        return false;
    text = TController::JoinDeviceTypeCodes(data);
    return true;
}

SimpleTopologyRead::Counts SimpleTopologyRead::AddRecognisedNodes(const QString &text, int level, TAddrNode *parent)
{
    Counts counts;
    auto *owner = dynamic_cast<TParentAddrNode *>(parent);
    // A null parent or one that cannot hold children gives zero counts and creates nothing.
    if (!owner)
        return counts;
    // Pair k sits at characters 2k and 2k+1; the loop stops at the end of the text or at address
    // 228, and a lone last character is ignored.
    for (int address = 0; 2 * address + 1 < text.size() && address < kFirstIgnoredAddress; ++address) {
        if (address == kBusUnitAddress)
            continue;
        bool ok = false;
        // A pair that is not hex leaves ok false and is counted as not recognised; a pair of 00 is
        // skipped without counting.
        const int code = text.mid(2 * address, 2).toInt(&ok, 16);
        if (ok && code == 0)
            continue;
        const TNodeTypeData *type =
            ok ? m_classes.FindNodeType(quint8(code), quint8(level), quint8(address)) : nullptr;
        if (!type || address < type->MinAddr || address > type->MaxAddr) {
            ++counts.notRecognised;
            continue;
        }
        // The new node is named after its type and address, for example the type name followed by
        // " 5" for address 5.
        TAddrNode *node = type->CreateNode(quint8(address), parent, type->Name + u' ' + QString::number(address),
                                           owner->Children());
        owner->Children()->Add(node);
        ++counts.recognised;
    }
    return counts;
}

bool SimpleTopologyRead::ReadSimpleTopology(TAddrNode *controller)
{
    // The cancel reference stays tied to this flag for the whole read and is checked between
    // requests and between bus units.
    const CancelFlag cancelFlag(m_progress);
    const bool &cancel = cancelFlag.flag();
    bool ok = true;
    TMsgHandler handler;
    handler.Ctrlr = controller->Address();
    // The bar counts the requests of the bus table, then those of every bus's device table.
    int maximum = TController::GetBusTableSubCount();
    m_windows.log(QStringLiteral(" - Чтение упрощенной топологии уровня 2"));
    // The first stage's maximum is the bus table's sub-index count, one step per request.
    m_progress.begin(QStringLiteral("Чтение упрощенной топологии уровня 2"), maximum);

    QString text;
    try {
        ok = ReadTopologyLevel2(*controller, cancel, handler, text);
        if (ok) {
            const Counts buses = AddRecognisedNodes(text, 2, controller);
            m_windows.log(QStringLiteral(" - Распознано элементов: ") + QString::number(buses.recognised) +
                          QStringLiteral(", не распознано: ") + QString::number(buses.notRecognised));
            auto *owner = dynamic_cast<TParentAddrNode *>(controller);
            // Every child of the controller after level 2 is read as a bus unit.
            const int count = owner ? owner->Children()->Count() : 0;
            if (count > 0) {
                // Example: 3 bus units with 8 sub-indices each give a second stage of 24 steps.
                maximum = count * TController::GetDeviceTableSubCount();
                m_windows.log(QStringLiteral(" - Чтение упрощенной топологии уровня 3"));
                m_progress.begin(QStringLiteral("Чтение упрощенной топологии уровня 3"), maximum);
            }
            // The loop stops at the first bus unit whose table fails, and when Cancel is pressed;
            // nodes already added stay.
            for (int i = 0; i < count && ok && !cancel; ++i) {
                TAddrNode *busUnit = owner->Children()->Items(i);
                ok = ReadTopologyLevel3(*busUnit, cancel, handler, text);
                if (!ok)
                    break;
                const Counts devices = AddRecognisedNodes(text, 3, busUnit);
                m_windows.log(QStringLiteral(" - В элементе с адресом ") + QString::number(busUnit->Address()) +
                              QStringLiteral(" распознано элементов: ") + QString::number(devices.recognised) +
                              QStringLiteral(", не распознано: ") + QString::number(devices.notRecognised));
            }
        }
    } catch (const SystemError &failure) {
        // A node file that cannot be written: what was created so far stays.
        ok = false;
        m_progress.reportError(failure.text());
    }

    // A cancel takes precedence over both outcomes, so a cancelled read is never reported as
    // successful or as failed with errors.
    QString closing;
    if (cancel)
        closing = QStringLiteral("Чтение упрощенной топологии отменено пользователем");
    else if (ok)
        closing = QStringLiteral("Чтение упрощенной топологии успешно завершено");
    else
        closing = QStringLiteral("Чтение упрощенной топологии завершено с ошибками");
    m_windows.log(QStringLiteral(" - ") + closing);
    // The closing text is shown as a stage of its own with the last maximum before the progress
    // ends.
    m_progress.begin(closing, maximum);
    m_progress.end();
    // A cancel makes the result false even when every level read so far succeeded.
    return ok && !cancel;
}
