#include <quillane/budget/money.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <array>
#include <cmath>

namespace quillane::budget {

namespace {

constexpr std::int64_t safe_integer = 9'007'199'254'740'992; // 2^53
constexpr std::int64_t entry_limit_cents = 100'000'000'000'000; // 10^14

// Products too large for 128 bits (the reader's largest rate × a quantity and a multiplier of 17 digits
// each) are worked out here: a 320-bit magnitude, little-endian 32-bit limbs.
struct Wide {
    static constexpr std::size_t size = 10;
    std::array<std::uint32_t, size> limbs {};

    static Wide of(UInt128 value)
    {
        Wide out;
        for (std::size_t i = 0; i < 4; ++i, value >>= 32)
            out.limbs[i] = static_cast<std::uint32_t>(value);
        return out;
    }

    void multiply(UInt128 factor)
    {
        std::array<std::uint32_t, 4> by {};
        for (std::size_t i = 0; i < 4; ++i, factor >>= 32)
            by[i] = static_cast<std::uint32_t>(factor);
        std::array<std::uint32_t, size> out {};
        for (std::size_t i = 0; i < size; ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < 4 && i + j < size; ++j) {
                std::uint64_t sum = static_cast<std::uint64_t>(limbs[i]) * by[j] + out[i + j] + carry;
                out[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            if (i + 4 < size)
                out[i + 4] += static_cast<std::uint32_t>(carry);
        }
        limbs = out;
    }

    void divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = size; i-- > 0;) {
            std::uint64_t current = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
    }

    UInt128 low() const
    {
        UInt128 out = 0;
        for (std::size_t i = 4; i-- > 0;)
            out = (out << 32) | limbs[i];
        return out;
    }
};

UInt128 power_of_ten(int power)
{
    UInt128 out = 1;
    for (int i = 0; i < power; ++i)
        out *= 10;
    return out;
}

UInt128 magnitude(Int128 value)
{
    return value < 0 ? UInt128(0) - static_cast<UInt128>(value) : static_cast<UInt128>(value);
}

// Rounds magnitude ÷ 10^power to the nearest whole number, a half going up (away from zero once the
// sign is put back). floor(2x) is exact under repeated floor division, and round(x) = floor((floor(2x) + 1) ÷ 2).
UInt128 rounded_wide(Wide value, int power)
{
    value.multiply(2);
    for (; power >= 9; power -= 9)
        value.divide(1'000'000'000);
    std::uint32_t rest = 1;
    for (int i = 0; i < power; ++i)
        rest *= 10;
    value.divide(rest);
    return (value.low() + 1) / 2;
}

UInt128 rounded(UInt128 value, int power)
{
    if (power <= 0)
        return value;
    if (power > 38)
        return 0;
    UInt128 divisor = power_of_ten(power);
    UInt128 quotient = value / divisor;
    UInt128 remainder = value % divisor;
    return remainder >= divisor - remainder ? quotient + 1 : quotient;
}

std::string digits_of(UInt128 value)
{
    std::string out;
    do {
        out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value);
    return out;
}

std::string grouped(std::string digits)
{
    for (std::size_t at = digits.size(); at > 3;) {
        at -= 3;
        digits.insert(at, 1, ',');
    }
    return digits;
}

// Two decimals after the whole part, for a magnitude in cents.
std::pair<std::string, std::string> whole_and_cents(Money amount)
{
    UInt128 cents = magnitude(amount.cents);
    std::string fraction = digits_of(cents % 100);
    if (fraction.size() < 2)
        fraction.insert(fraction.begin(), '0');
    return { digits_of(cents / 100), fraction };
}

}

std::optional<Decimal> decimal_of(text::OrderedJson const& number)
{
    if (number.is_number_unsigned())
        return Decimal { false, number.get<std::uint64_t>(), 0 };
    if (number.is_number_integer()) {
        auto value = number.get<std::int64_t>();
        return Decimal { value < 0, static_cast<std::uint64_t>(magnitude(value)), 0 };
    }
    if (!number.is_number_float() || !std::isfinite(number.get<double>()))
        return std::nullopt;
    // The JSON writer's own form is the shortest text that reads back as the same double, which is what
    // the user typed; its digits, not the binary value, are the number.
    std::string const written = number.dump();
    Decimal out;
    std::size_t at = 0;
    if (written[at] == '-') {
        out.negative = true;
        ++at;
    }
    int exponent = 0;
    bool after_point = false;
    for (; at < written.size() && written[at] != 'e' && written[at] != 'E'; ++at) {
        if (written[at] == '.') {
            after_point = true;
            continue;
        }
        if (out.digits == 0 && written[at] == '0') {
            if (after_point)
                --exponent;
            continue;
        }
        out.digits = out.digits * 10 + static_cast<std::uint64_t>(written[at] - '0');
        if (after_point)
            --exponent;
    }
    if (at < written.size())
        exponent += std::stoi(written.substr(at + 1));
    out.exponent = exponent;
    while (out.digits && out.digits % 10 == 0) {
        out.digits /= 10;
        ++out.exponent;
    }
    if (out.digits == 0)
        out = Decimal {};
    return out;
}

Money scale(Money amount, std::initializer_list<Decimal> factors, int divide_by_power_of_ten)
{
    bool negative = amount.cents < 0;
    int power = -divide_by_power_of_ten;
    UInt128 product = magnitude(amount.cents);
    bool fits = true;
    for (auto const& factor : factors) {
        if (factor.is_zero())
            return {};
        negative = negative != factor.negative;
        power += factor.exponent;
        if (fits && __builtin_mul_overflow(product, static_cast<UInt128>(factor.digits), &product))
            fits = false;
    }
    UInt128 result;
    if (fits && power >= 0) {
        // A large positive power only comes with a small product: the reader bounds every factor.
        for (int i = 0; i < power; ++i)
            product *= 10;
        result = product;
    } else if (fits) {
        result = rounded(product, -power);
    } else {
        Wide wide = Wide::of(magnitude(amount.cents));
        for (auto const& factor : factors)
            wide.multiply(factor.digits);
        if (power >= 0) {
            for (int i = 0; i < power; ++i)
                wide.multiply(10);
            result = wide.low();
        } else {
            result = rounded_wide(wide, -power);
        }
    }
    Int128 cents = static_cast<Int128>(result);
    return { negative ? -cents : cents };
}

std::optional<Money> money_of(text::OrderedJson const& value)
{
    if (value.is_number_unsigned())
        return Money { static_cast<Int128>(value.get<std::uint64_t>()) };
    if (value.is_number_integer())
        return Money::from_cents(value.get<std::int64_t>());
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9.0e15)
            return std::nullopt;
        return Money::from_cents(static_cast<std::int64_t>(number));
    }
    if (!value.is_string())
        return std::nullopt;
    std::string const& text = value.get_ref<std::string const&>();
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    // 36 digits stay well inside 128 bits.
    if (at == text.size() || text.size() - at > 36)
        return std::nullopt;
    UInt128 cents = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        cents = cents * 10 + static_cast<UInt128>(text[i] - '0');
    }
    Int128 signed_cents = static_cast<Int128>(cents);
    return Money { at ? -signed_cents : signed_cents };
}

text::OrderedJson money_json(Money amount)
{
    if (magnitude(amount.cents) <= static_cast<UInt128>(safe_integer))
        return static_cast<std::int64_t>(amount.cents);
    return cents_text(amount);
}

std::string cents_text(Money amount)
{
    std::string digits = digits_of(magnitude(amount.cents));
    return amount.cents < 0 ? "-" + digits : digits;
}

std::string plain_amount(Money amount)
{
    auto [whole, cents] = whole_and_cents(amount);
    return (amount.cents < 0 ? "-" : "") + whole + "." + cents;
}

std::string currency_amount(Money amount, std::string_view currency)
{
    auto [whole, cents] = whole_and_cents(amount);
    std::string unit = currency == "USD" ? "$" : std::string(currency) + " ";
    return (amount.cents < 0 ? "-" : "") + unit + grouped(whole) + "." + cents;
}

std::optional<Money> parse_money(std::string_view text)
{
    std::string kept;
    for (char16_t unit : text::to_utf16(text)) {
        if (unit == u'$' || unit == u',' || text::is_white_space(unit))
            continue;
        if (unit > 0x7F)
            return std::nullopt;
        kept += static_cast<char>(unit);
    }
    std::size_t at = 0;
    bool negative = !kept.empty() && kept[0] == '-';
    if (negative)
        ++at;
    std::int64_t cents = 0;
    bool any_digit = false;
    for (; at < kept.size() && kept[at] >= '0' && kept[at] <= '9'; ++at) {
        any_digit = true;
        cents = cents * 10 + (kept[at] - '0');
        if (cents * 100 >= entry_limit_cents)
            return std::nullopt;
    }
    cents *= 100;
    if (at < kept.size() && kept[at] == '.') {
        ++at;
        std::int64_t place = 10;
        for (; at < kept.size() && kept[at] >= '0' && kept[at] <= '9'; ++at, place /= 10) {
            if (place == 0)
                return std::nullopt;
            any_digit = true;
            cents += (kept[at] - '0') * place;
        }
    }
    if (at != kept.size() || !any_digit || cents >= entry_limit_cents)
        return std::nullopt;
    return Money::from_cents(negative ? -cents : cents);
}

std::string number_text(Decimal number)
{
    if (number.is_zero())
        return "0";
    std::string digits = std::to_string(number.digits);
    int k = static_cast<int>(digits.size());
    int n = k + number.exponent;
    std::string out = number.negative ? "-" : "";
    // Number::toString of ECMAScript: plain notation from 1e-6 up to 1e21, exponent notation outside.
    if (k <= n && n <= 21)
        return out + digits + std::string(static_cast<std::size_t>(n - k), '0');
    if (0 < n && n <= 21)
        return out + digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    if (-6 < n && n <= 0)
        return out + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    out += digits.substr(0, 1);
    if (k > 1)
        out += "." + digits.substr(1);
    int power = n - 1;
    return out + "e" + (power < 0 ? "-" : "+") + std::to_string(power < 0 ? -power : power);
}

std::string number_text(text::OrderedJson const& number)
{
    auto decimal = decimal_of(number);
    return decimal ? number_text(*decimal) : "0";
}

}
