/*
 * Renders deal memos to uncompressed PDF bytes and tests them by plain text search. Both tests go
 * through memo(), which builds a fixed environment for each call, and the second also counts page
 * objects and reads text positions. Because the search runs on raw PDF, expected strings carry its
 * syntax: a shown string stands in parentheses, with inner ones escaped by a backslash.
 */
#include "support/fixed_environment.h"

#include <quillane/budget/deal_memo.h>

#include <gtest/gtest.h>

#include <string>

namespace quillane::budget {
namespace {

using production::OrderedJson;

std::string memo(OrderedJson const& contact, OrderedJson const* deal, std::vector<std::string> const& dates, std::string_view currency)
{
    testing::FixedEnvironment environment;
    Bytes bytes = deal_memo_pdf(contact, deal, "The Last Round", dates, currency, environment, pdf::Compression::None);
    return std::string(bytes.begin(), bytes.end());
}

// The space that ends the search key keeps the page tree node, "/Type /Pages", out of the count.
std::size_t pages(std::string const& pdf)
{
    std::size_t count = 0;
    for (auto at = pdf.find("/Type /Page "); at != std::string::npos; at = pdf.find("/Type /Page ", at + 1))
        ++count;
    return count;
}

TEST(DealMemoTest, rows_amounts_and_free_dates)
{
    OrderedJson contact = { { "id", "p1" }, { "name", "Ann Lee" }, { "role", "Cast" }, { "character", "MAYA" }, { "email", "ann@example.com" },
        { "unavailable", { "2026-01-06" } }, { "minor", true } };
    OrderedJson deal = { { "contactId", "p1" }, { "rate", 125'000 }, { "unit", "day" }, { "kitFee", 5'000 }, { "notes", "Credit on screen." } };
    // One of the three dates is in the contact's unavailable list, so the memo counts 2 days.
    // Amounts are in cents: 125'000 prints as 1,250.00.
    std::string euros = memo(contact, &deal, { "2026-01-05", "2026-01-06", "2026-01-07" }, "EUR");
    for (char const* shown : { "(DEAL MEMO)", "(The Last Round)", "(Ann Lee)", "(MAYA \\(cast\\))", "(EUR 1,250.00 a day, plus EUR 50.00 kit/box rental a day)",
             "(2 days: 2026-01-05, 2026-01-07)", "(Credit on screen.)", "(Agreed)", "(For the production)", "(Date)" })
        EXPECT_NE(euros.find(shown), std::string::npos) << shown;
    EXPECT_EQ(euros.find("$"), std::string::npos);
    EXPECT_NE(euros.find("/Title (The Last Round - Deal memo - Ann Lee)"), std::string::npos);
    EXPECT_NE(memo(contact, &deal, {}, "USD").find("($1,250.00 a day, plus $50.00 kit/box rental a day)"), std::string::npos);

    OrderedJson crew = { { "id", "p2" }, { "name", "" }, { "role", "Gaffer" } };
    // With no deal there is no rate row, and with an empty name the role stands in, here and in
    // the file name.
    std::string bare = memo(crew, nullptr, {}, "USD");
    EXPECT_NE(bare.find("(Gaffer)"), std::string::npos);
    EXPECT_EQ(bare.find("(Rate)"), std::string::npos);
    // The colon turns into a space, which joins the one after it to make two.
    EXPECT_EQ(deal_memo_file_name(crew, "Roof: Night"), "Roof  Night - Deal memo - Gaffer.pdf");
}

TEST(DealMemoTest, rows_that_reach_the_signatures_go_on_to_a_second_page)
{
    OrderedJson contact = { { "id", "p1" }, { "name", "Bo" }, { "role", "Gaffer" } };
    OrderedJson deal = { { "contactId", "p1" }, { "rate", 100 }, { "unit", "flat" } };
    EXPECT_EQ(pages(memo(contact, &deal, {}, "USD")), 1u);
    std::string terms;
    for (int i = 0; i < 50; ++i)
        terms += "Overtime after ten hours at time and a half, meals every six hours.\n";
    deal["notes"] = terms;
    std::string long_memo = memo(contact, &deal, {}, "USD");
    EXPECT_EQ(pages(long_memo), 2u);
    // Nothing is drawn below the bottom margin: every text line's baseline stays at 56 points or above.
    for (auto at = long_memo.find(" Td"); at != std::string::npos; at = long_memo.find(" Td", at + 1)) {
        // The operands stand before the operator as "x y Td", so the number after the last space
        // is y.
        auto start = long_memo.rfind('\n', at);
        std::string line = long_memo.substr(start + 1, at - start - 1);
        double y = std::stod(line.substr(line.rfind(' ') + 1));
        EXPECT_GE(y, 56.0) << line;
    }
}

}
}
