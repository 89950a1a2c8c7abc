/*
 * Sends JSON requests to a Door by operation name and checks the JSON that comes back for budget
 * sums, exports, money text, drafts and deals. The first two tests open no project and pass their
 * data with each request. The last one reads a script, opens a project around it and builds a
 * schedule, in that order, because the draft and the length of a deal are taken from that state.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/production/production.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class BudgetOpsTest : public ::testing::Test {
protected:
    // Must stay above door: members are built in declaration order, and the door is constructed
    // from this environment.
    testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }
};

TEST_F(BudgetOpsTest, summary_and_exports_of_a_given_budget)
{
    Json budget = { { "lines",
        { { { "id", "a" }, { "account", "1500" }, { "description", "" }, { "quantity", 3 }, { "units", "days" }, { "rate", 15000 },
              { "multiplier", 1.5 }, { "fringePct", 18 } },
            { { "id", "b" }, { "account", "2600" }, { "description", "" }, { "quantity", 1.15 }, { "units", "each" }, { "rate", 12550 } } } } };
    Json summary = call("budget.summary", { { "budget", budget } })["ok"];
    // Line a is 3 x 15000 x 1.5 = 67500 plus 18 % fringe, 79650 in all; line b is 1.15 x 12550 =
    // 14432.5, rounded to 14433. The contingency is 10 % of the sum although this budget names no
    // percentage.
    EXPECT_EQ(summary["subtotal"], 94083);
    EXPECT_EQ(summary["contingency"], 9408);
    EXPECT_EQ(summary["grandTotal"], 103491);
    EXPECT_EQ(call("budget.lineAmounts", { { "line", budget["lines"][1] } })["ok"]["total"], 14433);
    Json unbounded = budget["lines"][1];
    // Still a finite number that JSON can carry, but beyond the bound for a quantity, so the line
    // is refused instead of priced.
    unbounded["quantity"] = 1e300;
    EXPECT_EQ(call("budget.lineAmounts", { { "line", unbounded } }).dump(),
        R"({"error":"That line doesn't fit the budget: check its account, quantity, units and rate."})");

    Json csv = call("csv.budget", { { "budget", budget }, { "title", "Roof: Night" } })["ok"];
    EXPECT_EQ(csv["name"], "Roof  Night - Budget.csv");
    Json week = call("csv.costReport", { { "budget", budget }, { "title", "" }, { "date", "2026-01-11" } })["ok"];
    EXPECT_EQ(week["name"], "Quillane - Cost report 2026-01-05.csv");
    EXPECT_EQ(call("budget.costReport", { { "date", "2026-13-01" } }).dump(),
        R"({"error":"Choose a calendar date for the week of the cost report."})");
}

TEST_F(BudgetOpsTest, money_entry_and_text)
{
    EXPECT_EQ(call("money.parse", { { "text", "$1,250.5" } }).dump(), R"({"ok":125050})");
    EXPECT_EQ(call("money.parse", { { "text", "12.345" } }).dump(),
        R"({"error":"Type an amount such as 1,250.50: digits with at most two decimals, below 1 trillion."})");
    EXPECT_EQ(call("money.text", { { "cents", -50 } }).dump(), R"({"ok":"-0.50"})");
    // Above 2^53 a double can't hold each whole cent, so an amount this large is passed as text.
    EXPECT_EQ(call("money.text", { { "cents", "123456789012345678" }, { "currency", "EUR" } }).dump(),
        R"({"ok":"EUR 1,234,567,890,123,456.78"})");
    EXPECT_EQ(call("budget.accountFor", { { "contact", { { "role", "Gaffer" } } } }).dump(), R"({"ok":"2900"})");
}

TEST_F(BudgetOpsTest, draft_and_deals_read_the_open_project)
{
    std::string fountain;
    // Fountain takes a line in capitals as a speaker only after a blank line and with dialogue
    // right below, so the line breaks matter here.
    for (char const* heading : { "INT. KITCHEN - DAY", "EXT. ROOF - NIGHT" })
        fountain += std::string(heading) + "\n\nMaya waits.\n\nMAYA\nNow.\n\n";
    Json document = call("fountain.read", { { "text", fountain } })["ok"];
    Json project = { { "app", "quillane" }, { "version", 1 }, { "document", document } };
    ASSERT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "Roof.quillane" } }).contains("ok"));
    ASSERT_TRUE(call("schedule.firstPass", { { "limit", 1 } }).contains("ok"));

    Json lines = call("budget.draft")["ok"];
    // One line for MAYA, one for each of the two locations and five that are counted by shoot day.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0]["description"], "MAYA");
    EXPECT_EQ(lines[0]["quantity"], 2);
    EXPECT_EQ(Json(production::read_budget(production::OrderedJson { { "lines", lines } })["lines"]), lines);

    Json budget = { { "deals", { { { "contactId", "p1" }, { "rate", 200000 }, { "unit", "week" } } } } };
    Json contacts = { { { "id", "p1" }, { "name", "Bo" }, { "role", "Gaffer" } } };
    EXPECT_EQ(call("budget.dealCost", { { "deal", budget["deals"][0] } })["ok"], Json({ { "cost", 200000 }, { "days", 2 } }));
    Json added = call("budget.linesFromDeals", { { "budget", budget }, { "contacts", contacts } })["ok"];
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]["description"], "Gaffer: Bo");
    EXPECT_EQ(added[0]["quantity"], 1);
}

}
}
