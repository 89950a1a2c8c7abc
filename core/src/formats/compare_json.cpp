/*
 * Turns comparison results and merge changes into the JSON that the compare operations reply with.
 * Marks go through mark_id and optional values are written only when present, so a reader must
 * test for the key.
 */
#include <quillane/formats/compare.h>
#include <quillane/formats/merge_new_draft.h>

namespace quillane::formats {

namespace {

Json line_json(Line const& line)
{
    Json out = { { "mark", mark_id(line.mark) }, { "type", script::block_type_id(line.type) }, { "text", line.text } };
    // Only a changed line carries the "runs" key; for the other marks the line's own mark covers
    // the whole text.
    if (line.mark == ChangeMark::Changed) {
        Json runs = Json::array();
        for (auto const& run : line.runs)
            runs.push_back({ { "mark", mark_id(run.mark) }, { "text", run.text } });
        out["runs"] = std::move(runs);
    }
    return out;
}

}

Json comparison_json(Comparison const& comparison)
{
    Json entries = Json::array();
    for (auto const& entry : comparison.entries) {
        Json item = { { "mark", mark_id(entry.mark) }, { "heading", entry.heading } };
        // Present only when the heading differs after trimming and capitalising, as matched_scene
        // decides.
        if (entry.old_heading)
            item["oldHeading"] = *entry.old_heading;
        if (entry.number)
            item["number"] = *entry.number;
        // Lines keep the order of the alignment, which is the reading order of the entry.
        Json lines = Json::array();
        for (auto const& line : entry.lines)
            lines.push_back(line_json(line));
        item["lines"] = std::move(lines);
        item["wordsAdded"] = entry.words_added;
        item["wordsCut"] = entry.words_cut;
        entries.push_back(std::move(item));
    }
    return { { "entries", std::move(entries) }, { "added", comparison.added }, { "cut", comparison.cut },
        { "changed", comparison.changed }, { "same", comparison.same }, { "wordsAdded", comparison.words_added },
        { "wordsCut", comparison.words_cut } };
}

Json changes_json(std::vector<DraftChange> const& changes)
{
    Json out = Json::array();
    for (auto const& change : changes) {
        Json item = { { "kind", mark_id(change.kind) }, { "sceneId", change.scene_id } };
        // A change without a number gets no "number" key rather than a null.
        if (change.number)
            item["number"] = *change.number;
        item["heading"] = change.heading;
        item["tags"] = change.tags;
        item["lostTags"] = change.lost_tags;
        out.push_back(std::move(item));
    }
    return out;
}

}
