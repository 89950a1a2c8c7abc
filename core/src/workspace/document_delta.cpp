/*
 * Describes how to turn one document into another, for a reader that already has the first. Blocks
 * are matched by id from both ends, and the unmatched middle of the new document is sent whole.
 * Matched blocks whose content differs are sent as field changes, and so are the document's other
 * fields. delta finds the differences and delta_json writes them out; block_changes_json also
 * serves on its own for a single pair of blocks. In the changes a key left out means unchanged,
 * and null means the value is gone.
 */
#include <quillane/script/document_json.h>
#include <quillane/workspace/document_delta.h>

namespace quillane {

namespace {

using Json = nlohmann::json;

// Equal ids are enough, even if the content differs; delta compares the content later. Testing the
// pointers first saves a string comparison for shared blocks.
bool same_block(script::BlockPtr const& a, script::BlockPtr const& b)
{
    return a == b || a->id == b->id;
}

template<typename T>
void put_difference(Json& out, char const* key, std::optional<T> const& before, std::optional<T> const& after)
{
    if (before == after)
        return;
    out[key] = after ? Json(*after) : Json(nullptr);
}

// A document without its blocks, in its JSON form, to compare the other fields by key.
Json fields_json(script::Document const& document)
{
    script::Document fields = document;
    // Cleared before the conversion so that the script's blocks are not turned into JSON only to
    // be thrown away.
    fields.blocks.clear();
    Json out = Json(script::document_to_json(fields));
    out.erase("blocks");
    return out;
}

Json field_differences(script::Document const& previous, script::Document const& next)
{
    // Typing usually leaves these fields alone, so comparing them directly avoids building two
    // JSON objects. A field added to the document must be added here too, or a change in it alone
    // goes unreported.
    if (previous.id == next.id && previous.format == next.format && previous.title_page == next.title_page
        && previous.spot == next.spot && previous.page_lock == next.page_lock && previous.revisions == next.revisions
        && previous.dictionary == next.dictionary && previous.comments == next.comments && previous.beats == next.beats)
        return nullptr;
    Json before = fields_json(previous);
    Json after = fields_json(next);
    Json out = Json::object();
    for (auto const& [key, value] : after.items()) {
        auto was = before.find(key);
        if (was == before.end() || *was != value)
            out[key] = value;
    }
    // The loop above sees only keys that still exist; those that went away need this second pass.
    for (auto const& [key, value] : before.items()) {
        if (!after.contains(key))
            out[key] = nullptr;
    }
    return out.empty() ? Json(nullptr) : out;
}

}

Json block_changes_json(script::Block const& before, script::Block const& after)
{
    Json out = Json::object();
    if (before.id != after.id)
        out["id"] = after.id;
    if (before.type != after.type)
        out["type"] = script::block_type_id(after.type);
    if (before.text != after.text)
        out["text"] = after.text;
    // No styles is written as null, not as an empty list, like the other removed values.
    if (before.styles != after.styles)
        out["styles"] = after.styles.empty() ? Json(nullptr) : Json(script::style_runs_to_json(after.styles));
    put_difference(out, "extension", before.extension, after.extension);
    put_difference(out, "dual", before.dual, after.dual);
    put_difference(out, "sceneNumber", before.scene_number, after.scene_number);
    put_difference(out, "omitted", before.omitted, after.omitted);
    put_difference(out, "depth", before.depth, after.depth);
    put_difference(out, "revision", before.revision, after.revision);
    put_difference(out, "audio", before.audio, after.audio);
    if (before.seconds != after.seconds)
        out["seconds"] = after.seconds ? Json(script::number_json(*after.seconds)) : Json(nullptr);
    return out;
}

DocumentDelta delta(script::Document const& previous, script::Document const& next)
{
    script::Blocks const& old_blocks = previous.blocks;
    script::Blocks const& new_blocks = next.blocks;
    std::size_t old_count = old_blocks.size();
    std::size_t new_count = new_blocks.size();

    DocumentDelta out;
    // Old ids a, b, c and new ids a, x, c give a prefix of 1, a suffix of 1 and x as the only
    // block sent.
    while (out.prefix < old_count && out.prefix < new_count && same_block(old_blocks[out.prefix], new_blocks[out.prefix]))
        ++out.prefix;
    // The suffix may use only what the prefix left over. For two identical documents of two blocks
    // the prefix is 2 and the suffix stays 0; without the bound each block would be counted twice.
    while (out.suffix < old_count - out.prefix && out.suffix < new_count - out.prefix
        && same_block(old_blocks[old_count - 1 - out.suffix], new_blocks[new_count - 1 - out.suffix]))
        ++out.suffix;
    // Replaces the old blocks between prefix and suffix. It is empty when blocks were only
    // deleted.
    out.blocks.assign(new_blocks.begin() + static_cast<std::ptrdiff_t>(out.prefix),
        new_blocks.end() - static_cast<std::ptrdiff_t>(out.suffix));

    auto compare_kept = [&](std::size_t old_index, std::size_t new_index) {
        script::BlockPtr const& before = old_blocks[old_index];
        script::BlockPtr const& after = new_blocks[new_index];
        // A shared pointer means the same content, so the full comparison runs only for blocks
        // that were replaced.
        if (before != after && !(*before == *after))
            out.changed.push_back({ new_index, before, after });
    };
    for (std::size_t i = 0; i < out.prefix; ++i)
        compare_kept(i, i);
    for (std::size_t i = 0; i < out.suffix; ++i) {
        // Counting down keeps the indexes rising. With 5 old blocks, 6 new ones and a suffix of 2,
        // the pairs are 3 with 4, then 4 with 5.
        std::size_t from_end = out.suffix - i;
        compare_kept(old_count - from_end, new_count - from_end);
    }
    out.fields = field_differences(previous, next);
    return out;
}

// The caller supplies both versions: base is the one the reader must hold for prefix, suffix and
// indexes to fit.
Json delta_json(DocumentDelta const& change, std::uint64_t base_version, std::uint64_t version)
{
    Json blocks = Json::array();
    for (script::BlockPtr const& block : change.blocks)
        blocks.push_back(Json(script::block_to_json(*block)));
    Json changed = Json::array();
    for (DocumentDelta::KeptChange const& kept : change.changed)
        changed.push_back({ { "index", kept.index }, { "changes", block_changes_json(*kept.before, *kept.after) } });
    Json out { { "base", base_version }, { "version", version }, { "prefix", change.prefix }, { "suffix", change.suffix },
        { "blocks", std::move(blocks) }, { "changed", std::move(changed) } };
    // Left out altogether when no field outside the blocks changed.
    if (!change.fields.is_null())
        out["fields"] = change.fields;
    return out;
}

}
