/*
 * Turns a devsim log into request and answer pairs, then derives timing figures from them. parse
 * pairs each bare RX text with the TX line after it; wireSeconds, turnaroundsMs and devicesMs then
 * work on that list. clockOriginNs and monotonicNs put log times and the system's clock on one
 * scale. quantile and mean reduce lists, returning 0 when a list is empty.
 */
#include "support/DevsimExchanges.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <time.h>

namespace DevsimExchanges {

namespace {

constexpr int kBitsPerByte = 10; // 8N1: start bit, 8 data bits, stop bit
constexpr int kFrameBytes = 2;   // the start and end bytes around a logged text

} // namespace

QList<DevsimExchange> parse(const QString &log)
{
    QList<DevsimExchange> exchanges;
    bool requestOpen = false;
    DevsimExchange current{};
    for (const QStringView line : QStringView(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        // A line needs a time, a space, a two-letter kind and a space before its text: in "1.5 RX
        // A", blank is 3, so the line needs at least 7 characters.
        if (blank < 0 || line.size() < blank + 4)
            continue;
        const double ms = line.left(blank).toDouble();
        const QStringView kind = line.mid(blank + 1, 2);
        const QStringView text = line.mid(blank + 4);
        // An RX text containing a space is not taken as a request.
        if (kind == QLatin1String("RX") && !text.contains(QLatin1Char(' '))) {
            current = {ms, 0, int(text.size()) + kFrameBytes, 0};
            requestOpen = true;
        } else if (kind == QLatin1String("TX") && requestOpen) {
            current.answerMs = ms;
            current.answerBytes = int(text.size()) + kFrameBytes;
            exchanges.append(current);
            requestOpen = false;
        }
    }
    return exchanges;
}

qint64 clockOriginNs(const QString &log)
{
    for (const QStringView line : QStringView(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = line.split(QLatin1Char(' '));
        if (fields.size() == 3 && fields[1] == QLatin1String("CLOCK"))
            return fields[2].toLongLong();
    }
    return -1;
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds times 10^9 plus the nanosecond part.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double wireSeconds(const QList<DevsimExchange> &exchanges, int baud)
{
    double bytes = 0;
    for (const DevsimExchange &exchange : exchanges)
        bytes += exchange.requestBytes + exchange.answerBytes;
    return bytes * kBitsPerByte / baud;
}

QList<double> turnaroundsMs(const QList<DevsimExchange> &exchanges)
{
    QList<double> result;
    // n exchanges give n − 1 figures; with fewer than two, the list is empty.
    for (qsizetype i = 1; i < exchanges.size(); ++i)
        result.append(exchanges[i].requestMs - exchanges[i - 1].answerMs);
    return result;
}

QList<double> devicesMs(const QList<DevsimExchange> &exchanges, int baud)
{
    QList<double> result;
    for (const DevsimExchange &exchange : exchanges) {
        // At 115200 baud, 12 request bytes plus 10 answer bytes take 22 × 10 / 115200 × 1000 ≈
        // 1.91 ms.
        const double wireMs = 1000.0 * (exchange.requestBytes + exchange.answerBytes) * kBitsPerByte / baud;
        result.append(exchange.answerMs - exchange.requestMs - wireMs);
    }
    return result;
}

double quantile(QList<double> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // The nearest rank is rounded: with 4 values and fraction 0.5, 1.5 rounds to 2, the third
    // smallest. The clamp keeps fractions outside 0..1 in range.
    const auto at = qsizetype(std::lround(fraction * double(values.size() - 1)));
    return values[std::clamp<qsizetype>(at, 0, values.size() - 1)];
}

double mean(const QList<double> &values)
{
    return values.isEmpty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

} // namespace DevsimExchanges
