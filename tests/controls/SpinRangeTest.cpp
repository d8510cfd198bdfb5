/*
 * Checks SpinRange, which holds a spin control's minimum, maximum, increment, signedness, wrap
 * flag and value. Its checkValue maps a typed 64-bit number to the value the control would accept,
 * or to nothing. Setters refuse a limit that would cross the other one and pull the current value
 * into new limits, so the tests build every range through makeRange, which sets the limits in an
 * order that is accepted.
 */
#include "controls/SpinRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Input for makeRange. Equal min and max mean no range, which the no-range rows rely on.
struct Limits
{
    int min = 0;
    int max = 0;
    int increment = 1;
    bool isSigned = true;
    bool wrap = false;
};

SpinRange makeRange(const Limits &limits, int value = 0)
{
    SpinRange range;
    range.setIncrement(limits.increment);
    range.setWrap(limits.wrap);
    // Each limit is refused while it would cross the other: set the one that moves away first.
    if (limits.max >= 0) {
        range.setMaxValue(limits.max);
        range.setMinValue(limits.min);
    } else {
        // For {-20, -10} the minimum -20 goes in first, so the maximum -10 no longer lies below it
        // when it is set.
        range.setMinValue(limits.min);
        range.setMaxValue(limits.max);
    }
    range.setValue(value);
    // Signedness is applied last. An unsigned range would refuse the negative limits and value
    // above, and the "unsigned clears" rows need those negatives in place before the switch.
    range.setSigned(limits.isSigned);
    return range;
}

struct CheckRow
{
    std::string name;
    Limits limits;
    qint64 typed;
    std::optional<int> expected;
};

TEST(SpinRange, CheckValue_FollowsRangeStepSignAndWrap)
{
    // The step grid counts from the minimum. With {-10, 10, 4}, -7 lies 3 above -10 and snaps down
    // to -10, while 5 lies 15 above, which is 3 whole steps, giving -10 + 12 = 2. Without a range
    // the value snaps toward MinValue, so -7 with step 5 gives -5. Wrapping sends values above the
    // range to the minimum and values below it to the maximum. With step 10, INT_MAX + 5 ends at
    // 2147483640, the last multiple of 10 under INT_MAX. For the full range INT_MIN..INT_MAX the
    // distance needs 64 bits.
    const std::vector<CheckRow> rows = {
        // no range (equal limits)
        {"no range takes a number as typed", {0, 0, 1, false}, 12345, 12345},
        {"unsigned refuses a negative number", {0, 0, 1, false}, -1, std::nullopt},
        {"increment 0 refuses every number", {0, 10, 0}, 5, std::nullopt},
        {"no range snaps toward MinValue", {0, 0, 5}, 7, 5},
        {"no range snaps a negative toward MinValue", {0, 0, 5}, -7, -5},
        // range
        {"snaps down onto the step grid", {0, 10, 3}, 7, 6},
        {"above the range clamps", {0, 10, 3}, 11, 10},
        {"above the range wraps", {0, 10, 3, true, true}, 11, 0},
        {"below the range clamps", {0, 10, 1}, -1, 0},
        {"below the range wraps", {0, 10, 1, true, true}, -1, 10},
        {"grid from a negative minimum, down", {-10, 10, 4}, -7, -10},
        {"grid from a negative minimum, up", {-10, 10, 4}, 5, 2},
        // 64-bit arithmetic: none of these may overflow
        {"stepping past the 32-bit maximum stops there", {0, 0, 1}, qint64(INT_MAX) + 1, INT_MAX},
        {"past the maximum, on the grid", {0, 0, 10}, qint64(INT_MAX) + 5, 2147483640},
        {"full range, distance beyond 32 bits", {INT_MIN, INT_MAX, 2}, INT_MAX, INT_MAX - 1},
        {"stepping below the 32-bit minimum stops there", {0, 0, 1}, qint64(INT_MIN) - 1, INT_MIN},
    };
    for (const CheckRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row builds a fresh range with value 0, so no row's result depends on an earlier
        // one.
        EXPECT_EQ(makeRange(row.limits).checkValue(row.typed), row.expected);
    }
}

TEST(SpinRange, Step_AtMaximum_StaysOrWraps)
{
    SpinRange clamped = makeRange({0, 10, 1}, 10);
    // The sum is formed in qint64, so at the maximum the overshoot reaches the range check
    // unchanged. Without wrap the value stays at 10; with wrap it goes to the minimum, 0.
    clamped.setValue(qint64(clamped.value()) + clamped.increment());
    EXPECT_EQ(clamped.value(), 10);

    SpinRange wrapping = makeRange({0, 10, 1, true, true}, 10);
    wrapping.setValue(qint64(wrapping.value()) + wrapping.increment());
    EXPECT_EQ(wrapping.value(), 0);
}

struct SetterRow
{
    std::string name;
    Limits limits;
    int value;
    std::function<bool(SpinRange &)> act;
    int expectedMin;
    int expectedMax;
    int expectedValue;
    bool expectedAssigned;
};

TEST(SpinRange, Setters_KeepValueInsideTheNewLimits)
{
    // In these rows the returned flag is true exactly when the current value had to move. Refused
    // limits leave the limits and the value as they were.
    const std::vector<SetterRow> rows = {
        {"lower maximum pulls the value down", {0, 10}, 8, [](SpinRange &r) { return r.setMaxValue(5); }, 0, 5, 5, true},
        {"higher maximum leaves the value", {0, 10}, 8, [](SpinRange &r) { return r.setMaxValue(20); }, 0, 20, 8, false},
        {"negative maximum of an unsigned control is ignored", {0, 10, 1, false}, 3,
         [](SpinRange &r) { return r.setMaxValue(-1); }, 0, 10, 3, false},
        {"maximum below the minimum is ignored", {5, 10}, 7, [](SpinRange &r) { return r.setMaxValue(4); }, 5, 10, 7, false},
        {"higher minimum pushes the value up", {0, 10}, 1, [](SpinRange &r) { return r.setMinValue(3); }, 3, 10, 3, true},
        {"minimum above the maximum is ignored", {0, 10}, 1, [](SpinRange &r) { return r.setMinValue(11); }, 0, 10, 1, false},
        {"negative minimum of an unsigned control is ignored", {0, 10, 1, false}, 1,
         [](SpinRange &r) { return r.setMinValue(-5); }, 0, 10, 1, false},
        {"unsigned clears a negative minimum and value", {-10, 10}, -5,
         [](SpinRange &r) { return r.setSigned(false); }, 0, 10, 0, true},
        {"unsigned clears a negative maximum", {-20, -10}, -15,
         [](SpinRange &r) { return r.setSigned(false); }, 0, 0, 0, true},
    };
    for (const SetterRow &row : rows) {
        SCOPED_TRACE(row.name);
        SpinRange range = makeRange(row.limits, row.value);
        // The ASSERT confirms that makeRange really set the starting value, so a failing row
        // points at the setter rather than at the setup.
        ASSERT_EQ(range.value(), row.value);
        EXPECT_EQ(row.act(range), row.expectedAssigned);
        EXPECT_EQ(range.minValue(), row.expectedMin);
        EXPECT_EQ(range.maxValue(), row.expectedMax);
        EXPECT_EQ(range.value(), row.expectedValue);
    }
}

} // namespace
