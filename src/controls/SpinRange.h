#pragma once
// The rules of an integer spin edit without the edit: limits, step, sign and
// wrapping, and the value they allow. The edit asks it what a typed or stepped
// number becomes; the setters keep Value inside the limits they change.

#include <QtGlobal>

#include <optional>

class SpinRange
{
public:
    /// The value v becomes: snapped toward MinValue onto MinValue + k x Increment,
    /// clamped to the limits (or wrapped), or nothing when refused (Increment 0, or a
    /// negative v while unsigned). Equal limits mean there is no range; then only the
    /// 32-bit limits apply. v is 64-bit so that Value + Increment never overflows.
    std::optional<int> checkValue(qint64 v) const;

    /// Value := checkValue(v), or unchanged when refused.
    void setValue(qint64 v);
    /// Value := v, a value checkValue already gave. Checking it again could move it:
    /// a limit off the step grid (10 in 0..10 by 3) would snap down to 9.
    void assignValue(int v) { m_value = v; }

    /// Each returns true when it assigned Value (the edit then rewrites its text).
    bool setMinValue(int v);
    bool setMaxValue(int v);
    bool setSigned(bool isSigned);

    int value() const { return m_value; }
    int minValue() const { return m_minValue; }
    int maxValue() const { return m_maxValue; }
    int increment() const { return m_increment; }
    bool isSigned() const { return m_signed; }
    bool wrap() const { return m_wrap; }

    void setIncrement(int step) { m_increment = step; }
    void setWrap(bool wrap) { m_wrap = wrap; }

private:
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
    int m_value = 0;
    bool m_signed = true;
    bool m_wrap = false;
};
