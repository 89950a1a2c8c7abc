/*
 * Exercises a command table's promise that arguments are judged before a handler is reached. A
 * small table is built with a handler that bumps a shared counter behind each command, and a list
 * of inputs is put through prepare, which yields either an Answer with the refusal sentence or a
 * PreparedCall. Only run() on that PreparedCall reaches the handler, so the counter shows whether
 * a refused input slipped through. Two further tests read back the values a handler sees and the
 * answer given when a handler itself fails.
 */
#include "command_table.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillane::host;

namespace {

struct Case {
    char const* command;
    // A nested brace list of name and value pairs becomes a JSON object, which is why the case
    // that needs an array spells out Json::array.
    Json args;
    char const* refusal; // nullptr: accepted
};

// The handlers capture runs by reference, so the counter has to outlive the returned table and the
// calls prepared from it.
CommandTable sample_table(int& runs)
{
    CommandTable table;
    table.add({"lan_send", {{"conn", ArgType::Integer}, {"data", ArgType::Text}}, [&runs](Args const& args) {
        ++runs;
        return Answer::ok(args.text("data") + "@" + std::to_string(args.integer("conn")));
    }});
    // The limits are inclusive: 0 and 65535 are accepted, while -1 and 65536 are refused with the
    // range in the sentence.
    table.add({"lan_start", {{"port", ArgType::Integer, Presence::Required, 0, 65535}}, [&runs](Args const& args) {
        ++runs;
        return Answer::ok(args.integer("port"));
    }});
    // The fallback of -1 makes a missing code visible in the answer: code 2 gives 2, a null code
    // gives -1.
    table.add({"plugin:process|exit", {{"code", ArgType::Integer, Presence::Optional}}, [&runs](Args const& args) {
        ++runs;
        return Answer::ok(args.optional_integer("code").value_or(-1));
    }});
    table.add({"plugin:event|emit", {{"event", ArgType::Text}, {"payload", ArgType::Any, Presence::Optional}},
        [&runs](Args const& args) {
            ++runs;
            return Answer::ok(args.has("payload") ? args.value("payload") : Json("absent"));
        }});
    return table;
}

}

TEST(CommandTable, arguments_are_checked_before_the_command_runs)
{
    std::vector<Case> cases = {
        // Missing and mistyped arguments name the argument and the command.
        {"lan_send", {{"conn", 1}}, "lan_send needs the argument \"data\" as text."},
        {"lan_send", {{"conn", 1}, {"data", 5}}, "lan_send needs the argument \"data\" as text."},
        {"lan_send", {{"conn", 1}, {"data", nullptr}}, "lan_send needs the argument \"data\" as text."},
        {"lan_send", {{"conn", "1"}, {"data", "x"}}, "lan_send needs the argument \"conn\" as a whole number."},
        {"lan_send", {{"conn", 1.5}, {"data", "x"}}, "lan_send needs the argument \"conn\" as a whole number."},
        {"lan_send", {{"conn", 1e300}, {"data", "x"}}, "lan_send needs the argument \"conn\" as a whole number."},
        {"lan_send", {{"conn", true}, {"data", "x"}}, "lan_send needs the argument \"conn\" as a whole number."},
        {"lan_start", {{"port", 65536}}, "lan_start needs the argument \"port\" as a whole number from 0 to 65535."},
        {"lan_start", {{"port", -1}}, "lan_start needs the argument \"port\" as a whole number from 0 to 65535."},
        {"plugin:process|exit", {{"code", "3"}}, "plugin:process|exit needs the argument \"code\" as a whole number."},
        {"plugin:event|emit", Json::object(), "plugin:event|emit needs the argument \"event\" as text."},
        // The name is matched exactly.
        {"LAN_SEND", {{"conn", 1}, {"data", "x"}}, "The host has no command called \"LAN_SEND\"."},
        {"lan_send ", {{"conn", 1}, {"data", "x"}}, "The host has no command called \"lan_send \"."},
        {"", Json::object(), "The host has no command called \"\"."},
        // Arguments come as one object.
        {"lan_send", Json::array({1, "x"}), "lan_send takes its arguments as one object."},
        {"lan_send", "x", "lan_send takes its arguments as one object."},
        // Accepted: whole numbers written as doubles, range ends, optional ones absent or null.
        {"lan_send", {{"conn", 3.0}, {"data", ""}}, nullptr},
        {"lan_start", {{"port", 0}}, nullptr},
        {"lan_start", {{"port", 65535}}, nullptr},
        {"plugin:process|exit", Json::object(), nullptr},
        {"plugin:process|exit", {{"code", nullptr}}, nullptr},
        {"plugin:event|emit", {{"event", "e"}, {"payload", nullptr}}, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
        // A fresh counter and table for each case keep the count at 0 or 1, whatever the cases
        // before it did.
        int runs = 0;
        CommandTable table = sample_table(runs);
        auto prepared = table.prepare(c.command, c.args);
        if (c.refusal) {
            // std::get throws on the wrong alternative, so the kind is asserted first. A failed
            // assertion leaves the whole test, and the later cases are not tried.
            ASSERT_TRUE(std::holds_alternative<Answer>(prepared));
            EXPECT_EQ(std::get<Answer>(prepared).error_message(), c.refusal);
        } else {
            ASSERT_TRUE(std::holds_alternative<PreparedCall>(prepared));
            EXPECT_TRUE(std::get<PreparedCall>(prepared).run().is_ok());
            EXPECT_EQ(runs, 1);
            continue;
        }
        // Reached by refused cases only, as accepted ones have already continued: prepare alone
        // must not have run the handler.
        EXPECT_EQ(runs, 0);
    }
}

TEST(CommandTable, handlers_read_the_checked_values)
{
    int runs = 0;
    CommandTable table = sample_table(runs);
    // A refused command makes std::get throw here, which fails the test instead of comparing a
    // wrong value.
    auto run = [&](char const* command, Json args) { return std::get<PreparedCall>(table.prepare(command, args)).run(); };
    // The double 7.0 reaches the handler as the integer 7, hence "@7", and the undeclared "extra"
    // does not cause a refusal.
    EXPECT_EQ(run("lan_send", {{"conn", 7.0}, {"data", "QQ=="}, {"extra", 1}}).value(), "QQ==@7");
    EXPECT_EQ(run("plugin:process|exit", {{"code", nullptr}}).value(), -1);
    EXPECT_EQ(run("plugin:process|exit", {{"code", 2}}).value(), 2);
    // An explicit null payload is a value, not an absence.
    EXPECT_EQ(run("plugin:event|emit", {{"event", "e"}, {"payload", nullptr}}).value(), nullptr);
    EXPECT_EQ(run("plugin:event|emit", {{"event", "e"}}).value(), "absent");
}

TEST(CommandTable, a_failing_handler_answers_a_sentence)
{
    CommandTable table;
    // The command declares no arguments, so prepare accepts the empty object and the trouble
    // starts only when the handler asks for "nothing". run() must turn that into an error answer
    // naming the command.
    table.add({"boom", {}, [](Args const& args) -> Answer { return Answer::ok(args.text("nothing")); }});
    auto answer = std::get<PreparedCall>(table.prepare("boom", Json::object())).run();
    EXPECT_EQ(answer.error_message(), "Something went wrong inside boom; nothing was changed.");
}
