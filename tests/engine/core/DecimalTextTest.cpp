/*
 * Compares shortestDecimal() and parseDecimal() with std::to_chars and std::from_chars, over
 * random bit patterns, the surroundings of powers of two and small tables of fixed cases. Values
 * are turned into integers and back so that the next representable number is one step away.
 */
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace tam {
namespace {

// The desktop's standard library has floating-point std::to_chars and std::from_chars; the
// game's own text must be theirs exactly, since the dump and the log lines are compared as text.
template <class Number>
std::string standardText(Number value) {
    // The shortest text of a double is far below 64 characters. to_chars writes no closing zero,
    // so the length comes from the returned pointer.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Number and Bits must have the same size. memcpy is the defined way to reinterpret the bytes; a
// pointer cast would not be.
template <class Number, class Bits>
Number fromBits(Bits bits) {
    Number value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Random bit patterns cover every magnitude; the values beside powers of two are where the
// nearest text of a length is not the shortest one that reads back.
template <class Number, class Bits>
void expectStandardTextAround(Number value, int& mismatches) {
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    // One step in the bits is one step in value: around 1.0 this tries 0.9999999999999999, 1 and
    // 1.0000000000000002.
    for (const Bits near : {Bits(bits - 1), bits, Bits(bits + 1)}) {
        const Number n = fromBits<Number>(near);
        // Every mismatch is counted, but only the first five are printed.
        if (shortestDecimal(n) != standardText(n) && ++mismatches <= 5) {
            ADD_FAILURE() << standardText(n) << " written as " << shortestDecimal(n);
        }
    }
}

TEST(DecimalText, ShortestTextIsTheStandardLibrarysForDoublesAndFloats) {
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    int mismatches = 0;
    for (int i = 0; i < 30000; ++i) {
        expectStandardTextAround<double, std::uint64_t>(fromBits<double>(random()), mismatches);
        expectStandardTextAround<float, std::uint32_t>(
            fromBits<float>(static_cast<std::uint32_t>(random())), mismatches);
    }
    // From the smallest subnormal, whose bits are 1 and whose neighbours are therefore 0 and 2, to
    // the largest power of two a double holds.
    for (int power = -1074; power < 1024; ++power) {
        expectStandardTextAround<double, std::uint64_t>(std::ldexp(1.0, power), mismatches);
    }
    // The same two ends for float.
    for (int power = -149; power < 128; ++power) {
        expectStandardTextAround<float, std::uint32_t>(std::ldexp(1.0f, power), mismatches);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DecimalText, WritesTheTextsTheLogAndTheDumpShow) {
    // The shorter of plain and exponent form wins, and plain wins a tie: 1e-04 is shorter than
    // 0.0001, while 0.001 and 1e-03 are equally long.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},       {100, "100"},
                 {1e20, "1e+20"},    {123456789012345680000.0, "123456789012345683968"},
                 {-2.5, "-2.5"},     {0.0001, "1e-04"},
                 {0.001, "0.001"},   {-0.0, "-0"},
                 {HUGE_VAL, "inf"},  {-HUGE_VAL, "-inf"},
                 {9.5e15, "9.5e+15"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shortestDecimal(c.value), c.text);
    }
    // The float must not be widened first: as a double it would be written 0.10000000149011612.
    EXPECT_EQ(shortestDecimal(0.1f), "0.1");
    EXPECT_EQ(shortestDecimal(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(DecimalText, ReadsWhatTheStandardLibraryReadsAndRefusesTheRest) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1.5", 1.5},
                 {"-2", -2.0},
                 {"1e3", 1000.0},
                 {".5", 0.5},
                 {"5.", 5.0},
                 {"0.1", 0.1},
                 {"", std::nullopt},
                 {"+1", std::nullopt},
                 {" 1", std::nullopt},
                 {"1 ", std::nullopt},
                 {"0x10", std::nullopt},
                 {"--1", std::nullopt},
                 {"1e", std::nullopt},
                 {"-", std::nullopt},
                 {"1e999", std::nullopt},
                 {"1e-999", std::nullopt},
                 {"abc", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
        double standard = 0;
        const std::string_view text = c.text;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), standard);
        // Both conditions are needed. For "0x10" from_chars succeeds but stops at the x, and for
        // "1e999" it reads to the end but reports a value out of range.
        const bool whole = fault == std::errc() && end == text.data() + text.size();
        EXPECT_EQ(whole, c.value.has_value()) << "the standard library differs on " << c.text;
    }
}

// A text that stops short of the view's end must not be read on past it.
TEST(DecimalText, ReadsOnlyTheViewNotWhatFollowsIt) {
    // The view is "12" with "345" right behind it in memory; a reader looking for a closing zero
    // would return 12345.
    const std::string_view digits = std::string_view("12345").substr(0, 2);
    EXPECT_EQ(parseDecimal(digits), 12.0);
}

}  // namespace
}  // namespace tam
