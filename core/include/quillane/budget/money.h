#pragma once

#include <quillane/text/json_limits.h>

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Money is exact: whole cents in a 128-bit integer, never binary floating point. Quantities,
// multipliers and percentages are taken as the decimal the user typed (the shortest that reads back as
// the stored number) and every named rounding happens once, on the exact value, halves away from zero.
namespace quillane::budget {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

/// An amount in the budget's currency, in whole cents. Room for the reader's largest line
/// (10^7 × 10^13 × 10^5 cents) summed over every line and expense, with no loss of a cent.
struct Money {
    Int128 cents = 0;

    static constexpr Money from_cents(std::int64_t cents) { return Money { cents }; }

    constexpr Money operator+(Money other) const { return { cents + other.cents }; }
    constexpr Money operator-(Money other) const { return { cents - other.cents }; }
    constexpr Money operator-() const { return { -cents }; }
    constexpr Money& operator+=(Money other)
    {
        cents += other.cents;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        cents -= other.cents;
        return *this;
    }
    constexpr auto operator<=>(Money const&) const = default;
};

/// A number as the user typed it: ± digits × 10^exponent, exact.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;

    bool is_zero() const { return digits == 0; }
};

/// The shortest decimal that reads back as the JSON number (1.15 stays 1.15, not 1.149999…); nothing
/// for a value that is not a finite number.
std::optional<Decimal> decimal_of(text::OrderedJson const& number);

/// The amount × each factor ÷ 10^`tenths_power`, rounded once to whole cents, halves away from zero.
///
/// **Example**
///     scale(Money::from_cents(12550), { *decimal_of(1.15) }, 0);  // 14433 (144.3325)
Money scale(Money amount, std::initializer_list<Decimal> factors, int divide_by_power_of_ten = 0);

/// Cents read from a record (a JSON integer) or from the door (a JSON integer, or a text of digits for
/// amounts beyond 2^53); nothing for anything else.
std::optional<Money> money_of(text::OrderedJson const& value);

/// An amount for the door: a JSON number while it is a safe integer (|cents| ≤ 2^53), else the exact
/// cents as text, so no reader of JavaScript loses a cent.
text::OrderedJson money_json(Money);

/// The amount as its cents exactly, "-12345".
std::string cents_text(Money);

/// Plain text with two decimals, as the CSV exports write it: "1234.50", "-0.50".
std::string plain_amount(Money);

/// With thousands separators and the currency: "$1,250.00" for USD, "EUR 1,250.00" for any other code,
/// "-$0.50" below zero. A paper never states dollars for another currency.
std::string currency_amount(Money, std::string_view currency);

/// What the money entry takes: the text without "$", commas and white space must be an optional minus,
/// digits and at most two decimals, below 10^14 cents in magnitude. Nothing when it can't be read.
///
/// **Example**
///     parse_money("$1,250.5");  // 125050 cents
///     parse_money("12.345");    // nothing
std::optional<Money> parse_money(std::string_view text);

/// A number as JavaScript writes it, from its shortest decimal: "0.1", "1.5", "10000000", "1e-7".
std::string number_text(Decimal);
std::string number_text(text::OrderedJson const& number);

}
