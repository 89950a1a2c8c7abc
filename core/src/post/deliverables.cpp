/*
 * Supplies a fixed list of usual deliverables and merges it into a production record. The merge
 * works on a copy: it gathers the names already in the record, appends the standard items whose
 * names are absent, and returns a whole record for the caller to store. Nothing here writes to a
 * workspace.
 */
#include <quillane/post/deliverables.h>
#include <quillane/post/timecode_order.h>
#include <quillane/production/record_ids.h>

#include <algorithm>

namespace quillane::post {

std::vector<StandardDeliverable> const& standard_deliverables()
{
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // program.
    static std::vector<StandardDeliverable> const list {
        { "Picture master", "ProRes 4444 XQ or 422 HQ, UHD or HD, textless at tail" },
        { "DCP", "SMPTE DCP, 2K or 4K, with KDMs as needed" },
        { "Final mix", "5.1 and stereo, 48 kHz / 24-bit" },
        { "M&E", "Music and effects stems, fully filled" },
        { "Dialogue stems", "Separate dialogue, music and effects stems" },
        { "Closed captions and subtitles", "SCC and SRT, timed to picture" },
        { "Dialogue and continuity list", "As-broadcast, with timecode" },
        { "Music cue sheet", "Every cue with use, timing, writers, publishers and PROs" },
        { "Chain of title", "Rights, option and writer agreements, copyright registrations" },
        { "E&O insurance certificate", "Distributor named as additional insured" },
        { "Key art and stills", "Layered key art, 50+ high-resolution production stills" },
        { "Trailer", "Picture and audio masters, with textless version" },
    };
    return list;
}

production::OrderedJson add_usual_deliverables(production::OrderedJson const& production, Environment& environment)
{
    // A "deliverables" value that is missing or not an array counts as an empty list, and is
    // replaced by a new array once an item is added.
    auto found = production.find("deliverables");
    production::OrderedJson list = found != production.end() && found->is_array() ? *found : production::OrderedJson::array();
    std::vector<std::string> names;
    for (auto const& item : list)
        if (item.is_object())
            names.emplace_back(field_text(item, "name"));
    bool added = false;
    for (auto const& standard : standard_deliverables()) {
        // Names must match exactly, case included: a stored "DCP" is left alone, while a stored
        // "dcp" would still get a "DCP" beside it.
        if (std::find(names.begin(), names.end(), standard.name) != names.end())
            continue;
        // The stored record keeps the field name its files already use.
        list.push_back({ { "id", production::uuid_id(environment, "dl") }, { "name", standard.name }, { "status", "to_do" },
            { "spec", standard.requirements } });
        added = true;
    }
    // An equal record comes back when there is nothing to add, so a caller that compares records
    // can skip storing it.
    if (!added)
        return production;
    production::OrderedJson out = production;
    out["deliverables"] = std::move(list);
    return out;
}

}
