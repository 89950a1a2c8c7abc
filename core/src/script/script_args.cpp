/*
 * Turns JSON arguments into edits and style runs, and a changed document into a reply. read_edits
 * hands the list's entries one by one to read_edit, which picks a path by kind and reads the
 * fields through a BlockFieldReader. A reader keeps the first failure as a message, and that
 * message ends the whole read, so a caller gets the full list or one sentence, not a part of the
 * list. answer_change is the closing step: it compares the documents, checks the limits and only
 * then stores the new one.
 */
#include "script_args.h"

#include <quillane/script/messages.h>
#include <quillane/script/stored_limits.h>
#include <quillane/script/styles.h>
#include <quillane/text/iso_time.h>
#include <quillane/text/utf16.h>

#include <array>
#include <cmath>
#include <limits>

namespace quillane::script {

namespace {

// FIXME: take these from the revision colours once that module lands.
constexpr std::array<std::string_view, 13> revision_colour_ids { "white", "blue", "pink", "yellow", "green",
    "goldenrod", "buff", "salmon", "cherry", "blue-2", "pink-2", "yellow-2", "green-2" };

bool is_revision_colour(std::string const& id)
{
    for (auto candidate : revision_colour_ids) {
        if (candidate == id)
            return true;
    }
    return false;
}

// A missing key, a 1 and the text "true" all count as false. The kind is tested before the value
// is taken, so an odd value gives false and not an exception.
bool flag_true(Json const& entry, char const* key)
{
    auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

// How long a block's texts and style list may grow is checked on the edited document, where the
// writer hears what was too long (stored_limits.h).
constexpr std::size_t checked_on_the_document = std::numeric_limits<std::size_t>::max();

// A UTF-8 text never has more UTF-16 units than bytes, so a byte count within the limit settles it
// without the slower count. For a limit of 2, "€" has 3 bytes but 1 unit and still fits. With
// checked_on_the_document the first test holds for any text.
bool fits(std::string const& text, std::size_t limit)
{
    return text.size() <= limit || text::utf16_length(text) <= limit;
}

// Reads the fields of a block object that an insert or an update may carry. Each reader returns false
// for a value of the wrong kind; `null` clears an optional field.
class BlockFieldReader {
public:
    // Keeps a reference to the object, which must outlive the reader. The number is the edit's
    // place in the list counted from 1, used only in messages.
    BlockFieldReader(Json const& object, std::size_t number)
        : m_object(object)
        , m_number(number)
    {
    }

    // Empty as long as no read has failed. Callers must look here after read_optional_fields,
    // which returns nothing.
    std::string const& error() const { return m_error; }

    bool has(char const* key) const { return m_object.contains(key); }

    // Absent, not a string, too long and empty where that isn't allowed all end in the same
    // message. The kind is tested before the text is looked at.
    std::optional<std::string> required_text(char const* key, std::size_t limit, bool allow_empty)
    {
        auto it = m_object.find(key);
        if (it == m_object.end() || !it->is_string() || !fits(it->get_ref<std::string const&>(), limit)
            || (!allow_empty && it->get_ref<std::string const&>().empty())) {
            fail(key);
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    std::optional<BlockType> type()
    {
        auto it = m_object.find("type");
        std::optional<BlockType> type;
        if (it != m_object.end() && it->is_string())
            type = block_type_from_id(it->get_ref<std::string const&>());
        if (!type)
            fail("type");
        return type;
    }

    // Keeps three cases apart: an absent key leaves the change unset, null sets it to an empty
    // value, and anything else must pass the check. A failed check records the error and leaves
    // the change unset.
    template<typename T, typename Check>
    void optional_field(char const* key, FieldChange<T>& out, Check check)
    {
        auto it = m_object.find(key);
        if (it == m_object.end())
            return;
        if (it->is_null()) {
            // The empty optional is spelled out so that the change itself is set and apply_field
            // clears the field. A plain nullopt would read as "not mentioned".
            out = std::optional<T> {};
            return;
        }
        std::optional<T> value = check(*it);
        if (!value)
            return fail(key);
        out = std::move(value);
    }

    // Goes on after a bad field, so some changes may be filled in although an error is recorded.
    // The changes may be used only if error() is empty.
    void read_optional_fields(BlockChanges& changes)
    {
        auto text_within = [](std::size_t limit, bool (*extra)(std::string const&)) {
            // Captures by copy because the limit and the extra check are parameters of the outer
            // lambda and are gone when this one runs.
            return [=](Json const& value) -> std::optional<std::string> {
                if (!value.is_string() || !fits(value.get_ref<std::string const&>(), limit))
                    return std::nullopt;
                if (extra && !extra(value.get_ref<std::string const&>()))
                    return std::nullopt;
                return value.get<std::string>();
            };
        };
        auto flag = [](Json const& value) -> std::optional<bool> {
            if (!value.is_boolean())
                return std::nullopt;
            return value.get<bool>();
        };
        optional_field("extension", changes.extension, text_within(checked_on_the_document, nullptr));
        optional_field("dual", changes.dual, flag);
        optional_field("sceneNumber", changes.scene_number, text_within(checked_on_the_document, nullptr));
        optional_field("omitted", changes.omitted, flag);
        optional_field("depth", changes.depth, [](Json const& value) -> std::optional<int> {
            // Only JSON integers pass, so 2.0 is refused. The range is tested on 64 bits before
            // narrowing: 4294967297 cut to a 32-bit int first would become 1.
            if (!value.is_number_integer())
                return std::nullopt;
            auto depth = value.get<std::int64_t>();
            if (depth < block_limits::min_depth || depth > block_limits::max_depth)
                return std::nullopt;
            return static_cast<int>(depth);
        });
        // The longest colour id, "goldenrod", has 9 letters, so the limit of 32 bars no valid
        // colour. The colour check is what decides.
        optional_field("revision", changes.revision, text_within(32, is_revision_colour));
        optional_field("audio", changes.audio, text_within(checked_on_the_document, nullptr));
        optional_field("seconds", changes.seconds, [](Json const& value) -> std::optional<double> {
            if (!value.is_number())
                return std::nullopt;
            double seconds = value.get<double>();
            // The finite test is needed for NaN, since both comparisons are false for it and would
            // let it through. Zero is allowed.
            if (!std::isfinite(seconds) || seconds < 0 || seconds > block_limits::max_seconds)
                return std::nullopt;
            return seconds;
        });
        // Read apart from the other fields because null means an empty list here, not a missing
        // value. A value that isn't an array fails the edit, while a bad entry inside an array is
        // just dropped by stored_style_runs.
        auto styles = m_object.find("styles");
        if (styles != m_object.end()) {
            if (styles->is_null())
                changes.styles = StyleRuns {};
            else if (!styles->is_array())
                fail("styles");
            else
                changes.styles = stored_style_runs(*styles);
        }
    }

private:
    // Later failures don't replace the first one, so the order of the reads decides which field is
    // named. An insert with a bad type and a bad text names the type.
    void fail(char const* key)
    {
        if (m_error.empty())
            m_error = messages::edit_field_bad(m_number, key);
    }

    Json const& m_object;
    std::size_t m_number;
    std::string m_error;
};

// A field the edit didn't mention keeps the block's own default; one sent as null is cleared.
template<typename T>
void apply_field(std::optional<T>& field, FieldChange<T> const& change)
{
    if (change)
        field = *change;
}

std::variant<BlockEdit, std::string> read_edit(Json const& entry, std::size_t number, InsertIds insert_ids)
{
    // The tests run from left to right: the key must be known to exist before it is indexed, since
    // indexing a const object by a missing key isn't defined.
    if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string())
        return messages::edit_unreadable(number);
    std::string const& kind = entry["kind"].get_ref<std::string const&>();
    if (kind == "update" || kind == "delete") {
        BlockFieldReader reader(entry, number);
        // An empty blockId passes here, and nothing in this function checks that such a block
        // exists.
        auto block_id = reader.required_text("blockId", block_limits::id, true);
        if (!block_id)
            return reader.error();
        if (kind == "delete")
            return BlockEdit { BlockDelete { std::move(*block_id) } };
        auto changes_json = entry.find("changes");
        if (changes_json == entry.end() || !changes_json->is_object())
            return messages::edit_field_bad(number, "changes");
        BlockFieldReader fields(*changes_json, number);
        BlockChanges changes;
        // In an update, an absent id, type or text means unchanged, so has() is asked first; the
        // readers treat absence as a failure. Null is refused for these three, as a block can't go
        // without them.
        if (fields.has("id"))
            changes.id = fields.required_text("id", block_limits::id, false);
        if (fields.has("type"))
            changes.type = fields.type();
        if (fields.has("text"))
            changes.text = fields.required_text("text", checked_on_the_document, true);
        fields.read_optional_fields(changes);
        if (!fields.error().empty())
            return fields.error();
        return BlockEdit { BlockUpdate { std::move(*block_id), std::move(changes) } };
    }
    if (kind == "insert") {
        std::optional<std::string> after_id;
        auto after = entry.find("afterId");
        // The key must be there even when there is nothing to name: null leaves after_id empty,
        // but leaving the key out is an error.
        if (after == entry.end() || (!after->is_null() && !after->is_string()))
            return messages::edit_field_bad(number, "afterId");
        if (after->is_string())
            after_id = after->get<std::string>();
        auto block_json = entry.find("block");
        if (block_json == entry.end() || !block_json->is_object())
            return messages::edit_field_bad(number, "block");
        BlockFieldReader fields(*block_json, number);
        Block block;
        auto id_json = block_json->find("id");
        // Absent, null and "" all count as missing, but only under MayBeMissing. A number as id
        // still goes to required_text and fails.
        bool id_missing = insert_ids == InsertIds::MayBeMissing
            && (id_json == block_json->end() || id_json->is_null() || (id_json->is_string() && id_json->get_ref<std::string const&>().empty()));
        auto id = id_missing ? std::optional<std::string>(std::string()) : fields.required_text("id", block_limits::id, false);
        auto type = fields.type();
        auto text = fields.required_text("text", checked_on_the_document, true);
        BlockChanges optional;
        fields.read_optional_fields(optional);
        // Must come before the three optionals are opened below: each is empty exactly when its
        // read has failed.
        if (!fields.error().empty())
            return fields.error();
        block.id = std::move(*id);
        block.type = *type;
        block.text = std::move(*text);
        apply_field(block.extension, optional.extension);
        apply_field(block.dual, optional.dual);
        apply_field(block.scene_number, optional.scene_number);
        apply_field(block.omitted, optional.omitted);
        apply_field(block.depth, optional.depth);
        apply_field(block.revision, optional.revision);
        apply_field(block.audio, optional.audio);
        apply_field(block.seconds, optional.seconds);
        // Needs block.text to be in place already, since the runs are normalised against it. An
        // update passes its runs on as read.
        if (optional.styles)
            block.styles = normalise_styles(block.text, *optional.styles);
        return BlockEdit { BlockInsert { std::move(after_id), std::make_shared<Block const>(std::move(block)) } };
    }
    return messages::edit_unreadable(number);
}

}

StyleRuns stored_style_runs(Json const& list)
{
    StyleRuns runs;
    if (!list.is_array())
        return runs;
    for (Json const& entry : list) {
        if (!entry.is_object())
            continue;
        auto start = entry.find("start");
        auto end = entry.find("end");
        if (start == entry.end() || end == entry.end() || !start->is_number_integer() || !end->is_number_integer())
            continue;
        auto from = start->get<std::int64_t>();
        auto to = end->get<std::int64_t>();
        // Tested while the numbers are still signed, because -1 cast to size_t would become a huge
        // position. A run from 2 to 2 is dropped, one from 0 to 3 is kept.
        if (from < 0 || to <= from)
            continue;
        runs.push_back({ static_cast<std::size_t>(from), static_cast<std::size_t>(to), flag_true(entry, "bold"),
            flag_true(entry, "italic"), flag_true(entry, "underline") });
    }
    return runs;
}

// Stricter than stored_style_runs about shape: one entry without numeric start and end throws and
// the whole list is refused. Out-of-range numbers are pulled into range instead.
StyleRuns loose_style_runs(Json const& list)
{
    auto position = [](Json const& value) -> std::size_t {
        if (!value.is_number())
            return 0;
        double number = std::floor(value.get<double>());
        // Written as a negation so that NaN also gives 0. So 3.7 becomes 3 and -2 becomes 0.
        if (!(number > 0))
            return 0;
        // The cap is applied before the cast, since casting a double too large for size_t is
        // undefined.
        return number >= static_cast<double>(block_limits::text) ? block_limits::text : static_cast<std::size_t>(number);
    };
    StyleRuns runs;
    for (Json const& entry : list) {
        if (!entry.is_object() || !entry.contains("start") || !entry.contains("end") || !entry["start"].is_number()
            || !entry["end"].is_number())
            throw ArgumentError(messages::bad_style_runs);
        runs.push_back({ position(entry["start"]), position(entry["end"]),
            flag_true(entry, "bold"), flag_true(entry, "italic"), flag_true(entry, "underline") });
    }
    return runs;
}

std::variant<std::vector<BlockEdit>, std::string> read_edits(Json const& list, InsertIds insert_ids)
{
    std::vector<BlockEdit> edits;
    edits.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // If the second of three entries is bad, the message names number 2 and the third is not
        // read.
        auto edit = read_edit(list[i], i + 1, insert_ids);
        if (auto* error = std::get_if<std::string>(&edit))
            return std::move(*error);
        edits.push_back(std::move(std::get<BlockEdit>(edit)));
    }
    return edits;
}

Reply answer_change(Workspace& workspace, DocumentPtr const& before, DocumentPtr const& after, Json extra,
    std::string_view group_key)
{
    // Compares pointers, not contents: an equal document built anew counts as a change. The
    // unchanged reply leaves extra out.
    if (after == before)
        return Reply::ok(Json { { "unchanged", true } });
    // Comes before set_document, so a refused change leaves the workspace as it was.
    if (auto refusal = outgrown_limit(*before, *after))
        return Reply::error(std::move(*refusal));
    workspace.set_document(after, group_key);
    // Read after set_document so that the reply carries the new version. A "version" already in
    // extra is overwritten.
    extra["version"] = workspace.document_version();
    return Reply::ok(std::move(extra));
}

// Takes the time from the workspace's environment, not from the system clock directly.
std::string now_iso(Workspace& workspace)
{
    return text::iso_time(workspace.environment().now_milliseconds());
}

}

namespace quillane {

void add_script_ops(OpTable& ops)
{
    script::add_document_ops(ops);
    script::add_aids_ops(ops);
}

}
