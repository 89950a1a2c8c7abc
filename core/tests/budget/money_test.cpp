/*
 * Pins down money arithmetic and the ways amounts enter and leave as text or JSON. Amounts are
 * whole cents that may outgrow 64 bits, so large results are compared as text. Factors are
 * decimals taken from JSON numbers, and scale() multiplies them exactly before a single rounding.
 * The remaining tests are tables and single checks for printing, parsing and the shortest form of
 * numbers.
 */
#include <quillane/budget/money.h>

#include <gtest/gtest.h>

namespace quillane::budget {
namespace {

using text::OrderedJson;

// Dereferences the result unchecked, so pass it just numbers that decimal_of accepts.
Decimal decimal(double number)
{
    return *decimal_of(OrderedJson(number));
}

TEST(MoneyTest, products_round_once_on_the_exact_value_halves_away_from_zero)
{
    struct Case {
        char const* name;
        std::int64_t cents;
        std::vector<double> factors;
        // A power of ten: with 2, 67500 x 18 is divided by 100 and gives 12150.
        int divide_by;
        // Text, because a result such as 10^25 doesn't fit a 64-bit integer.
        std::string expected;
    };
    // 12550 x 1.15 is 14432.5, a tie that goes to 14433; the exact binary value of 1.15 is
    // slightly smaller and would give 14432. Two factors of 16 digits times 10^13 make an
    // intermediate near 10^45, past the 3.4 x 10^38 that 128 bits hold, though the rounded result
    // is far smaller.
    std::vector<Case> cases {
        { "1.15 x $125.50 is 144.3325", 12550, { 1.15 }, 0, "14433" },
        { "3 x $150.00 x 1.5", 15000, { 3, 1.5 }, 0, "67500" },
        { "18 % of $675.00", 67500, { 18 }, 2, "12150" },
        { "half a cent rounds up", 1, { 50 }, 2, "1" },
        { "minus half a cent rounds down", -1, { 50 }, 2, "-1" },
        { "0.1 stays a tenth", 10, { 0.1 }, 0, "1" },
        { "a zero factor", 12345, { 0 }, 0, "0" },
        { "a tiny quantity is nothing", 10'000'000'000'000, { 1e-300 }, 0, "0" },
        { "the reader's largest line", 10'000'000'000'000, { 10'000'000, 100'000 }, 0, "10000000000000000000000000" },
        { "beyond 128 bits on the way", 10'000'000'000'000, { 9999999.999999998, 99999.99999999999 }, 0,
            "9999999999999997000000000" },
        { "beyond 128 bits, rounded up", 9'999'999'999'999, { 1234567.891234567, 54321.12345678901 }, 0,
            "670631148355338743620830" },
        { "negative and rounded", -9'999'999'999'999, { 0.1, 0.3 }, 0, "-300000000000" },
    };
    for (auto const& one : cases) {
        SCOPED_TRACE(one.name);
        Money result = Money::from_cents(one.cents);
        // A case needs one or two factors: an empty list would be read out of range, and a third
        // factor would be ignored.
        if (one.factors.size() == 1)
            result = scale(result, { decimal(one.factors[0]) }, one.divide_by);
        else
            result = scale(result, { decimal(one.factors[0]), decimal(one.factors[1]) }, one.divide_by);
        EXPECT_EQ(cents_text(result), one.expected);
    }
}

TEST(MoneyTest, amounts_are_written_exactly)
{
    EXPECT_EQ(plain_amount(Money::from_cents(-50)), "-0.50");
    EXPECT_EQ(plain_amount(Money::from_cents(0)), "0.00");
    EXPECT_EQ(plain_amount(Money::from_cents(123405)), "1234.05");
    EXPECT_EQ(plain_amount(*money_of(OrderedJson("200000000000000000000000001"))), "2000000000000000000000000.01");
    EXPECT_EQ(currency_amount(Money::from_cents(125000), "USD"), "$1,250.00");
    EXPECT_EQ(currency_amount(Money::from_cents(125000), "EUR"), "EUR 1,250.00");
    EXPECT_EQ(currency_amount(Money::from_cents(-50), "USD"), "-$0.50");
    EXPECT_EQ(currency_amount(Money::from_cents(99), "USD"), "$0.99");
    EXPECT_EQ(currency_amount(Money::from_cents(100'000'000'000), "USD"), "$1,000,000,000.00");
    // Beyond 2^53 an amount crosses the door as the text of its cents.
    EXPECT_EQ(money_json(Money::from_cents(9'007'199'254'740'992)), OrderedJson(9'007'199'254'740'992));
    // One past 2^53 in size is the first whole number a double can't hold, so it turns to text,
    // while 2^53 itself stays a number.
    EXPECT_EQ(money_json(Money::from_cents(-9'007'199'254'740'993)), OrderedJson("-9007199254740993"));
    EXPECT_EQ(money_of(OrderedJson("-9007199254740993")), Money::from_cents(-9'007'199'254'740'993));
    // Malformed text and fractional cents give no value instead of being cut to 12 or 1.
    EXPECT_EQ(money_of(OrderedJson("12a")), std::nullopt);
    EXPECT_EQ(money_of(OrderedJson(1.5)), std::nullopt);
}

TEST(MoneyTest, money_entry_takes_two_decimals_at_most)
{
    struct Case {
        char const* text;
        std::optional<std::int64_t> cents;
    };
    // The limit is on the value, not on its length: 999999999999.99 passes and one cent more
    // doesn't, yet 22 digits that are mostly leading zeros read as 12.00. The euro literal is
    // split before the 5 because a hex escape would otherwise take that digit in.
    std::vector<Case> cases {
        { "$1,250.5", 125050 },
        { "1250", 125000 },
        { " 1 250.00 ", 125000 },
        { "-.5", -50 },
        { "5.", 500 },
        { "-0", 0 },
        { "0.07", 7 },
        { "999999999999.99", 99'999'999'999'999 },
        { "1000000000000", std::nullopt },
        { "00000000000000000000012", 1200 },
        { "12.345", std::nullopt },
        { "", std::nullopt },
        { "-", std::nullopt },
        { ".", std::nullopt },
        { "$", std::nullopt },
        { "--1", std::nullopt },
        { "1-", std::nullopt },
        { "1e3", std::nullopt },
        { "\xE2\x82\xAC" "5", std::nullopt },
        { "abc", std::nullopt },
    };
    for (auto const& one : cases) {
        SCOPED_TRACE(one.text);
        auto amount = parse_money(one.text);
        EXPECT_EQ(amount.has_value(), one.cents.has_value());
        if (amount && one.cents)
            EXPECT_EQ(cents_text(*amount), std::to_string(*one.cents));
    }
}

TEST(MoneyTest, numbers_print_in_their_shortest_form)
{
    struct Case {
        OrderedJson number;
        char const* text;
    };
    // 0.1 + 0.2 needs all 17 digits, since a shorter text would read back as another double. Whole
    // doubles lose their fraction, and the exponent form begins between 0.000001 and 1e-7.
    std::vector<Case> cases {
        { 0.1, "0.1" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 1.5, "1.5" },
        { 3, "3" },
        { 10'000'000.0, "10000000" },
        { -2.25, "-2.25" },
        { 0.000001, "0.000001" },
        { 1e-7, "1e-7" },
        { 123e-20, "1.23e-18" },
        { 0.0, "0" },
    };
    for (auto const& one : cases)
        EXPECT_EQ(number_text(one.number), one.text) << one.number.dump();
}

}
}
