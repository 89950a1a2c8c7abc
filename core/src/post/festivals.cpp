/*
 * Totals festival fees, sorts entries by deadline and exports them as CSV. The functions share one
 * filter that drops anything that isn't an object, and the summary and the sorted list hold
 * pointers into the caller's JSON, not copies. That JSON must therefore outlive the results and
 * stay unchanged while they are in use.
 */
#include <quillane/post/festivals.h>
#include <quillane/post/labels.h>
#include <quillane/post/timecode_order.h>
#include <quillane/text/csv.h>

#include <algorithm>

namespace quillane::post {

namespace {

std::vector<OrderedJson const*> objects_of(OrderedJson const& entries)
{
    std::vector<OrderedJson const*> out;
    if (entries.is_array())
        for (auto const& entry : entries)
            if (entry.is_object())
                out.push_back(&entry);
    return out;
}

// Entries without a deadline go last, and ties keep their stored order. Deadlines compare as text,
// so "B", "" and "A" sort to "A", "B", "".
void by_deadline(std::vector<OrderedJson const*>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](OrderedJson const* a, OrderedJson const* b) {
        auto x = field_text(*a, "deadline"), y = field_text(*b, "deadline");
        // When just one deadline is empty, a goes first if b is the empty one. Two empty ones fall
        // through and compare equal, which keeps the ordering valid for the sort.
        if (x.empty() != y.empty())
            return y.empty();
        return x < y;
    });
}

}

FestivalSummary festival_summary(OrderedJson const& entries, std::string_view today)
{
    FestivalSummary summary;
    for (auto const* entry : objects_of(entries)) {
        std::string_view status = field_text(*entry, "status");
        // Any other status counts towards the fees, "declined" and a blank one included. A missing
        // or unreadable fee adds nothing.
        if (status != "planned" && status != "withdrawn")
            if (auto fee = entry->find("fee"); fee != entry->end())
                if (auto cents = budget::money_of(*fee))
                    summary.fees += *cents;
        std::string_view deadline = field_text(*entry, "deadline");
        // A deadline equal to today is still upcoming. This is a text comparison, so both must be
        // in the same form, with the largest unit first.
        if (status == "planned" && !deadline.empty() && deadline >= today)
            summary.upcoming.push_back(entry);
        if (status == "submitted")
            summary.waiting.push_back(entry);
        if (status == "accepted" || status == "screened")
            summary.accepted.push_back(entry);
    }
    // The waiting and accepted lists keep their stored order.
    by_deadline(summary.upcoming);
    return summary;
}

std::vector<OrderedJson const*> festivals_by_deadline(OrderedJson const& entries)
{
    auto out = objects_of(entries);
    by_deadline(out);
    return out;
}

std::string festival_csv(OrderedJson const& entries)
{
    std::vector<text::CsvRow> rows;
    rows.push_back({ "Festival", "Category", "Deadline", "Fee", "Via", "Status", "Notification", "Deliverables", "Link", "Notes" });
    // Rows follow the stored order, not the deadline, and an unreadable fee leaves its cell empty.
    for (auto const* entry : objects_of(entries)) {
        std::string fee;
        if (auto found = entry->find("fee"); found != entry->end())
            if (auto cents = budget::money_of(*found))
                fee = budget::plain_amount(*cents);
        rows.push_back({ std::string(field_text(*entry, "festival")), std::string(field_text(*entry, "category")),
            std::string(field_text(*entry, "deadline")), fee, std::string(field_text(*entry, "via")),
            festival_status_label(field_text(*entry, "status")), std::string(field_text(*entry, "notifyBy")),
            std::string(field_text(*entry, "deliverables")), std::string(field_text(*entry, "url")),
            std::string(field_text(*entry, "notes")) });
    }
    return text::csv_text(rows, text::FormulaGuard::BeforeText);
}

}
