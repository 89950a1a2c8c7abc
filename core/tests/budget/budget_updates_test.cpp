/*
 * Changes the budget of an open workspace through a Door and reads the stored records back after
 * each step. One update operation serves lines, deals, expenses and paperwork: with fields it
 * changes the entry, and without fields it removes it. A change that breaks a rule is answered
 * with an error and leaves the budget as it was. The tests also follow undo, the welcome project
 * and the chart of accounts.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/production/production.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class BudgetUpdatesTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    // Fetches the stored budget anew on each call, so a check sees what the door kept and not a
    // copy from an earlier answer.
    Json budget() { return call("production.get")["ok"]["budget"]; }
};

TEST_F(BudgetUpdatesTest, lines_change_through_the_line_rule_and_undo_one_by_one)
{
    Json added = call("budget.addLine", { { "account", "1100" } })["ok"];
    std::string id = added["id"];
    EXPECT_TRUE(id.starts_with("bl_"));
    // The prefix bl_ has 3 characters and 16 more follow it.
    EXPECT_EQ(id.size(), 3u + 16u);
    EXPECT_EQ(added["budget"]["lines"][0],
        Json({ { "id", id }, { "account", "1100" }, { "description", "" }, { "quantity", 1 }, { "units", "flat" }, { "rate", 0 } }));

    EXPECT_TRUE(call("budget.update", { { "collection", "lines" }, { "id", id }, { "fields", { { "rate", 125050 }, { "multiplier", 1.5 } } } })
                    .contains("ok"));
    EXPECT_EQ(budget()["lines"][0]["rate"], 125050);
    // An emptied multiplier is removed; a quantity beyond the bound is refused and nothing changes.
    call("budget.update", { { "collection", "lines" }, { "id", id }, { "fields", { { "multiplier", nullptr } } } });
    EXPECT_FALSE(budget()["lines"][0].contains("multiplier"));
    Json before = budget();
    EXPECT_EQ(call("budget.update", { { "collection", "lines" }, { "id", id }, { "fields", { { "quantity", 1e9 } } } }).dump(),
        R"({"error":"That change doesn't fit the budget, so nothing was changed."})");
    EXPECT_EQ(call("budget.update", { { "collection", "lines" }, { "id", id }, { "fields", { { "account", "9999" } } } }).dump(),
        R"({"error":"That change doesn't fit the budget, so nothing was changed."})");
    EXPECT_EQ(budget(), before);

    // Three changes went through: the added line, the rate with multiplier, and the removed
    // multiplier. The two refused ones left no undo step, so the first undo brings the multiplier
    // back and the third takes the line away.
    call("workspace.undo", { { "delta", false } });
    EXPECT_EQ(budget()["lines"][0]["multiplier"], 1.5);
    call("workspace.undo", { { "delta", false } });
    call("workspace.undo", { { "delta", false } });
    EXPECT_TRUE(budget()["lines"].empty());
    EXPECT_EQ(call("budget.update", { { "collection", "crew" }, { "id", "x" } }).dump(), R"({"error":"There is no such list in the budget."})");
}

TEST_F(BudgetUpdatesTest, a_deal_keeps_rate_zero_while_open_and_the_reader_drops_it)
{
    call("budget.addDeal", { { "contactId", "p1" } });
    // A new deal is stored with rate 0 so that it can be filled in afterwards. Here the contact's
    // id also serves as the id for updates.
    EXPECT_EQ(budget()["deals"], Json::array({ { { "contactId", "p1" }, { "rate", 0 }, { "unit", "day" } } }));
    // The reader drops a deal with rate 0, and with no deal left it drops the key as well. Reading
    // returns a separate result; the stored deal stays and can still be updated below.
    EXPECT_FALSE(Json(production::read_budget(production::OrderedJson(budget()))).contains("deals"));
    call("budget.update", { { "collection", "deals" }, { "id", "p1" }, { "fields", { { "rate", 50000 }, { "kitFee", 2500 } } } });
    EXPECT_EQ(Json(production::read_budget(production::OrderedJson(budget())))["deals"][0]["kitFee"], 2500);
    // No fields are given, so the deal is removed, and because it was the last one the deals key
    // goes with it.
    call("budget.update", { { "collection", "deals" }, { "id", "p1" } });
    EXPECT_FALSE(budget().contains("deals"));
}

TEST_F(BudgetUpdatesTest, expenses_come_first_and_follow_their_lines)
{
    std::string line = call("budget.addLine", { { "account", "5200" } })["ok"]["id"];
    call("budget.addExpense", { { "date", "2026-03-02" } });
    // The newer expense is put in front, so index 0 is the one dated 2026-03-03 for the rest of
    // the test.
    Json second = call("budget.addExpense", { { "date", "2026-03-03" } })["ok"]["budget"]["expenses"];
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["date"], "2026-03-03");
    EXPECT_EQ(second[0]["kind"], "receipt");
    EXPECT_EQ(second[0]["account"], "5200");
    EXPECT_EQ(second[0]["paid"], true);
    EXPECT_TRUE(second[0]["id"].get<std::string>().starts_with("ex_"));
    std::string id = second[0]["id"];

    EXPECT_TRUE(call("budget.update", { { "collection", "expenses" }, { "id", id }, { "fields", { { "lineId", line } } } }).contains("ok"));
    // An expense may point only to a line that exists in this budget.
    EXPECT_EQ(call("budget.update", { { "collection", "expenses" }, { "id", id }, { "fields", { { "lineId", "bl_gone" } } } }).dump(),
        R"({"error":"That change doesn't fit the budget, so nothing was changed."})");
    // Removing the line sets its expenses against the account again, as the reader would.
    call("budget.update", { { "collection", "lines" }, { "id", line } });
    EXPECT_FALSE(budget()["expenses"][0].contains("lineId"));
    EXPECT_EQ(call("budget.addExpense", { { "date", "2026-02-30" } }).dump(),
        R"({"error":"That change doesn't fit the budget, so nothing was changed."})");
}

TEST_F(BudgetUpdatesTest, contingency_takes_a_percentage_from_0_to_100)
{
    struct Case {
        double percent;
        bool taken;
    };
    // Both ends belong to the range: 0 and 100 are taken, while -1 and 100.5 are refused.
    for (auto [percent, taken] : std::vector<Case> { { 0, true }, { 12.5, true }, { 100, true }, { -1, false }, { 100.5, false } }) {
        SCOPED_TRACE(percent);
        Json answer = call("budget.setContingency", { { "percent", percent } });
        EXPECT_EQ(answer.contains("ok"), taken);
        if (taken)
            EXPECT_EQ(budget()["contingencyPct"], percent);
    }
    EXPECT_EQ(call("budget.setContingency", { { "percent", 200 } }).dump(), R"({"error":"Type a percentage from 0 to 100."})");
}

TEST_F(BudgetUpdatesTest, the_draft_is_taken_once_and_deals_add_their_lines_once)
{
    ASSERT_TRUE(call("production.openWelcome", { { "start", "2026-03-02" } }).contains("ok"));
    Json drafted = budget()["lines"];
    // With no lines the comparison after the draft would hold for two empty lists and prove
    // nothing.
    ASSERT_FALSE(drafted.empty());
    // The welcome project already brought these lines, so taking the draft again must not add them
    // a second time.
    call("budget.takeDraft");
    EXPECT_EQ(budget()["lines"], drafted);

    Json contacts = call("production.get")["ok"]["production"]["contacts"];
    // Relies on the director being the second to last contact of the welcome project; the
    // description checked below would show it if that order changed.
    std::string director = contacts[contacts.size() - 2]["id"];
    call("budget.addDeal", { { "contactId", director } });
    call("budget.update", { { "collection", "deals" }, { "id", director }, { "fields", { { "rate", 100000 }, { "kitFee", 5000 } } } });
    call("budget.addDealLines");
    Json lines = budget()["lines"];
    // One line for the rate and one for the kit fee, both placed after the drafted lines and in
    // that order.
    ASSERT_EQ(lines.size(), drafted.size() + 2);
    EXPECT_EQ(lines[drafted.size()]["description"], "Director: Director");
    EXPECT_EQ(lines[drafted.size()]["account"], "1400");
    EXPECT_EQ(lines[drafted.size() + 1]["description"], "Kit rental: Director");
    // Both descriptions are now in the budget, so the deal counts as covered and adds nothing.
    call("budget.addDealLines");
    EXPECT_EQ(budget()["lines"].size(), lines.size());
}

TEST_F(BudgetUpdatesTest, the_welcome_project_opens_as_one_step_and_only_on_an_empty_project)
{
    EXPECT_EQ(call("production.welcomeOffered")["ok"], true);
    Json opened = call("production.openWelcome", { { "today", "2026-03-07" } })["ok"];
    // 2026-03-07 is a Saturday, so the start moves to the Monday after it.
    EXPECT_EQ(opened["start"], "2026-03-09");
    EXPECT_EQ(opened["toast"], "Opened the welcome project: a short script with its schedule, call sheet and budget ready to explore.");
    Json records = call("production.get")["ok"];
    EXPECT_EQ(records["production"]["schedules"][0]["name"], "Welcome schedule");
    EXPECT_FALSE(records["budget"]["lines"].empty());
    EXPECT_EQ(call("production.welcomeOffered")["ok"], false);

    // A single undo takes back script, schedule and budget together, which makes the project empty
    // and the offer valid again.
    call("workspace.undo", { { "delta", false } });
    EXPECT_TRUE(budget()["lines"].empty());
    EXPECT_EQ(call("production.welcomeOffered")["ok"], true);
    // One budget line is enough for the project to count as started, which ends the offer.
    call("budget.addLine", { { "account", "1100" } });
    EXPECT_EQ(call("production.welcomeOffered")["ok"], false);
    EXPECT_EQ(call("production.openWelcome", { { "today", "2026-02-30" } }).contains("error"), true);
}

TEST_F(BudgetUpdatesTest, the_chart_lists_31_accounts_in_four_groups)
{
    Json chart = call("budget.chart")["ok"];
    ASSERT_EQ(chart["accounts"].size(), 31u);
    EXPECT_EQ(chart["accounts"][0], Json({ { "code", "1100" }, { "name", "Story & rights" }, { "group", "atl" } }));
    // Index 3 is the last group; the summary tests use the same position for account 5200.
    EXPECT_EQ(chart["groups"][3], Json({ { "id", "other" }, { "label", "Other" } }));
}


TEST_F(BudgetUpdatesTest, paperwork_is_added_changed_and_removed_in_the_budget)
{
    Json added = call("paperwork.add")["ok"];
    std::string id = added["id"];
    EXPECT_TRUE(id.starts_with("pw"));
    // The entry starts with its kind, an empty title and its status; dates and notes have no key
    // until they are set.
    EXPECT_EQ(added["budget"]["paperwork"],
        Json::array({ { { "id", id }, { "kind", "other" }, { "title", "" }, { "status", "needed" } } }));

    // Refers to the id of the entry added above, so each call changes that one entry, and the
    // answer is returned for the caller to check.
    auto change = [&](Json fields) {
        return call("budget.update", { { "collection", "paperwork" }, { "id", id }, { "fields", std::move(fields) } });
    };
    EXPECT_TRUE(change({ { "kind", "permit" }, { "title", "City" }, { "due", "2026-03-01" }, { "notes", "Ask Sam" } }).contains("ok"));
    // A cleared date or note is removed; a date that isn't one is refused and nothing changes.
    change({ { "due", "" }, { "notes", nullptr } });
    EXPECT_EQ(budget()["paperwork"][0], Json({ { "id", id }, { "kind", "permit" }, { "title", "City" }, { "status", "needed" } }));
    // A date must be a calendar date, and below, a status must be one the budget knows; otherwise
    // the whole change is refused.
    EXPECT_EQ(change({ { "expires", "next week" } }).dump(),
        R"({"error":"That change doesn't fit the budget, so nothing was changed."})");
    EXPECT_EQ(change({ { "status", "lost" } }).dump(), R"({"error":"That change doesn't fit the budget, so nothing was changed."})");

    call("budget.update", { { "collection", "paperwork" }, { "id", id } });
    // Like deals, the list loses its key with its last entry, and the undo below has to bring back
    // the key and the entry with its title.
    EXPECT_FALSE(budget().contains("paperwork"));
    call("workspace.undo", { { "delta", false } });
    EXPECT_EQ(budget()["paperwork"][0]["title"], "City");
}

}
}
