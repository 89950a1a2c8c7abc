/*
 * Checks the budget arithmetic directly, without a door: line amounts, summaries, weekly cost
 * reports, deals, drafts and CSV text. Small builders make lines, expenses, scenes and tags, and
 * budget_of passes its result through the production reader, so the sums work on data in the form
 * the reader returns. Amounts are whole cents and are compared as text. Lines made from deals or
 * drafted from a script are also read back, to show that the reader keeps them unchanged.
 */
#include "support/fixed_environment.h"

#include <quillane/budget/budget.h>
#include <quillane/production/schedule.h>

#include <gtest/gtest.h>

namespace quillane::budget {
namespace {

// Entries of extra are written last, so they add optional fields such as multiplier and would
// replace a default of the same name. The description repeats the id, which makes a line easy to
// spot in a result.
OrderedJson line(std::string id, std::string account, double quantity, std::int64_t rate, OrderedJson extra = OrderedJson::object())
{
    OrderedJson out = { { "id", id }, { "account", account }, { "description", id }, { "quantity", quantity }, { "units", "days" },
        { "rate", rate } };
    for (auto const& [key, value] : extra.items())
        out[key] = value;
    return out;
}

OrderedJson expense(std::string id, std::string date, std::string account, std::int64_t amount, bool paid, std::string kind = "receipt")
{
    return { { "id", id }, { "kind", kind }, { "date", date }, { "account", account }, { "amount", amount }, { "vendor", "" },
        { "description", "" }, { "paid", paid } };
}

// The expenses key is left out when there are none, so a budget without that key is covered too.
// Lines or expenses the reader doesn't accept would be gone before a test sees them, so the
// builders must keep to its rules.
OrderedJson budget_of(OrderedJson lines, OrderedJson expenses = OrderedJson::array(), double contingency = 10)
{
    OrderedJson out = { { "currency", "USD" }, { "contingencyPct", contingency }, { "lines", std::move(lines) } };
    if (!expenses.empty())
        out["expenses"] = std::move(expenses);
    return production::read_budget(std::move(out));
}

// Joins subtotal, fringes and total in that order, so one comparison covers all three and a
// failure shows them together.
std::string amounts(LineAmounts const& a)
{
    return cents_text(a.subtotal) + " " + cents_text(a.fringes) + " " + cents_text(a.total);
}

TEST(BudgetTest, line_amounts)
{
    struct Case {
        char const* name;
        OrderedJson line;
        char const* expected;
    };
    // Subtotal and fringe are each brought to whole cents, with halves going up: 50 % of 1 cent is
    // 0.5 and becomes 1. The double nearest to 1.15 lies slightly below it, yet the result must
    // follow the decimal product 14432.5 and give 14433. A negative rate carries its sign into the
    // fringe, and a multiplier of 0 counts as 0, not as absent.
    std::vector<Case> cases {
        { "3 x $150.00 x 1.5 at 18 %", line("a", "1500", 3, 15000, { { "multiplier", 1.5 }, { "fringePct", 18 } }), "67500 12150 79650" },
        { "half a cent of fringe rounds up", line("a", "1500", 1, 1, { { "fringePct", 50 } }), "1 1 2" },
        { "1.15 x $125.50", line("a", "1500", 1.15, 12550), "14433 0 14433" },
        { "a negative rate", line("a", "1500", 2, -2525, { { "fringePct", 10 } }), "-5050 -505 -5555" },
        { "multiplier 0", line("a", "1500", 2, 100, { { "multiplier", 0 } }), "0 0 0" },
    };
    for (auto const& one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(amounts(line_amounts(one.line)), one.expected);
    }
}

TEST(BudgetTest, summary_by_account_group_and_contingency)
{
    // The lines of a bare budget add up to 94083 cents; 10 % is 9408.3.
    auto summary = budget_summary(budget_of({ line("a", "1500", 3, 15000, { { "multiplier", 1.5 }, { "fringePct", 18 } }),
        line("b", "3000", 1.15, 12550) }));
    EXPECT_EQ(cents_text(summary.subtotal), "94083");
    EXPECT_EQ(cents_text(summary.contingency), "9408");
    EXPECT_EQ(cents_text(summary.grand_total), "103491");
    ASSERT_EQ(summary.accounts.size(), 2u);
    EXPECT_EQ(summary.accounts[0].account.code, "1500");
    EXPECT_EQ(cents_text(summary.accounts[0].fringes), "12150");
    // Groups come in chart order with atl first. Account 1500 falls in it, and 3000 in the second
    // group, so each group total here equals one line's total.
    EXPECT_EQ(summary.groups[0].group.id, "atl");
    EXPECT_EQ(cents_text(summary.groups[0].total), "79650");
    EXPECT_EQ(cents_text(summary.groups[1].total), "14433");

    // $10,000.00 with contingency 10 %, a paid receipt of $500.00 and an unpaid order that doesn't count;
    // a paid expense lists its account even without lines.
    auto spent = budget_summary(budget_of({ line("a", "2600", 1, 1'000'000) },
        { expense("e1", "2026-01-05", "2600", 50'000, true), expense("e2", "2026-01-05", "2600", 30'000, false, "po"),
            expense("e3", "2026-01-05", "5200", 1'000, true) }));
    // 1000000 plus 10 % contingency. Remaining is taken from this grand total, not from the
    // subtotal: 1100000 - 50000 - 1000 = 1049000.
    EXPECT_EQ(cents_text(spent.grand_total), "1100000");
    EXPECT_EQ(cents_text(spent.actual), "51000");
    EXPECT_EQ(cents_text(spent.remaining), "1049000");
    ASSERT_EQ(spent.accounts.size(), 2u);
    EXPECT_EQ(spent.accounts[1].account.code, "5200");
    EXPECT_EQ(spent.accounts[1].lines, 0);
    // Index 3 is the last of the four groups, the one that holds account 5200; it has spending but
    // no budget line.
    EXPECT_EQ(cents_text(spent.groups[3].actual), "1000");

    // At the reader's bounds nothing overflows, and the door gets the exact cents as text.
    OrderedJson huge = OrderedJson::array();
    // Each line is 10^7 x 10^13 x 10^5 = 10^25 cents, and a fringe of 100 % doubles it. Three
    // lines make 6 x 10^25, and a contingency of 100 % brings 1.2 x 10^26, far beyond 64 bits, so
    // an intermediate sum in a 64-bit integer would fail here.
    for (int i = 0; i < 3; ++i)
        huge.push_back(line("h" + std::to_string(i), "1100", 10'000'000, 10'000'000'000'000, { { "multiplier", 100'000 }, { "fringePct", 100 } }));
    auto json = summary_json(budget_summary(budget_of(huge, OrderedJson::array(), 100)));
    EXPECT_EQ(json["subtotal"], "60000000000000000000000000");
    EXPECT_EQ(json["grandTotal"], "120000000000000000000000000");
    EXPECT_EQ(json["accounts"][0]["fringes"], "30000000000000000000000000");
}

TEST(BudgetTest, cost_report_weeks)
{
    // The expenses lie on both sides of the week from Monday 2026-01-05 to Sunday 2026-01-11.
    // Those dated the 12th are left out whether paid or not, so 5200, whose one entry is a late
    // order, gets no row.
    OrderedJson budget = budget_of({ line("a", "2600", 1, 100'000), line("b", "3000", 1, 50'000, { { "actual", 10'000 } }) },
        {
            expense("before", "2026-01-02", "2600", 20'000, true),
            expense("po", "2026-01-07", "2600", 30'000, false, "po"),
            expense("paid", "2026-01-11", "3000", 45'000, true),
            expense("after", "2026-01-12", "2600", 99'000, true),
            expense("late po", "2026-01-12", "5200", 99'000, false, "po"),
        });
    auto report = cost_report(budget, "2026-01-11"); // a Sunday
    ASSERT_TRUE(report);
    EXPECT_EQ(report->monday, "2026-01-05");
    // The order is budget, previous, this week, actual, committed, remaining, variance; the
    // expected strings below depend on it.
    auto row = [](CostReportRow const& r) {
        return r.code + " " + r.name + ": " + cents_text(r.budget) + " " + cents_text(r.previous) + " " + cents_text(r.this_week) + " "
            + cents_text(r.actual) + " " + cents_text(r.committed) + " " + cents_text(r.remaining) + " " + cents_text(r.variance);
    };
    ASSERT_EQ(report->rows.size(), 2u);
    // Actual is previous plus this week, and variance is the budget less actual and committed:
    // 100000 - 20000 - 30000 = 50000.
    EXPECT_EQ(row(report->rows[0]), "2600 Props: 100000 20000 0 20000 30000 50000 50000");
    // The actual of 10000 typed on the line itself has no date and counts as previous. With 45000
    // more this week the account is 5000 over, which variance shows as -5000 while remaining stops
    // at 0.
    EXPECT_EQ(row(report->rows[1]), "3000 Camera: 50000 10000 45000 55000 0 0 -5000");
    // The total adds up the rows, so its remaining is 50000 + 0 and differs from its variance,
    // 50000 - 5000. The budget column is 150000, without contingency.
    EXPECT_EQ(row(report->total), " Total: 150000 30000 45000 75000 30000 50000 45000");

    // Once paid, the order moves from committed to this week.
    budget["expenses"][1]["paid"] = true;
    EXPECT_EQ(row(cost_report(budget, "2026-01-05")->rows[0]), "2600 Props: 100000 20000 30000 50000 0 50000 50000");
    EXPECT_EQ(cost_report(budget, "2026-02-30"), std::nullopt);
    EXPECT_EQ(cost_report(budget, "soon"), std::nullopt);
}

TEST(BudgetTest, deal_cost)
{
    struct Case {
        OrderedJson deal;
        std::int64_t days;
        char const* cost;
    };
    // A week is five days and a started week is charged in full: 7 days at a weekly 200000 cost 2
    // weeks, 400000, and 5 days cost one. A kit fee is charged by the day, 7 x 5000 = 35000,
    // except on a flat deal, where it is added once however many days there are.
    std::vector<Case> cases {
        { { { "contactId", "p" }, { "rate", 200'000 }, { "unit", "week" } }, 7, "400000" },
        { { { "contactId", "p" }, { "rate", 200'000 }, { "unit", "week" }, { "kitFee", 5'000 } }, 7, "435000" },
        { { { "contactId", "p" }, { "rate", 200'000 }, { "unit", "week" } }, 5, "200000" },
        { { { "contactId", "p" }, { "rate", 30'000 }, { "unit", "day" } }, 3, "90000" },
        { { { "contactId", "p" }, { "rate", 500'000 }, { "unit", "flat" }, { "kitFee", 5'000 } }, 20, "505000" },
        { { { "contactId", "p" }, { "rate", 30'000 }, { "unit", "day" } }, 0, "0" },
    };
    for (auto const& one : cases)
        EXPECT_EQ(cents_text(deal_cost(one.deal, one.days)), one.cost) << one.deal.dump() << " over " << one.days;
}

TEST(BudgetTest, account_for_a_person)
{
    struct Case {
        OrderedJson contact;
        char const* account;
    };
    // A cast member goes to 1500 even with a department of Camera, while a driver in Camera
    // follows the department. Longer titles must win over the words inside them: a director of
    // photography is camera, not direction. DP counts only as a whole word, so DPX wrangler falls
    // through to 2000, as an empty role does. A department that isn't known leaves the choice to
    // the role, as for the key grip.
    std::vector<Case> cases {
        { { { "role", "Cast" }, { "character", "MAYA" }, { "department", "Camera" } }, "1500" },
        { { { "role", "Driver" }, { "department", "Camera" } }, "3000" },
        { { { "role", "Director of photography" } }, "3000" },
        { { { "role", "Director" } }, "1400" },
        { { { "role", "1st Assistant Director" }, { "department", "Direction" } }, "1400" },
        { { { "role", "DP" } }, "3000" },
        { { { "role", "DPX wrangler" } }, "2000" },
        { { { "role", "Make-up artist" } }, "2800" },
        { { { "role", "Make up" } }, "2800" },
        { { { "role", "Hair stylist" } }, "2800" },
        { { { "role", "Gaffer" } }, "2900" },
        { { { "role", "Location manager" } }, "3400" },
        { { { "role", "Key grip" }, { "department", "Nothing known" } }, "2900" },
        { { { "role", "Stunt coordinator" } }, "3600" },
        { { { "role", "Caterer" } }, "3700" },
        { { { "role", "Line producer" } }, "1300" },
        { { { "role", "Staff writer" } }, "1200" },
        { { { "role", "Script supervisor" } }, "2000" },
        { { { "role", "Set dresser" }, { "department", "Art department" } }, "2200" },
        { { { "role", "Costumer" }, { "department", "Wardrobe department" } }, "2700" },
        { { { "role", "Key" }, { "department", "Hair and makeup department" } }, "2800" },
        { { { "role", "" } }, "2000" },
    };
    for (auto const& one : cases)
        EXPECT_EQ(account_for(one.contact), one.account) << one.contact.dump();
}

TEST(BudgetTest, lines_from_deals_read_back_unchanged)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    OrderedJson contacts = {
        { { "id", "p1" }, { "name", "Ann Lee" }, { "role", "Cast" }, { "character", "MAYA" } },
        { { "id", "p2" }, { "name", "Bo" }, { "role", "Gaffer" }, { "department", "Electric" } },
        { { "id", "p3" }, { "name", "Cy" }, { "role", "Editor" }, { "booking", "released" } },
        { { "id", "p4" }, { "name", "Di" }, { "role", "Producer" } },
        { { "id", "p5" }, { "name", std::string(200, 'n') }, { "role", "Cast" }, { "character", std::string(200, 'C') } },
    };
    // Six deals lead to lines for only three people. p3 has been released, "gone" has no contact,
    // and p4 is already covered by the line that is adjusted below.
    OrderedJson budget = production::read_budget({ { "lines", { line("x", "1300", 1, 1) } },
        { "deals",
            {
                { { "contactId", "p1" }, { "rate", 100'000 }, { "unit", "day" } },
                { { "contactId", "p2" }, { "rate", 200'000 }, { "unit", "week" }, { "kitFee", 5'000 } },
                { { "contactId", "p3" }, { "rate", 1 }, { "unit", "day" } },
                { { "contactId", "p4" }, { "rate", 900'000 }, { "unit", "flat" } },
                { { "contactId", "gone" }, { "rate", 1 }, { "unit", "day" } },
                { { "contactId", "p5" }, { "rate", 1 }, { "unit", "flat" } },
            } } });
    // Differs from "Producer: Di" only in capitals and outer spaces, so it must count as the same
    // line and keep the deal from being added again.
    budget["lines"][0]["description"] = "  producer: DI ";
    OrderedJson lines = lines_from_deals(budget, contacts, 7, ids);
    std::vector<std::string> seen;
    for (auto const& one : lines)
        seen.push_back(one["account"].get<std::string>() + " " + one["description"].get<std::string>().substr(0, 20) + " "
            + one["quantity"].dump() + " " + one["units"].get<std::string>() + " " + one["rate"].dump());
    // Bo's 7 days become 2 started weeks, and the kit fee gets a line of its own counted in days.
    // The last entry is cut to 20 characters only for this comparison.
    EXPECT_EQ(seen, (std::vector<std::string> { "1500 MAYA (Ann Lee) 7 days 100000", "2900 Gaffer: Bo 2 weeks 200000",
                        "2900 Kit rental: Bo 7 days 5000", "1500 CCCCCCCCCCCCCCCCCCCC 1 flat 1" }));
    EXPECT_EQ(lines[0]["note"], "From the deal");
    EXPECT_TRUE(lines[0]["id"].get<std::string>().starts_with("bl_"));
    // The names of 200 characters in p5 make this matter: a description longer than the reader
    // allows would come back changed.
    EXPECT_EQ(production::read_budget({ { "lines", lines } })["lines"], lines);
    // With no shoot days known the quantity is 1 and not 0, so the line still carries the deal's
    // rate.
    EXPECT_EQ(lines_from_deals(budget, contacts, 0, ids)[0]["quantity"], 1);
}

production::SceneEntry scene(std::string id, std::string location, std::vector<std::string> speaking)
{
    production::SceneEntry entry;
    entry.id = id;
    entry.heading = "INT. " + location + " - DAY";
    entry.setting = "INT";
    entry.location = location;
    entry.time = "DAY";
    entry.eighths = 8;
    entry.speaking = std::move(speaking);
    return entry;
}

OrderedJson tag(std::string id, std::string scene, std::string category, std::string name)
{
    return { { "id", id }, { "sceneId", scene }, { "category", category }, { "name", name } };
}

TEST(BudgetTest, draft_from_the_script_and_the_board)
{
    testing::FixedEnvironment environment;
    // KITCHEN appears twice so that its scenes can share a day, and Attic has no speakers so that
    // a location can be seen without cast.
    production::SceneList scenes { scene("s1", "KITCHEN", { "MAYA", "ABE" }), scene("s2", "ROOF", { "MAYA" }),
        scene("s3", "KITCHEN", { "ZED" }), scene("s4", "Attic", {}) };
    // The variable has the same name as the namespace, but a name before :: is looked up only
    // among namespaces, types and templates, so the qualified calls below still work. Gun and
    // Fight appear twice with different capitals, and one tag names a scene that isn't in the
    // list.
    OrderedJson production = production::read_production({ { "tags",
        { tag("t1", "s1", "props", "Gun"), tag("t2", "s2", "props", "gun"), tag("t3", "s1", "sfx", "Fight"),
            tag("t4", "s2", "stunts", "fight"), tag("t5", "gone", "wardrobe", "Coat"), tag("t6", "s1", "cast", "MAYA"),
            tag("t7", "s1", "vfx", "Gun") } } });
    auto describe = [](OrderedJson const& lines) {
        std::vector<std::string> out;
        for (auto const& one : lines)
            out.push_back(one["account"].get<std::string>() + " " + one["description"].get<std::string>() + " "
                + one["quantity"].dump() + " " + one["units"].get<std::string>());
        return out;
    };

    OrderedJson without_board = draft_lines(scenes, production, std::nullopt, environment);
    // Without a board there are no days to count, so each speaker gets one day, in alphabetical
    // order, and there are no location or daily package lines. Tags merge by account and name
    // regardless of capitals: the sfx and stunts fights share 3600, but the vfx Gun has its own
    // account. The Coat is kept although its scene is gone, and the cast tag adds no line because
    // MAYA already has one.
    EXPECT_EQ(describe(without_board),
        (std::vector<std::string> { "1500 ABE 1 days", "1500 MAYA 1 days", "1500 ZED 1 days", "2600 Gun 1 allow",
            "3600 Fight 1 allow", "2700 Coat 1 allow", "4300 Gun 1 allow" }));

    // Day 1: s1 s3 (kitchen), day 2: s2 (roof), day 3: s4; MAYA holds on nothing, works days 1 and 2.
    OrderedJson board = { { "id", "sched_1" }, { "name", "Board" },
        { "days", { { { "id", "d1" }, { "label", "Day 1" } }, { { "id", "d2" }, { "label", "Day 2" } }, { { "id", "d3" }, { "label", "Day 3" } } } },
        { "strips",
            { { { "kind", "scene" }, { "sceneId", "s1" } }, { { "kind", "scene" }, { "sceneId", "s3" } }, { { "kind", "day_break" }, { "dayId", "d1" } },
                { { "kind", "scene" }, { "sceneId", "s2" } }, { { "kind", "day_break" }, { "dayId", "d2" } },
                { { "kind", "scene" }, { "sceneId", "s4" } }, { { "kind", "day_break" }, { "dayId", "d3" } } } } };
    OrderedJson with_board = draft_lines(scenes, production, board, environment);
    // Cast is now sorted by days worked, then by name, so MAYA moves ahead of ABE. KITCHEN has two
    // scenes but both fall on day 1, so it counts 1 day. The package lines take the 3 days of the
    // board.
    EXPECT_EQ(describe(with_board),
        (std::vector<std::string> { "1500 MAYA 2 days", "1500 ABE 1 days", "1500 ZED 1 days", "3400 Location: Attic 1 days",
            "3400 Location: KITCHEN 1 days", "3400 Location: ROOF 1 days", "2000 Production staff 3 days", "3000 Camera package 3 days",
            "2900 Grip & electric package 3 days", "3200 Sound package 3 days", "3700 Catering 3 days", "2600 Gun 1 allow",
            "3600 Fight 1 allow", "2700 Coat 1 allow", "4300 Gun 1 allow" }));
    EXPECT_EQ(with_board[0]["rate"], 0);
    EXPECT_NE(with_board[0]["id"], with_board[1]["id"]);
    EXPECT_EQ(production::read_budget({ { "lines", with_board } })["lines"], with_board);
    EXPECT_EQ(production::read_budget({ { "lines", without_board } })["lines"], without_board);
}

TEST(BudgetTest, csv_exports)
{
    OrderedJson budget = budget_of({ line("a", "1500", 3, 15000, { { "multiplier", 1.5 }, { "fringePct", 18 }, { "note", "=x, \"y\"" } }),
        line("b", "1500", 0.1, -5000, { { "actual", 700 } }), line("c", "5200", 1, 100) });
    budget["lines"][1]["description"] = "-refund";
    // A cell that starts with = or - gets an apostrophe in front, so a spreadsheet shows it as
    // text instead of running it as a formula; this holds for negative amounts too. The note is
    // then quoted for its comma, with inner quotes doubled. The subtotal is 791.50 + 1.00 =
    // 792.50, and 10 % of it, 79.25, gives 871.75.
    EXPECT_EQ(budget_csv(budget),
        "Account,Name,Description,Qty,Units,x,Rate,Subtotal,Fringe %,Total,Actual,Note\r\n"
        "1500,Cast,a,3,days,1.5,150.00,675.00,18,796.50,0.00,\"'=x, \"\"y\"\"\"\r\n"
        "1500,Cast,'-refund,0.1,days,1,'-50.00,'-5.00,0,'-5.00,7.00,\r\n"
        "1500,Total Cast,,,,,,670.00,,791.50,7.00,\r\n"
        "5200,General expenses,c,1,days,1,1.00,1.00,0,1.00,0.00,\r\n"
        "5200,Total General expenses,,,,,,1.00,,1.00,0.00,\r\n"
        ",Subtotal,,,,,,,,792.50,,\r\n"
        ",Contingency 10%,,,,,,,,79.25,,\r\n"
        ",Grand total,,,,,,,,871.75,7.00,\r\n");

    auto report = cost_report(budget_of({ line("a", "2600", 1, 100) }, { expense("e", "2026-01-06", "2600", 150, true) }), "2026-01-07");
    // 1.50 spent against 1.00 leaves 0.00 remaining and a variance of -0.50. The currency stands
    // only in the heading, and the contingency of budget_of doesn't enter the report.
    EXPECT_EQ(cost_report_csv(*report, "EUR"),
        "Week of 2026-01-05 (EUR)\r\n"
        "Account,Name,Budget,Previous,This week,To date,Committed,Remaining,Variance\r\n"
        "2600,Props,1.00,0.00,1.50,1.50,0.00,0.00,'-0.50\r\n"
        ",Total,1.00,0.00,1.50,1.50,0.00,0.00,'-0.50\r\n");

    // The colon and the slash each become one space, so the space that followed the colon makes
    // two.
    EXPECT_EQ(export_title("Lena's Night: Draft 2/3"), "Lena's Night  Draft 2 3");
    // Nothing is left once the colons are spaces and the ends are trimmed, so the fallback name is
    // used and the file name never starts empty.
    EXPECT_EQ(export_title(" ::: "), "Quillane");
    // The title has 81 characters; shortening it drops the b and also the space that would
    // otherwise end the name.
    EXPECT_EQ(export_title(std::string(79, 'a') + " b"), std::string(79, 'a'));
}

}
}
