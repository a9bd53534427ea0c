#include "game/common/SecondsText.h"

#include <gtest/gtest.h>

namespace tam {
namespace {

// Log lines give durations exactly: a long run or a fine timing is not cut to six digits.
TEST(SecondsText, IsTheShortestTextThatReadsBackTheSame) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0.125, "0.125"},
                 {100, "100"},
                 {0.1, "0.1"},
                 {0, "0"},
                 {-2.5, "-2.5"},
                 {1234567.5, "1234567.5"},
                 {0.1234567, "0.1234567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(secondsText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace tam
