/*
 * Checks the text interface to the core: an operation name and a JSON text go in, and a JSON
 * object with either "ok" or "error" comes out. The fixture tests go through Door, while Args and
 * Reply are also tested on their own. Mistakes by the caller have to come back as readable
 * sentences.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class DoorTest : public ::testing::Test {
protected:
    // Must stay above the door, which is constructed from it. Members are built in the order they
    // are declared and destroyed in reverse.
    testing::FixedEnvironment environment;
    Door door { environment };
};

TEST_F(DoorTest, app_version_answers_the_product_version)
{
    EXPECT_EQ(door.call("app.version", "{}"), R"({"ok":"0.2.0"})");
    // An empty request text is accepted as a request without arguments.
    EXPECT_EQ(door.call("app.version", ""), R"({"ok":"0.2.0"})");
}

TEST_F(DoorTest, bad_requests_answer_with_a_sentence)
{
    struct Case {
        std::string_view op;
        std::string_view args;
        std::string_view expected;
    };
    // "[1]" is valid JSON of the wrong kind and "{" does not parse at all, yet both get the same
    // sentence.
    Case const cases[] = {
        { "app.nothing", "{}", R"({"error":"The core has no operation called \"app.nothing\"."})" },
        { "", "{}", R"({"error":"The core has no operation called \"\"."})" },
        { "app.version", "[1]", R"({"error":"The request for app.version was not a JSON object."})" },
        { "app.version", "{", R"({"error":"The request for app.version was not a JSON object."})" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.args);
        EXPECT_EQ(door.call(row.op, row.args), row.expected);
    }
}

TEST_F(DoorTest, bytes_calls_to_unknown_operations_carry_no_bytes)
{
    std::uint8_t const input[] = { 1, 2, 3 };
    BytesReply reply = door.call_bytes("app.nothing", "{}", input);
    EXPECT_EQ(reply.json, R"({"error":"The core has no operation called \"app.nothing\"."})");
    EXPECT_TRUE(reply.bytes.empty());
}

TEST(ArgsTest, missing_or_mistyped_arguments_name_the_argument_and_the_operation)
{
    // Covers both failures: "title" is absent, while 2.5 is not whole and "yes" is not a boolean.
    // Nothing is converted, and both failures give the same wording.
    Json object = { { "name", "Draft" }, { "count", 2.5 }, { "flag", "yes" } };
    Args args("project.open", object);
    EXPECT_EQ(args.text("name"), "Draft");
    // Catches only ArgumentError, so an exception of another type fails the test. A read that
    // succeeds yields "no error" and fails the comparison.
    auto message_of = [](auto&& read) -> std::string {
        try {
            read();
        } catch (ArgumentError const& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(message_of([&] { args.text("title"); }), "project.open needs the argument \"title\" as text.");
    EXPECT_EQ(message_of([&] { args.integer("count"); }), "project.open needs the argument \"count\" as a whole number.");
    EXPECT_EQ(message_of([&] { args.flag("flag"); }), "project.open needs the argument \"flag\" as true or false.");
}

TEST(ReplyTest, broken_utf8_in_a_value_is_replaced_not_thrown)
{
    // The byte FF never occurs in valid UTF-8 and becomes U+FFFD, written as EF BF BD. The
    // literals are split before "b" because it would otherwise be read as another hex digit of the
    // escape.
    EXPECT_EQ(Reply::ok(std::string("a\xff" "b")).to_json(), "{\"ok\":\"a\xEF\xBF\xBD" "b\"}");
}

}
}
