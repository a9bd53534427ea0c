#include "engine/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tam {
namespace {

template <class Number>
Number readBack(const char* text);

template <>
double readBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

template <>
float readBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}

// The exponent form one unit up in the last digit: 1.99e+05 gives 2.00e+05, 9.9e+05 1.0e+06.
std::string oneUnitUp(const std::string& scientific) {
    const std::size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    int exponent = std::atoi(scientific.c_str() + e + 1);
    std::size_t at = mantissa.size();
    while (at-- > 0) {
        if (mantissa[at] == '.') {
            continue;
        }
        if (mantissa[at] != '9') {
            ++mantissa[at];
            break;
        }
        mantissa[at] = '0';
    }
    if (at == std::string::npos) {  // 9.99 became 0.00: it is 1.00 ten times larger
        mantissa[0] = '1';
        ++exponent;
    }
    char power[16];
    std::snprintf(power, sizeof power, "e%d", exponent);
    return mantissa + power;
}

// The value (not negative) in exponent form ("d.ddde+XX") with the fewest digits that read
// back as it, the closest to it of those. The nearest text of a length can miss where the
// next value down is closer than the next one up (just above a power of two) while the one
// a unit above still reads back.
template <class Number>
std::string fewestDigits(Number value) {
    char text[48];
    for (int digits = 1; digits <= std::numeric_limits<Number>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        const Number nearest = readBack<Number>(text);
        if (nearest == value) {
            return text;
        }
        if (nearest < value) {
            if (std::string up = oneUnitUp(text); readBack<Number>(up.c_str()) == value) {
                return up;
            }
        }
    }
    return text;
}

// Plain form of `value` (not negative) whose fewest digits are `digits` (no point), times 10
// to the power `exponent` counted from the first digit: 125 and -1 give 0.125. A whole number
// is written out exactly, as long as padding its digits with zeros would be and closer to it.
template <class Number>
std::string plainForm(Number value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent + 1 >= count) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
    return digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

std::string exponentForm(const std::string& digits, int exponent) {
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string point = digits.size() > 1 ? "." + digits.substr(1) : "";
    return digits.substr(0, 1) + point + power;
}

template <class Number>
std::string shortest(Number value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    const std::string scientific = fewestDigits(std::fabs(value));
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + (e > 2 ? scientific.substr(2, e - 2) : "");
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const std::string plain = plainForm(std::fabs(value), digits, exponent);
    const std::string withExponent = exponentForm(digits, exponent);
    return sign + (withExponent.size() < plain.size() ? withExponent : plain);
}

bool startsLikeADecimal(std::string_view text) {
    const std::string_view unsigned_ = text.substr(text.starts_with('-') ? 1 : 0);
    if (unsigned_.empty() || unsigned_.front() == '+' || unsigned_.front() == '-' ||
        std::isspace(static_cast<unsigned char>(unsigned_.front()))) {
        return false;
    }
    return !(unsigned_.starts_with("0x") || unsigned_.starts_with("0X"));
}

}  // namespace

std::string shortestDecimal(double value) {
    return shortest(value);
}

std::string shortestDecimal(float value) {
    return shortest(value);
}

std::optional<double> parseDecimal(std::string_view text) {
    if (!startsLikeADecimal(text)) {
        return std::nullopt;
    }
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &end);
    if (errno == ERANGE || end != terminated.c_str() + terminated.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tam
