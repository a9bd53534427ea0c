#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace tam::testing {

// A part of a test name made from words: "loop forward wraps" reads "LoopForwardWraps". Test
// names take letters, digits and underscores only, so everything else parts two words.
inline std::string nameFrom(std::string_view words) {
    std::string name;
    bool wordStarts = true;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStarts = false;
    }
    return name;
}

// A number in a test name: 0.5 reads "0_5" and -2 "Minus2".
inline std::string nameFrom(double number) {
    std::string digits = std::to_string(std::fabs(number));
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') {
        digits.pop_back();
    }
    std::replace(digits.begin(), digits.end(), '.', '_');
    return (number < 0 ? "Minus" : "") + digits;
}

// Names each case of a parameterised test after its text, or after the `name` of its row.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        if constexpr (std::is_convertible_v<Case, std::string_view>) {
            return nameFrom(info.param);
        } else {
            return nameFrom(info.param.name);
        }
    }
};

}  // namespace tam::testing
