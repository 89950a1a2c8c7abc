/*
 * Turns stored codes into the words shown to people. Each public function passes its own constant
 * table to one shared linear search, which returns an unknown code unchanged, so an unfamiliar
 * value still shows up in a report.
 */
#include <quillane/post/labels.h>

#include <utility>

namespace quillane::post {

namespace {

using Label = std::pair<std::string_view, std::string_view>;

// N is deduced from the table, so a new row needs no count changed. Matching is exact: "BI" gives
// "Background instrumental", but "bi" comes back as "bi".
template<std::size_t N>
std::string look_up(Label const (&labels)[N], std::string_view code)
{
    for (auto const& [key, label] : labels)
        if (key == code)
            return std::string(label);
    return std::string(code);
}

}

std::string use_label(std::string_view code)
{
    static constexpr Label labels[] { { "BI", "Background instrumental" }, { "BV", "Background vocal" },
        { "VI", "Visual instrumental" }, { "VV", "Visual vocal" }, { "MT", "Main title" }, { "ET", "End title" } };
    return look_up(labels, code);
}

std::string reason_label(std::string_view code)
{
    static constexpr Label labels[] { { "noise", "Noise on set" }, { "performance", "Performance" }, { "added", "Added line" },
        { "changed", "Line changed" }, { "clarity", "Clarity" }, { "walla", "Walla / group" } };
    return look_up(labels, code);
}

std::string adr_status_label(std::string_view code)
{
    static constexpr Label labels[] { { "to_record", "To record" }, { "recorded", "Recorded" }, { "approved", "Approved" } };
    return look_up(labels, code);
}

std::string festival_status_label(std::string_view code)
{
    // A label need not echo its code: "declined" is shown as "Not selected".
    static constexpr Label labels[] { { "planned", "Planned" }, { "submitted", "Submitted" }, { "accepted", "Accepted" },
        { "declined", "Not selected" }, { "withdrawn", "Withdrawn" }, { "screened", "Screened" } };
    return look_up(labels, code);
}

}
