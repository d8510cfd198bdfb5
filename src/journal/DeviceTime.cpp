/*
 * Builds device times from calendar fields, keeping a Julian day number and a second of the day,
 * and turns them back into Qt dates, times and text.
 */
#include "journal/DeviceTime.h"

std::optional<DeviceTime> DeviceTime::fromFields(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    DeviceTime value;
    value.m_day = date.toJulianDay();
    // A QTime built from hours, minutes and seconds has no milliseconds, so dividing by 1000 loses
    // nothing.
    value.m_secondOfDay = time.msecsSinceStartOfDay() / 1000;
    return value;
}

QDate DeviceTime::date() const
{
    // The null value gives an invalid QDate, not the day whose Julian number is 0.
    return isNull() ? QDate() : QDate::fromJulianDay(m_day);
}

QTime DeviceTime::time() const
{
    return isNull() ? QTime() : QTime::fromMSecsSinceStartOfDay(m_secondOfDay * 1000);
}

QString DeviceTime::toString() const
{
    if (isNull())
        return {};
    return date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time().toString(QStringLiteral("hh:mm:ss"));
}
