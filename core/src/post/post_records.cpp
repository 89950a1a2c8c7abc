/*
 * Adds one record to a post-production list of a production. The collection name picks a table
 * row, the row settles the kind and prefix of the new id, and the assembled record goes through
 * put_record. On a refusal the caller gets the input production back with the reason and an empty
 * id; on success, the new production and the id.
 */
#include <quillane/post/post_records.h>
#include <quillane/production/messages.h>
#include <quillane/production/record_ids.h>
#include <quillane/production/record_updates.h>

#include <array>

namespace quillane::post {

namespace {

enum class IdShape { Uuid, Counted };

struct PostList {
    std::string_view collection;
    std::string_view prefix;
    IdShape shape;
};

// Credit sections and festival entries have always had counted ids, the others UUID ones; stored
// projects keep both, so new records follow their list.
constexpr std::array<PostList, 6> lists { {
    { "editNotes", "en", IdShape::Uuid },
    { "vfxShots", "vfx", IdShape::Uuid },
    { "musicCues", "mc", IdShape::Uuid },
    { "deliverables", "dl", IdShape::Uuid },
    { "credits", "cs", IdShape::Counted },
    { "festivals", "fs", IdShape::Counted },
} };

}

AddedRecord add_post_record(OrderedJson const& production, std::string_view collection, OrderedJson const& fields,
    script::IdMaker& ids)
{
    PostList const* list = nullptr;
    for (auto const& candidate : lists)
        if (candidate.collection == collection)
            list = &candidate;
    // Tested before an id is made, so an unknown name or unfit fields draw nothing from ids or the
    // environment.
    if (!list)
        return { production, std::string(production::messages::unknown_collection), {} };
    if (!fields.is_object())
        return { production, std::string(production::messages::record_does_not_fit), {} };
    std::string id = list->shape == IdShape::Uuid ? production::uuid_id(ids.environment(), list->prefix) : ids.make(list->prefix);
    OrderedJson record { { "id", id } };
    // The id is already in place and an "id" among the fields is skipped, so the caller cannot
    // replace it.
    for (auto const& [key, value] : fields.items())
        if (key != "id")
            record[key] = value;
    auto put = production::put_record(production, collection, record);
    if (put.refusal)
        return { production, std::move(put.refusal), {} };
    return { std::move(put.record), std::nullopt, std::move(id) };
}

}
