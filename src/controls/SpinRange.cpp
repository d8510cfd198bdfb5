/*
 * Checks and stores the value of a spin range. checkValue maps any 64-bit input onto the step grid
 * inside the limits, or refuses it, and setValue stores its answer. The limit and sign setters
 * move Value before they change the limit they set.
 */
#include "controls/SpinRange.h"

#include <algorithm>
#include <limits>

std::optional<int> SpinRange::checkValue(qint64 v) const
{
    if (m_increment == 0 || (v < 0 && !m_signed))
        return std::nullopt;
    const bool noRange = m_minValue == m_maxValue;
    // Inside the range the value snaps down onto the step grid: with 1..20 by 3, v = 8 becomes 8 −
    // (7 % 3) = 7.
    if (noRange || (m_minValue <= v && v <= m_maxValue)) {
        // Without a range a stepped value may leave 32 bits; it stops at their edge.
        v = std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        // Truncated remainder: the result lies between MinValue and v, so it fits.
        return int(v - (v - m_minValue) % m_increment);
    }
    // Outside the range with limits 0..10: v = 12 gives 10 without wrap and 0 with wrap, and v =
    // -3 gives 0 without wrap and 10 with wrap.
    if (v < m_minValue)
        return m_wrap ? m_maxValue : m_minValue;
    return m_wrap ? m_minValue : m_maxValue;
}

void SpinRange::setValue(qint64 v)
{
    m_value = checkValue(v).value_or(m_value);
}

bool SpinRange::setMaxValue(int v)
{
    if ((v < 0 && !m_signed) || v < m_minValue)
        return false;
    bool assigned = false;
    if (v != m_minValue && v < m_value) {
        setValue(v);
        assigned = true;
    }
    if (v != m_minValue && m_value < m_minValue) {
        setValue(m_minValue);
        assigned = true;
    }
    m_maxValue = v;
    return assigned;
}

bool SpinRange::setMinValue(int v)
{
    if ((v < 0 && !m_signed) || v > m_maxValue)
        return false;
    bool assigned = false;
    if (v != m_maxValue && m_value < v) {
        setValue(v);
        assigned = true;
    }
    if (v != m_maxValue && m_value > m_maxValue) {
        setValue(m_maxValue);
        assigned = true;
    }
    m_minValue = v;
    return assigned;
}

bool SpinRange::setSigned(bool isSigned)
{
    bool assigned = false;
    if (!isSigned) {
        if (m_maxValue < 0)
            m_maxValue = 0;
        if (m_minValue < 0)
            m_minValue = 0;
        if (m_value < 0) {
            setValue(0);
            assigned = true;
        }
    }
    m_signed = isSigned;
    return assigned;
}
