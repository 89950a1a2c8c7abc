/*
 * Orders the records of a JSON list by the timecode text in one of their fields. The sort works on
 * frame counts read once beforehand and returns pointers into the caller's list, so that list must
 * outlive the result and stay unchanged.
 */
#include <quillane/post/timecode.h>
#include <quillane/post/timecode_order.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillane::post {

std::string_view field_text(text::OrderedJson const& record, std::string_view field)
{
    auto found = record.find(field);
    return found != record.end() && found->is_string() ? std::string_view(found->get_ref<std::string const&>()) : std::string_view();
}

std::vector<text::OrderedJson const*> in_timecode_order(text::OrderedJson const& list, std::string_view field)
{
    struct Keyed {
        std::int64_t frames;
        text::OrderedJson const* record;
    };
    std::vector<Keyed> keyed;
    if (list.is_array()) {
        keyed.reserve(list.size());
        for (auto const& record : list)
            if (record.is_object())
                keyed.push_back({ frames_of(field_text(record, field)).value_or(std::numeric_limits<std::int64_t>::max()), &record });
    }
    // A missing or unreadable timecode was keyed with the largest value, so those records come
    // last, in list order because the sort is stable.
    std::stable_sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) { return a.frames < b.frames; });
    std::vector<text::OrderedJson const*> out;
    out.reserve(keyed.size());
    for (auto const& one : keyed)
        out.push_back(one.record);
    return out;
}

}
