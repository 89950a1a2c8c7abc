/*
 * Tests the JSON reader's treatment of repeated keys, deep nesting, broken surrogate escapes and
 * malformed text, mostly by parsing and writing the value out again.
 */
#include <quillane/text/json_limits.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

// A refusal can't be mistaken for a value, since a JSON string holding the same word would be
// dumped with its quotes.
std::string parsed(std::string const& json)
{
    auto value = parse_json(json);
    return value ? value->dump() : "refused";
}

TEST(JsonLimitsTest, keeps_key_order_and_reads_a_repeated_key_as_the_web_does)
{
    EXPECT_EQ(parsed(R"({"b":1,"a":2})"), R"({"b":1,"a":2})");
    // The last value wins but stays at the key's first position.
    EXPECT_EQ(parsed(R"({"b":1,"a":2,"b":3})"), R"({"b":3,"a":2})");
    // Past the size where keys are found through a hash.
    std::string many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Both keys are already there, so the count stays at 40 while their values change.
    many += R"("k3":{"x":[1]},"k39":"last"})";
    auto value = parse_json(many);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->size(), 40u);
    EXPECT_EQ(value->at("k3").dump(), R"({"x":[1]})");
    EXPECT_EQ(value->begin().key(), "k0");
    EXPECT_EQ((*value)["k39"], "last");
}

TEST(JsonLimitsTest, nesting_is_refused_past_the_limit)
{
    auto arrays = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NE(parsed(arrays(max_json_depth)), "refused");
    EXPECT_EQ(parsed(arrays(max_json_depth + 1)), "refused");
    EXPECT_EQ(parsed(R"({"a":{"b":[1]}})"), R"({"a":{"b":[1]}})");
    // Two objects and an array make three levels, one more than the limit of 2 given here.
    EXPECT_EQ(parse_json(R"({"a":{"b":[1]}})", 2), std::nullopt);
    // Refused before anything that deep is built.
    EXPECT_EQ(parsed(std::string(5'000'000, '[')), "refused");
    std::string objects;
    for (int i = 0; i < 100'000; ++i)
        objects += R"({"a":)";
    EXPECT_EQ(parsed(objects), "refused");
}

TEST(JsonLimitsTest, a_lone_surrogate_escape_reads_as_the_replacement_character)
{
    EXPECT_EQ(parsed(R"(["\ud83d\ude00"])"), "[\"\xF0\x9F\x98\x80\"]");
    EXPECT_EQ(parsed(R"(["a\ud83db"])"), "[\"a\xEF\xBF\xBD" "b\"]");
    // The halves stand in the wrong order, so they form no pair and each is replaced on its own.
    EXPECT_EQ(parsed(R"(["\ude00\ud83d"])"), "[\"\xEF\xBF\xBD\xEF\xBF\xBD\"]");
    EXPECT_EQ(parsed(R"({"\uD83D":1})"), "{\"\xEF\xBF\xBD\":1}");
    // An escaped backslash before "u" is no escape.
    EXPECT_EQ(parsed(R"(["\\ud83d"])"), R"(["\\ud83d"])");
}

TEST(JsonLimitsTest, text_that_isnt_json_is_refused)
{
    // A raw control character, a byte that isn't UTF-8, a comment and NaN are refused along with
    // the broken structures; blanks around a value are fine.
    for (std::string json : { "", "{", "[1,]", R"({"a":1}x)", "{'a':1}", "[\"a\x01\"]", "[\"\xFF\"]", "// c\n1", "NaN" }) {
        SCOPED_TRACE(json);
        EXPECT_EQ(parsed(json), "refused");
    }
    EXPECT_EQ(parsed(" 42 "), "42");
}

}
}
