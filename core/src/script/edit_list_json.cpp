/*
 * Writes a list of block edits as JSON, one object per edit in list order, with "kind" telling the
 * three forms apart. In an update, a field that is not touched is left out and one that is cleared
 * is written as null, so the two stay distinct for the reader.
 */
#include <quillane/script/document_json.h>
#include <quillane/script/edit_list_json.h>

namespace quillane::script {

namespace {

// For a change to `depth`, an empty outer optional writes no key, an empty inner one writes null,
// and a value of 2 writes 2.
template<typename T, typename Write>
void put(OrderedJson& out, char const* key, FieldChange<T> const& change, Write write)
{
    if (!change)
        return;
    if (!*change)
        out[key] = nullptr;
    else
        out[key] = write(**change);
}

OrderedJson changes_to_json(BlockChanges const& changes)
{
    OrderedJson out = OrderedJson::object();
    auto same = [](auto const& value) { return OrderedJson(value); };
    if (changes.id)
        out["id"] = *changes.id;
    if (changes.type)
        out["type"] = block_type_id(*changes.type);
    if (changes.text)
        out["text"] = *changes.text;
    // Styles have no inner optional, so an empty list of runs is what stands for clearing them,
    // and it is written as null.
    if (changes.styles)
        out["styles"] = changes.styles->empty() ? OrderedJson(nullptr) : style_runs_to_json(*changes.styles);
    put(out, "extension", changes.extension, same);
    put(out, "dual", changes.dual, same);
    put(out, "sceneNumber", changes.scene_number, same);
    put(out, "omitted", changes.omitted, same);
    put(out, "depth", changes.depth, same);
    put(out, "revision", changes.revision, same);
    put(out, "audio", changes.audio, same);
    put(out, "seconds", changes.seconds, [](double value) { return number_json(value); });
    return out;
}

// Has one overload per edit form; std::visit will not compile if BlockEdit gains a form without
// one here.
struct EditWriter {
    OrderedJson operator()(BlockUpdate const& update) const
    {
        return OrderedJson { { "kind", "update" }, { "blockId", update.block_id }, { "changes", changes_to_json(update.changes) } };
    }
    OrderedJson operator()(BlockDelete const& removal) const
    {
        return OrderedJson { { "kind", "delete" }, { "blockId", removal.block_id } };
    }
    OrderedJson operator()(BlockInsert const& insert) const
    {
        OrderedJson out { { "kind", "insert" } };
        out["afterId"] = insert.after_id ? OrderedJson(*insert.after_id) : OrderedJson(nullptr);
        out["block"] = block_to_json(*insert.block);
        return out;
    }
};

}

OrderedJson edits_to_json(std::vector<BlockEdit> const& edits)
{
    OrderedJson out = OrderedJson::array();
    for (BlockEdit const& edit : edits)
        out.push_back(std::visit(EditWriter {}, edit));
    return out;
}

}
