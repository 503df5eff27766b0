// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace gimbal {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsExponentLetter(char c)
{
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// Position of the first character after leading blanks and an optional sign.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

std::string_view TakeDigits(std::string_view text, std::size_t& i)
{
    const std::size_t begin = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return text.substr(begin, i - begin);
}

// Decimal digits as a number that stops growing at a bound far beyond any 32-bit integer and
// any double's exponent, so that absurdly long digit runs cannot overflow.
long long SaturatedValue(std::string_view digits)
{
    constexpr long long kBound = 1'000'000'000'000'000;
    long long value = 0;
    for (char c : digits) {
        value = std::min(kBound, value * 10 + (c - '0'));
    }
    return value;
}

// Exponent of the leading digit beyond which a decimal number overflows or underflows a double.
constexpr long long kLargestExponent = std::numeric_limits<double>::max_exponent10 + 1;
constexpr long long kSmallestExponent =
    std::numeric_limits<double>::min_exponent10 - std::numeric_limits<double>::max_digits10 - 1;

std::string WholeUnitsText(long long units, int decimals)
{
    std::string text = units < 0 ? "-" : "";
    const unsigned long long magnitude =
        units < 0 ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    if (decimals == 0) {
        return text + std::to_string(magnitude);
    }
    return text + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

std::string RealText(double value, int decimals)
{
    // Scaling by a power of two is exact, so this finds exactly the values that lie halfway
    // between two neighbours of the display precision: odd multiples of 1/2 for whole numbers
    // and of 1/4 for tenths (0.25 is halfway between 0.2 and 0.3; 0.35 is not exact in binary
    // and lies below the half). These round away from zero; every other value has one nearest
    // neighbour, which to_chars finds exactly.
    const double quarters_or_halves = value * (decimals == 0 ? 2.0 : 4.0);
    if (std::fabs(quarters_or_halves) < 0x1p53 && quarters_or_halves == std::trunc(quarters_or_halves) &&
        std::fmod(quarters_or_halves, 2.0) != 0.0) {
        // The value is odd/2 whole units, or odd/4 = 5*odd/2 tenths: twice the units is odd or
        // 5*odd, and adding one away from zero before halving rounds away from zero.
        const long long odd = static_cast<long long>(quarters_or_halves);
        const long long twice_units = (decimals == 0 ? 1 : 5) * odd;
        return WholeUnitsText((twice_units + (odd > 0 ? 1 : -1)) / 2, decimals);
    }
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::int32_t ToInt32(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double limited = std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(limited);
}

// Position after trailing blanks from i; the text is whole when that is its end.
bool OnlyBlanksFrom(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    return i == text.size();
}

// The parts of the real number written at the start of the text, as ParseNumber reads them: an
// exponent counts only after digits and only with digits of its own.
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool exponent_negative = false;
    std::string_view exponent_digits;
    std::size_t end = 0;  // just past what was read
};

NumberParts ScanNumber(std::string_view text)
{
    NumberParts parts;
    std::size_t i = SkipBlanksAndSign(text, parts.negative);
    parts.whole = TakeDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        parts.fraction = TakeDigits(text, i);
    }
    if ((!parts.whole.empty() || !parts.fraction.empty()) && i < text.size() && IsExponentLetter(text[i])) {
        std::size_t j = i + 1;
        bool exponent_negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent_negative = text[j] == '-';
            ++j;
        }
        const std::string_view digits = TakeDigits(text, j);
        if (!digits.empty()) {
            parts.exponent_negative = exponent_negative;
            parts.exponent_digits = digits;
            i = j;
        }
    }
    parts.end = i;
    return parts;
}

}  // namespace

double ParseNumber(std::string_view text)
{
    const NumberParts parts = ScanNumber(text);
    const bool negative = parts.negative;
    const std::string_view whole = parts.whole;
    const std::string_view fraction = parts.fraction;
    if (whole.empty() && fraction.empty()) {
        return 0.0;
    }
    const long long exponent =
        parts.exponent_digits.empty() ? 0 : SaturatedValue(parts.exponent_digits) * (parts.exponent_negative ? -1 : 1);

    // The digits as one whole number D, the value being D x 10^(exponent - fraction digits).
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits.append(whole).append(fraction);
    const std::size_t first_significant = digits.find_first_not_of('0');
    if (first_significant == std::string::npos) {
        return negative ? -0.0 : 0.0;
    }
    const long long leading_exponent =
        static_cast<long long>(whole.size()) - 1 - static_cast<long long>(first_significant) + exponent;
    const double largest = std::numeric_limits<double>::max();
    if (leading_exponent > kLargestExponent) {
        return negative ? -largest : largest;
    }
    if (leading_exponent < kSmallestExponent) {
        return negative ? -0.0 : 0.0;
    }

    std::string scientific = digits.substr(first_significant);
    scientific += 'e';
    scientific += std::to_string(exponent - static_cast<long long>(fraction.size()));
    double magnitude = 0.0;
    const std::from_chars_result result =
        std::from_chars(scientific.data(), scientific.data() + scientific.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = leading_exponent > 0 ? largest : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::int32_t ParseInteger(std::string_view text)
{
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    const long long magnitude = SaturatedValue(TakeDigits(text, i));
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

bool IsWholeNumber(std::string_view text)
{
    const NumberParts parts = ScanNumber(text);
    return !(parts.whole.empty() && parts.fraction.empty()) && OnlyBlanksFrom(text, parts.end);
}

bool IsWholeInteger(std::string_view text)
{
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    return !TakeDigits(text, i).empty() && OnlyBlanksFrom(text, i);
}

ClampResult ClampToRange(double value, double min, double max)
{
    if (min > value) {
        return {min, false};
    }
    if (value > max) {
        return {max, false};
    }
    return {value, true};
}

std::string FormatParameter(const ParameterInfo& parameter, double value)
{
    if (!IsReal(parameter.kind)) {
        return std::to_string(ToInt32(value));
    }
    return RealText(value, DisplayDecimals(parameter.kind));
}

std::string FormatParameter(ParameterKey key, double value)
{
    return FormatParameter(kParameterTable[key.index], value);
}

}  // namespace gimbal
