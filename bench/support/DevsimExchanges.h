#pragma once
// The exchanges of a devsim frame log ("12.345 RX <request>", "17.890 TX <answer>")
// and what they tell about a client's speed against a device paced at a wire rate:
// how long the bytes take on the line, how long the client takes from an answer to
// its next request, and how late the device answered beyond the line's own time.

#include <QList>
#include <QString>

struct DevsimExchange
{
    double requestMs; ///< devsim's clock when it had read the whole request
    double answerMs;  ///< devsim's clock just before it wrote the answer
    int requestBytes; ///< on the line: 0x01, text, checksum, 0x05
    int answerBytes;  ///< 0x02, text, checksum, 0x05
};

namespace DevsimExchanges {

/// Every answered request of the log, in order; requests left unanswered are skipped.
QList<DevsimExchange> parse(const QString &log);

/// The system's monotonic clock in ns at the log's time 0 (its CLOCK line); -1
/// without one.
qint64 clockOriginNs(const QString &log);
/// The system's monotonic clock now, in ns, for lining up with devsim's log.
qint64 monotonicNs();

/// Seconds the bytes of the exchanges take on a line of the rate (8N1).
double wireSeconds(const QList<DevsimExchange> &exchanges, int baud);

/// From each answer to the next request: what the client and the two trips through
/// the kernel take; one figure per exchange after the first.
QList<double> turnaroundsMs(const QList<DevsimExchange> &exchanges);

/// From each request to its answer, beyond the line's time for both: what the
/// device itself adds.
QList<double> devicesMs(const QList<DevsimExchange> &exchanges, int baud);

/// The value at the fraction (0.5 the median) of the sorted values; 0 for none.
double quantile(QList<double> values, double fraction);
/// 0 for none.
double mean(const QList<double> &values);

} // namespace DevsimExchanges
