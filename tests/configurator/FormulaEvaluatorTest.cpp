/*
 * Runs Evaluate over a fixed slot table read through a callback. Token lists are written in
 * postfix order: argument tokens come from arg(), operations are single characters, and 0xFFFF
 * ends the list. The first test pairs each list with the boolean it must yield. The second gives
 * lists that must fail: operations without enough operands, values left over at the end, an
 * unknown token, and slots the callback cannot supply.
 */
#include "configurator/FormulaEvaluator.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Slots 0-3 hold arguments with emulator values; slots 4 and 5 constants 5 and 0.
const std::map<int, SlotContent> kSlots = {
    {0, {u"03113001"_qs, 1}}, {1, {u"03123002"_qs, 0}},  {2, {u"03113801"_qs, 3}},
    {3, {u"05072802"_qs, 9}}, {4, {u"00000005"_qs, 77}}, {5, {u"00000000"_qs, 1}},
};

// Returns nullopt for any slot not in kSlots, which Evaluate must report as an error, as with
// arg(6).
std::optional<SlotContent> readSlot(int slot)
{
    const auto it = kSlots.find(slot);
    return it == kSlots.end() ? std::nullopt : std::optional<SlotContent>(it->second);
}

// An argument token is the slot number offset by 256, so arg(2) is 258; arg(300) gives a slot past
// 255.
constexpr quint16 arg(int slot)
{
    return quint16(256 + slot);
}

} // namespace

TEST(FormulaEvaluator, Evaluate_ComputesWhatTheDeviceWould)
{
    struct Case
    {
        const char *name;
        FormulaTokenList tokens;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"nothing before the end", {0xFFFF}, false},
        {"true", {'T', 0xFFFF}, true},
        {"false", {'F', 0xFFFF}, false},
        {"constant ends at once", {arg(1), 'T', 0xFFFF}, true},
        {"true and false", {arg(0), arg(1), '&', 0xFFFF}, false},
        {"true or false", {arg(0), arg(1), '|', 0xFFFF}, true},
        {"true xor true", {arg(0), arg(0), '^', 0xFFFF}, false},
        {"not false", {arg(1), '~', 0xFFFF}, true},
        {"3 < 5 uses the constant, not the slot value", {arg(2), arg(4), '<', 0xFFFF}, true},
        {"3 > 5", {arg(2), arg(4), '>', 0xFFFF}, false},
        {"9 > 3", {arg(3), arg(2), '>', 0xFFFF}, true},
        {"3 > 0", {arg(2), arg(5), '>', 0xFFFF}, true},
        {"not (3 < 5) or false", {arg(2), arg(4), '<', '~', arg(1), '|', 0xFFFF}, false},
        {"tokens after the end are ignored", {arg(0), 0xFFFF, '~'}, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Evaluate stops at the first 0xFFFF, so anything after it is never read.
        const Result<bool> result = Evaluate(row.tokens, readSlot);
        ASSERT_TRUE(result.ok()) << result.errorText().toStdString();
        EXPECT_EQ(result.value(), row.expected);
    }
}

TEST(FormulaEvaluator, MalformedList_IsAnError)
{
    const std::vector<std::pair<const char *, FormulaTokenList>> cases = {
        {"operation on an empty stack", {'&', 0xFFFF}},
        {"operation with one operand", {arg(0), '|', 0xFFFF}},
        {"negation on an empty stack", {'~', 0xFFFF}},
        {"two values left", {arg(0), arg(1), 0xFFFF}},
        {"unknown token", {arg(0), arg(1), 'A', 0xFFFF}},
        {"slot the table does not have", {arg(6), 0xFFFF}},
        {"slot beyond 255 entries", {arg(300), 0xFFFF}},
    };
    // Each of these lists must give a failed result rather than a value.
    for (const auto &[name, tokens] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Evaluate(tokens, readSlot).ok());
    }
}
