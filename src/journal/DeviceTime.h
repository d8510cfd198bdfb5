#pragma once
// A date and time as a device keeps it: no time zone, no daylight saving, whole
// seconds. A null value means "no time" (the record carried none that could be
// decoded); it compares older than every real time.

#include <QDate>
#include <QString>
#include <QTime>

#include <compare>
#include <optional>

class DeviceTime
{
public:
    DeviceTime() = default;

    /// The moment named by the fields, or nothing when they form no calendar date
    /// or clock time (31 April, 29 February 2003, hour 24).
    static std::optional<DeviceTime> fromFields(int year, int month, int day, int hour, int minute, int second);

    bool isNull() const { return m_day == 0; }
    /// Invalid dates and times for the null value.
    QDate date() const;
    QTime time() const;
    /// "2024-03-15 10:30:45"; empty for the null value.
    QString toString() const;

    auto operator<=>(const DeviceTime &) const = default;

private:
    qint64 m_day = 0;        ///< Julian day number; 0 for the null value
    int m_secondOfDay = 0;
};
