/*
 * Exercises read_later_list, which turns parsed JSON into either a list of entries or an error
 * text. outcome() flattens both results to one string, so a single comparison covers refusal and
 * the rebuilt JSON.
 */
#include <quillane/project/later_list.h>

#include <gtest/gtest.h>

namespace quillane::project {
namespace {

std::string outcome(std::string const& json)
{
    auto read = read_later_list(text::OrderedJson::parse(json));
    return read ? later_list_json(read.value()).dump() : read.error();
}

std::string entries(std::size_t count)
{
    std::string list = "[";
    // Ids count up from u0: entries(2) holds u0 and u1, and entries(0) is a plain [].
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"id":"u)") + std::to_string(i) + R"(","text":"t","done":true,"at":1})";
    return list + "]";
}

TEST(LaterReaderTest, anything_but_a_list_is_a_bad_list)
{
    EXPECT_EQ(outcome("{}"), "Bad list");
    EXPECT_EQ(outcome("null"), "Bad list");
    EXPECT_EQ(outcome("[]"), "[]");
}

TEST(LaterReaderTest, entries_are_rebuilt_with_their_four_fields)
{
    // A numeric id, a missing text or a bare string drops the entry. done goes by truthiness, so 1
    // and "no" are true while "" and null are false; an at that is not a number becomes 0.
    EXPECT_EQ(outcome(R"([{"id":"u1","text":"Storm","done":true,"at":1767225600000,"pin":1},)"
                      R"({"id":2,"text":"dropped"},{"id":"u3"},"u4",)"
                      R"({"id":"u5","text":"","done":1,"at":"1767225600000"},)"
                      R"({"id":"u6","text":"b","done":"","at":12.5},)"
                      R"({"id":"u7","text":"c","done":"no"},)"
                      R"({"text":"d","id":"u8","done":null,"at":0}])"),
        R"([{"id":"u1","text":"Storm","done":true,"at":1767225600000},)"
        R"({"id":"u5","text":"","done":true,"at":0},)"
        R"({"id":"u6","text":"b","done":false,"at":12.5},)"
        R"({"id":"u7","text":"c","done":true,"at":0},)"
        R"({"id":"u8","text":"d","done":false,"at":0}])");
}

TEST(LaterReaderTest, keeps_the_first_five_hundred_readable_entries)
{
    // substr(1) removes the inner opening bracket. The numeric id in front is dropped without
    // using up a place, so u0 to u499 stay and u500 is cut.
    auto read = read_later_list(text::OrderedJson::parse(R"([{"id":1,"text":"x"},)" + entries(501).substr(1)));
    ASSERT_TRUE(read);
    ASSERT_EQ(read.value().size(), 500u);
    EXPECT_EQ(read.value().front().id, "u0");
    EXPECT_EQ(read.value().back().id, "u499");
}

TEST(LaterReaderTest, text_is_cut_to_five_hundred_code_units_without_splitting_a_character)
{
    // Four bytes in UTF-8 but two UTF-16 code units: 498 + 2 just fits in 500, while 499 + 2 does
    // not, so the whole character goes.
    std::string const emoji = "\xF0\x9F\x98\x80";
    auto text_of = [](std::string const& text) {
        auto read = read_later_list(text::OrderedJson::array({ { { "id", "u1" }, { "text", text } } }));
        return read.value().at(0).text;
    };
    EXPECT_EQ(text_of(std::string(501, 'a')), std::string(500, 'a'));
    EXPECT_EQ(text_of(std::string(498, 'a') + emoji + "b"), std::string(498, 'a') + emoji);
    EXPECT_EQ(text_of(std::string(499, 'a') + emoji), std::string(499, 'a'));
}

}
}
