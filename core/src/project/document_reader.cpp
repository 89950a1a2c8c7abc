/*
 * Turns JSON into a script document, or into the one sentence that tells why it was refused, and
 * holds a document already in memory to matching limits. read_document_text bounds and parses the
 * text, then read_document checks the id, format and block list and fills a new document part by
 * part, stopping at the first failure. Small helpers test a JSON member by pointer, where null
 * means absent, so a lookup can go straight into a test. check_document works on a copy and shares
 * the limits, the note and dictionary rules and the style-run sweep with the reader.
 */
#include <quillane/project/document_reader.h>
#include <quillane/project/document_check.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/text/date_text.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <variant>

namespace quillane::project {

namespace {

using script::Block;
using script::Document;
using text::OrderedJson;
using Result = ReadResult<script::DocumentPtr>;
using Failure = std::optional<std::string>;
namespace note_limits = script::note_limits;

// FIXME: take the colour ids from the revision colour table once scene numbers and revisions land.
constexpr std::array<std::string_view, 13> revision_colour_ids { "white", "blue", "pink", "yellow", "green",
    "goldenrod", "buff", "salmon", "cherry", "blue-2", "pink-2", "yellow-2", "green-2" };

namespace limits {
// Lengths in UTF-16 code units, apart from locked_pages, which counts entries.
constexpr std::size_t lock_stamp = 64;
constexpr std::size_t locked_pages = 5'000;
constexpr std::size_t page_label = 16;
constexpr std::size_t revision_date = 32;
constexpr std::size_t reference_id = 128;
}

bool is_revision_colour_id(std::string_view id)
{
    return std::find(revision_colour_ids.begin(), revision_colour_ids.end(), id) != revision_colour_ids.end();
}

bool is_revision_colour(OrderedJson const& value)
{
    return value.is_string() && is_revision_colour_id(value.get_ref<std::string const&>());
}

bool is_beat_colour(std::string_view id)
{
    auto const& colours = script::beat_colors;
    return std::find(colours.begin(), colours.end(), id) != colours.end();
}

// Null means the key is absent. A key holding JSON null gives a pointer to that null value, which
// the tests below refuse as the wrong type. The pointer leads into the object and holds only while
// that is left unchanged.
OrderedJson const* member(OrderedJson const& object, char const* key)
{
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Throws when the value is not a string, so callers test the type first. The reference leads into
// the JSON value and nothing is copied.
std::string const& string_of(OrderedJson const& value)
{
    return value.get_ref<std::string const&>();
}

// Lengths count UTF-16 code units; a text no longer in bytes than the limit needs no counting.
bool fits(std::string const& text, std::size_t max_utf16)
{
    // A UTF-16 unit takes at least one byte of UTF-8, so the byte count is never below the unit
    // count: "é" is two bytes and one unit, an emoji outside the basic plane four bytes and two
    // units.
    return text.size() <= max_utf16 || text::utf16_length(text) <= max_utf16;
}

bool fits(std::optional<std::string> const& text, std::size_t max_utf16)
{
    return !text || fits(*text, max_utf16);
}

// Both ends are included. Infinity and NaN are refused.
bool between(double number, double least, double most)
{
    return std::isfinite(number) && number >= least && number <= most;
}

// Blank words are refused; a word with spaces around it is accepted as it stands, since nothing is
// trimmed.
bool is_dictionary_word(std::string const& word)
{
    return fits(word, script::document_limits::dictionary_word) && !text::is_blank(word);
}

// The fields a note and its replies share: id, author, time and a text of 1 to 4,000.
bool note_fields_fit(std::string const& id, std::string const& author, std::string const& at, std::string const& words)
{
    // Of the id, author and text, only the text must be non-empty.
    return fits(id, limits::reference_id) && fits(author, note_limits::author) && fits(at, note_limits::at)
        && text::parses_as_date(at) && fits(words, note_limits::text) && !words.empty();
}

// Null, meaning an absent member, gives false, so a required field needs just this one test. An
// empty string passes; callers that need content test for it themselves.
bool is_text(OrderedJson const* value, std::size_t max_utf16)
{
    return value && value->is_string() && fits(string_of(*value), max_utf16);
}

// Absent is fine, but a JSON null is present and not a string, so it is refused.
bool is_absent_or_text(OrderedJson const* value, std::size_t max_utf16)
{
    return !value || is_text(value, max_utf16);
}

bool is_absent_or_flag(OrderedJson const* value)
{
    return !value || value->is_boolean();
}

// The web has one kind of number: 2.0 is as whole as 2.
bool is_whole_number(OrderedJson const& value)
{
    if (value.is_number_integer())
        return true;
    if (!value.is_number_float())
        return false;
    // Says nothing of size: 1e300 counts as whole, so callers check or clamp the range before
    // converting to an integer type.
    double number = value.get<double>();
    return std::isfinite(number) && std::trunc(number) == number;
}

bool is_number_between(OrderedJson const* value, double least, double most)
{
    return value && value->is_number() && between(value->get<double>(), least, most);
}

// The value must have passed is_absent_or_text, since string_of needs a string. An absent member
// stays apart from an empty text.
std::optional<std::string> optional_text(OrderedJson const* value)
{
    if (!value)
        return std::nullopt;
    return string_of(*value);
}

// Keys other than the known ones, in their order; null when there are none.
OrderedJson other_keys(OrderedJson const& object, std::initializer_list<std::string_view> known)
{
    // Starts as JSON null and turns into an object at the first assignment, so an object with only
    // known keys yields null.
    OrderedJson other;
    for (auto const& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            other[key] = value;
    }
    return other;
}

// Normal form of style runs, swept over the run ends instead of filling a mask per code unit, so
// that 2,000 runs over a 100,000-character text cost 2,000 steps, not two hundred million. The
// result is what the mask gives: each maximal stretch of equal non-zero flags is one run. Runs end
// at the text's end.
script::StyleRuns normal_runs(script::StyleRuns const& given, std::size_t text_length)
{
    struct Edge {
        std::size_t at;
        int bit;
        int change;
    };
    // Each flag of a run gives two edges, +1 where it starts and -1 where it ends. Bold 0 to 5
    // with italic 3 to 8 gives edges at 0, 3, 5 and 8, and the sweep turns them into bold 0 to 3,
    // bold italic 3 to 5 and italic 5 to 8.
    std::vector<Edge> edges;
    for (script::StyleRun const& run : given) {
        std::size_t from = std::min(run.start, text_length);
        std::size_t to = std::min(run.end, text_length);
        // Drops runs that are empty, reversed or wholly past the end of the text.
        if (from >= to)
            continue;
        for (auto [set, bit] : { std::pair { run.bold, 1 }, std::pair { run.italic, 2 }, std::pair { run.underline, 4 } }) {
            if (set) {
                edges.push_back({ from, bit, +1 });
                edges.push_back({ to, bit, -1 });
            }
        }
    }
    // Sorting by position alone is enough, because the edges at one position are applied together
    // before the mask is worked out.
    std::sort(edges.begin(), edges.end(), [](Edge const& a, Edge const& b) { return a.at < b.at; });

    script::StyleRuns runs;
    // Counts are needed because runs may overlap: with bold 0 to 6 and 2 to 4, the end at 4 lowers
    // the count from 2 to 1 and bold goes on. The bits 1, 2 and 4 serve as indexes, hence five
    // slots.
    std::array<int, 5> cover {}; // how many runs cover the current position, by flag bit
    int mask = 0;
    std::size_t stretch_start = 0;
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t at = edges[i].at;
        for (; i < edges.size() && edges[i].at == at; ++i)
            cover[edges[i].bit] += edges[i].change;
        int next = (cover[1] > 0 ? 1 : 0) | (cover[2] > 0 ? 2 : 0) | (cover[4] > 0 ? 4 : 0);
        // Equal flags on both sides mean no boundary, so bold 0 to 4 and bold 4 to 9 come out as
        // one run, 0 to 9.
        if (next == mask)
            continue;
        if (mask != 0)
            runs.push_back({ stretch_start, at, (mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0 });
        mask = next;
        stretch_start = at;
    }
    // Nothing is left open here: each +1 had its -1, so the last edge brings the mask to 0 and
    // closes the last stretch.
    return runs;
}

// The entries that are runs at all, clamped to the text, in the normal form.
script::StyleRuns normal_runs(OrderedJson const& entries, std::size_t text_length)
{
    script::StyleRuns given;
    for (auto const& entry : entries) {
        if (!entry.is_object())
            continue;
        OrderedJson const* start = member(entry, "start");
        OrderedJson const* end = member(entry, "end");
        // A malformed entry is skipped and the block kept, unlike the other fields of a block,
        // where a wrong type refuses it.
        if (!start || !end || !is_whole_number(*start) || !is_whole_number(*end))
            continue;
        double first = start->get<double>();
        double last = end->get<double>();
        // A negative start drops the run instead of being raised to 0; only the far side is
        // clamped.
        if (first < 0 || last <= first)
            continue;
        // The minimum is taken while the value is still a double, since converting one beyond the
        // range of size_t is undefined. With a text of 10 units, an end of 1e300 becomes 10.
        auto clamp = [&](double at) { return static_cast<std::size_t>(std::min(at, static_cast<double>(text_length))); };
        script::StyleRun run { clamp(first), clamp(last) };
        if (run.start == run.end)
            continue;
        // A flag that is missing or not a boolean counts as off. A run left with no flags gives no
        // edges and so disappears in the sweep.
        for (auto [name, flag] : { std::pair { "bold", &run.bold }, std::pair { "italic", &run.italic },
                 std::pair { "underline", &run.underline } }) {
            OrderedJson const* value = member(entry, name);
            *flag = value && value->is_boolean() && value->get<bool>();
        }
        given.push_back(run);
    }
    return normal_runs(given, text_length);
}

// One block, or the sentence that refuses it. `n` counts from 1.
std::variant<Block, std::string> read_block(OrderedJson const& value, std::size_t n)
{
    // The tests come before the Block is built, in a fixed order, so a value with several faults
    // is reported for the first one. Keys not looked up here are not carried into the block.
    if (!value.is_object())
        return messages::block_not_an_object(n);
    OrderedJson const* id = member(value, "id");
    // is_text comes first because string_of may not be called on a missing or non-string id.
    if (!is_text(id, script::block_limits::id) || string_of(*id).empty())
        return messages::block_has_no_id(n);
    OrderedJson const* type_id = member(value, "type");
    std::optional<script::BlockType> type;
    if (type_id && type_id->is_string())
        type = script::block_type_from_id(string_of(*type_id));
    if (!type)
        return messages::block_unknown_type(n);
    OrderedJson const* words = member(value, "text");
    if (!is_text(words, script::block_limits::text))
        return messages::block_text_bad(n);
    OrderedJson const* extension = member(value, "extension");
    OrderedJson const* scene_number = member(value, "sceneNumber");
    if (!is_absent_or_text(extension, script::block_limits::extension)
        || !is_absent_or_text(scene_number, script::block_limits::scene_number))
        return messages::block_cue_or_scene_number_bad(n);
    OrderedJson const* dual = member(value, "dual");
    if (!is_absent_or_flag(dual))
        return messages::block_dual_bad(n);
    OrderedJson const* omitted = member(value, "omitted");
    if (!is_absent_or_flag(omitted))
        return messages::block_omitted_bad(n);
    OrderedJson const* depth = member(value, "depth");
    // Wholeness and range are both settled here, so that the conversion to int below neither cuts
    // off a fraction nor meets a value outside the limits.
    if (depth
        && !(is_whole_number(*depth)
            && is_number_between(depth, script::block_limits::min_depth, script::block_limits::max_depth)))
        return messages::block_depth_bad(n);
    OrderedJson const* revision = member(value, "revision");
    if (revision && !is_revision_colour(*revision))
        return messages::block_revision_unknown(n);
    OrderedJson const* audio = member(value, "audio");
    if (!is_absent_or_text(audio, script::block_limits::audio))
        return messages::block_audio_too_long(n);
    OrderedJson const* seconds = member(value, "seconds");
    if (seconds && !is_number_between(seconds, 0, script::block_limits::max_seconds))
        return messages::block_duration_bad(n);
    OrderedJson const* styles = member(value, "styles");
    // Only the kind of value and the number of entries can refuse the block; a bad entry is
    // dropped later by normal_runs.
    if (styles && !(styles->is_array() && styles->size() <= script::block_limits::styles))
        return messages::block_styles_bad(n);

    Block block;
    block.id = string_of(*id);
    block.type = *type;
    block.text = string_of(*words);
    block.extension = optional_text(extension);
    if (dual)
        block.dual = dual->get<bool>();
    block.scene_number = optional_text(scene_number);
    if (depth)
        block.depth = depth->get<int>();
    block.revision = optional_text(revision);
    if (omitted)
        block.omitted = omitted->get<bool>();
    block.audio = optional_text(audio);
    if (seconds)
        block.seconds = seconds->get<double>();
    // The length is in UTF-16 units because run offsets count those, not bytes.
    if (styles)
        block.styles = normal_runs(*styles, text::utf16_length(block.text));
    return block;
}

// Reads the blocks through before looking for repeated ids, so a malformed block is named even
// when an earlier pair shares an id. On failure the output list may be partly filled; the caller
// drops the document.
Failure read_blocks(OrderedJson const& list, script::Blocks& blocks)
{
    blocks.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto block = read_block(list[i], i + 1);
        if (auto* refusal = std::get_if<std::string>(&block))
            return std::move(*refusal);
        blocks.push_back(std::make_shared<Block const>(std::move(std::get<Block>(block))));
    }
    // The views lead into ids owned by the blocks, which the vector keeps alive and which don't
    // change while the set is in use.
    std::unordered_set<std::string_view> ids;
    ids.reserve(blocks.size());
    for (auto const& block : blocks) {
        if (!ids.insert(block->id).second)
            return std::string(messages::blocks_share_an_id);
    }
    return std::nullopt;
}

// An absent title page is accepted and leaves the output as it was. A failure can leave some
// fields filled, which read_document allows for by discarding the document.
Failure read_title_page(OrderedJson const* value, script::TitlePage& page)
{
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        return std::string(messages::title_page_malformed);
    using script::title_page_limits::field;
    // Pairs each key with the field it fills, so that the plain texts share one test and the
    // message can name the key.
    std::pair<char const*, std::optional<std::string>*> const fields[] = {
        { "title", &page.title },
        { "credit", &page.credit },
        { "source", &page.source },
        { "draftDate", &page.draft_date },
        { "contact", &page.contact },
    };
    for (auto const& [key, slot] : fields) {
        OrderedJson const* text = member(*value, key);
        if (!is_absent_or_text(text, field))
            return messages::title_page_field_malformed(key);
        *slot = optional_text(text);
    }
    if (OrderedJson const* authors = member(*value, "authors")) {
        bool good = authors->is_array() && authors->size() <= script::title_page_limits::authors
            && std::all_of(authors->begin(), authors->end(),
                [](OrderedJson const& author) { return is_text(&author, script::title_page_limits::author); });
        if (!good)
            return std::string(messages::authors_malformed);
        page.authors = authors->get<std::vector<std::string>>();
    }
    if (OrderedJson const* extra = member(*value, "extra")) {
        bool good = extra->is_object() && extra->size() <= script::title_page_limits::extra_keys
            && std::all_of(extra->begin(), extra->end(), [](OrderedJson const& text) { return is_text(&text, field); });
        if (!good)
            return std::string(messages::title_page_extras_malformed);
        // Set even when the object is empty, so an empty object stays apart from a missing member.
        // The loop keeps the order of the keys.
        auto& entries = page.extra.emplace();
        for (auto const& [key, text] : extra->items())
            entries.emplace_back(key, string_of(text));
    }
    // Kept so that title-page keys this reader doesn't know are not lost.
    page.other = other_keys(*value, { "title", "credit", "authors", "source", "draftDate", "contact", "extra" });
    return std::nullopt;
}

Failure read_spot(OrderedJson const* value, std::optional<script::SpotInfo>& spot)
{
    if (!value)
        return std::nullopt;
    // A value that isn't an object gives a null length and so falls under the same refusal. The
    // range test lets 0 through, hence the separate test: a spot must last longer than 0.
    OrderedJson const* length = value->is_object() ? member(*value, "length") : nullptr;
    if (!is_number_between(length, 0, script::spot_limits::max_length) || length->get<double>() == 0)
        return std::string(messages::spot_malformed);
    // Filled aside and moved into place at the end, so a refused field leaves the output
    // untouched.
    script::SpotInfo info;
    info.length = length->get<double>();
    std::pair<char const*, std::optional<std::string>*> const fields[] = {
        { "client", &info.client },
        { "product", &info.product },
        { "adCode", &info.ad_code },
        { "version", &info.version },
    };
    for (auto const& [key, slot] : fields) {
        OrderedJson const* text = member(*value, key);
        if (!is_absent_or_text(text, script::spot_limits::field))
            return messages::spot_field_malformed(key);
        *slot = optional_text(text);
    }
    info.other = other_keys(*value, { "length", "client", "product", "adCode", "version" });
    spot = std::move(info);
    return std::nullopt;
}

// Gives nothing for a malformed page; the caller turns that into the message for the whole lock. A
// missing "continued" leaves the default of LockedPage in place.
std::optional<script::LockedPage> read_locked_page(OrderedJson const& value)
{
    if (!value.is_object())
        return std::nullopt;
    OrderedJson const* label = member(value, "label");
    OrderedJson const* first_block_id = member(value, "firstBlockId");
    OrderedJson const* continued = member(value, "continued");
    if (!is_text(label, limits::page_label) || !is_text(first_block_id, limits::reference_id)
        || !is_absent_or_flag(continued))
        return std::nullopt;
    script::LockedPage page;
    page.label = string_of(*label);
    page.first_block_id = string_of(*first_block_id);
    if (continued)
        page.continued = continued->get<bool>();
    page.other = other_keys(value, { "label", "firstBlockId", "continued" });
    return page;
}

Failure read_page_lock(OrderedJson const* value, std::optional<script::PageLock>& page_lock)
{
    if (!value)
        return std::nullopt;
    std::string failure(messages::page_lock_malformed);
    if (!value->is_object())
        return failure;
    OrderedJson const* locked_at = member(*value, "lockedAt");
    OrderedJson const* pages = member(*value, "pages");
    if (!is_text(locked_at, limits::lock_stamp) || !pages || !pages->is_array() || pages->size() > limits::locked_pages)
        return failure;
    script::PageLock lock;
    lock.locked_at = string_of(*locked_at);
    lock.pages.reserve(pages->size());
    for (auto const& entry : *pages) {
        auto page = read_locked_page(entry);
        if (!page)
            return failure;
        lock.pages.push_back(std::move(*page));
    }
    lock.other = other_keys(*value, { "lockedAt", "pages" });
    page_lock = std::move(lock);
    return std::nullopt;
}

Failure read_revisions(OrderedJson const* value, std::optional<std::vector<script::RevisionEntry>>& revisions)
{
    if (!value)
        return std::nullopt;
    std::string failure(messages::revisions_malformed);
    if (!value->is_array() || value->size() > script::document_limits::revisions)
        return failure;
    // Engages the optional even for an empty array. Entries go straight into it, so a failure
    // leaves earlier ones behind in a document that read_document then drops.
    auto& entries = revisions.emplace();
    for (auto const& entry : *value) {
        OrderedJson const* color = entry.is_object() ? member(entry, "color") : nullptr;
        OrderedJson const* date = entry.is_object() ? member(entry, "date") : nullptr;
        if (!color || !is_revision_colour(*color) || !is_text(date, limits::revision_date))
            return failure;
        entries.push_back({ string_of(*color), string_of(*date) });
    }
    return std::nullopt;
}

Failure read_dictionary(OrderedJson const* value, std::optional<std::vector<std::string>>& dictionary)
{
    if (!value)
        return std::nullopt;
    // One bad word refuses the whole list. The tests go from array to size to words, so the
    // conversion below meets only strings.
    bool good = value->is_array() && value->size() <= script::document_limits::dictionary
        && std::all_of(value->begin(), value->end(), [](OrderedJson const& word) {
               return word.is_string() && is_dictionary_word(string_of(word));
           });
    if (!good)
        return std::string(messages::dictionary_malformed);
    dictionary = value->get<std::vector<std::string>>();
    return std::nullopt;
}

bool has_note_fields(OrderedJson const& value)
{
    if (!value.is_object())
        return false;
    auto is_string = [&](char const* key) {
        OrderedJson const* field = member(value, key);
        return field && field->is_string();
    };
    // The four type tests must come first: the lookups after them need the keys to be there and to
    // hold strings.
    return is_string("id") && is_string("author") && is_string("at") && is_string("text")
        && note_fields_fit(string_of(value["id"]), string_of(value["author"]), string_of(value["at"]),
            string_of(value["text"]));
}

std::optional<std::size_t> anchor_position(OrderedJson const* value)
{
    // Wholeness and range are checked before the conversion to size_t, so a negative or fractional
    // number can't wrap or be cut. Missing and malformed positions both give nothing, which the
    // caller refuses.
    if (!value || !is_whole_number(*value) || !is_number_between(value, 0, note_limits::max_position))
        return std::nullopt;
    return value->get<std::size_t>();
}

std::optional<script::Note> read_note(OrderedJson const& value)
{
    if (!has_note_fields(value))
        return std::nullopt;
    OrderedJson const* block_id = member(value, "blockId");
    OrderedJson const* quote_text = member(value, "quote");
    auto start = anchor_position(member(value, "start"));
    auto end = anchor_position(member(value, "end"));
    // Start and end may be equal, an anchor of no length. The block id is checked for form only,
    // not against the blocks of the document.
    if (!is_text(block_id, limits::reference_id) || !start || !end || *start > *end || !is_text(quote_text, note_limits::quote))
        return std::nullopt;
    script::Note note;
    note.id = string_of(value["id"]);
    note.block_id = string_of(*block_id);
    note.start = *start;
    note.end = *end;
    note.quote = string_of(*quote_text);
    note.author = string_of(value["author"]);
    note.at = string_of(value["at"]);
    note.text = string_of(value["text"]);
    // Absent replies leave the list empty. One malformed reply refuses the note, and through
    // read_notes the whole set of notes.
    if (OrderedJson const* replies = member(value, "replies")) {
        if (!replies->is_array() || replies->size() > note_limits::replies)
            return std::nullopt;
        for (auto const& reply : *replies) {
            if (!has_note_fields(reply))
                return std::nullopt;
            note.replies.push_back(
                { string_of(reply["id"]), string_of(reply["author"]), string_of(reply["at"]), string_of(reply["text"]) });
        }
    }
    if (OrderedJson const* resolved = member(value, "resolved")) {
        OrderedJson const* by = resolved->is_object() ? member(*resolved, "by") : nullptr;
        OrderedJson const* at_text = resolved->is_object() ? member(*resolved, "at") : nullptr;
        if (!is_text(by, note_limits::author) || !at_text || !at_text->is_string() || !text::parses_as_date(string_of(*at_text)))
            return std::nullopt;
        note.resolved = script::NoteResolution { string_of(*by), string_of(*at_text) };
    }
    return note;
}

Failure read_notes(OrderedJson const* value, std::optional<std::vector<script::Note>>& notes)
{
    if (!value)
        return std::nullopt;
    std::string failure(messages::notes_malformed);
    if (!value->is_array() || value->size() > note_limits::notes)
        return failure;
    auto& entries = notes.emplace();
    entries.reserve(value->size());
    for (auto const& entry : *value) {
        auto note = read_note(entry);
        if (!note)
            return failure;
        entries.push_back(std::move(*note));
    }
    return std::nullopt;
}

std::optional<script::Beat> read_beat(OrderedJson const& value)
{
    if (!value.is_object())
        return std::nullopt;
    OrderedJson const* id = member(value, "id");
    OrderedJson const* words = member(value, "text");
    OrderedJson const* x = member(value, "x");
    OrderedJson const* y = member(value, "y");
    OrderedJson const* color = member(value, "color");
    OrderedJson const* scene_id = member(value, "sceneId");
    // x and y must be present, as is_number_between refuses null; the colour and the scene may be
    // absent. The conversions below rely on these tests.
    bool good = is_text(id, limits::reference_id) && is_text(words, script::beat_limits::text)
        && is_number_between(x, 0, script::beat_limits::max_position)
        && is_number_between(y, 0, script::beat_limits::max_position)
        && (!color
            || (color->is_string() && is_beat_colour(string_of(*color))))
        && is_absent_or_text(scene_id, limits::reference_id);
    if (!good)
        return std::nullopt;
    return script::Beat { string_of(*id), string_of(*words), x->get<double>(), y->get<double>(), optional_text(color),
        optional_text(scene_id) };
}

// A missing list leaves the optional as it was, while an empty array sets it to an empty list. One
// bad beat refuses the lot.
Failure read_beats(OrderedJson const* value, std::optional<std::vector<script::Beat>>& beats)
{
    if (!value)
        return std::nullopt;
    std::string failure(messages::beats_malformed);
    if (!value->is_array() || value->size() > script::beat_limits::beats)
        return failure;
    auto& entries = beats.emplace();
    for (auto const& entry : *value) {
        auto beat = read_beat(entry);
        if (!beat)
            return failure;
        entries.push_back(std::move(*beat));
    }
    return std::nullopt;
}


// The checks below hold a document built in this program (an import) to the rules the reader above
// holds a document from outside to, in the same order and with the same sentences, so that an
// import needs no trip through JSON.

Failure block_fault(Block const& block, std::size_t n)
{
    namespace bl = script::block_limits;
    // The flags need no test here, as their C++ types already rule out the wrong kinds of value
    // that read_block has to refuse in JSON.
    if (!fits(block.id, bl::id) || block.id.empty())
        return messages::block_has_no_id(n);
    if (!fits(block.text, bl::text))
        return messages::block_text_bad(n);
    if (!fits(block.extension, bl::extension) || !fits(block.scene_number, bl::scene_number))
        return messages::block_cue_or_scene_number_bad(n);
    if (block.depth && !between(*block.depth, bl::min_depth, bl::max_depth))
        return messages::block_depth_bad(n);
    if (block.revision && !is_revision_colour_id(*block.revision))
        return messages::block_revision_unknown(n);
    if (!fits(block.audio, bl::audio))
        return messages::block_audio_too_long(n);
    if (block.seconds && !between(*block.seconds, 0, bl::max_seconds))
        return messages::block_duration_bad(n);
    // Counts the runs as given, before check_blocks merges them.
    if (block.styles.size() > bl::styles)
        return messages::block_styles_bad(n);
    return std::nullopt;
}

// Tests each block and puts its style runs into normal form. Blocks are shared and constant, so a
// block whose runs differ is replaced by an altered copy, and anyone else holding the old one sees
// no change.
Failure check_blocks(script::Blocks& blocks)
{
    std::unordered_set<std::string_view> ids;
    ids.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Block const& block = *blocks[i];
        if (auto fault = block_fault(block, i + 1))
            return fault;
        if (!block.styles.empty()) {
            auto runs = normal_runs(block.styles, text::utf16_length(block.text));
            // The comparison spares a copy of each block whose runs are already normal.
            if (runs != block.styles) {
                auto normal = std::make_shared<Block>(block);
                normal->styles = std::move(runs);
                // The reference named block leads to the block replaced here, which this
                // assignment may free, so nothing after this line may use it.
                blocks[i] = std::move(normal);
            }
        }
    }
    // A second pass, because the views must lead into the blocks that stay. Taken in the first
    // pass, a view could outlive a block that was replaced.
    for (auto const& block : blocks) {
        if (!ids.insert(block->id).second)
            return std::string(messages::blocks_share_an_id);
    }
    return std::nullopt;
}

Failure check_title_page(script::TitlePage& page)
{
    using script::title_page_limits::field;
    std::pair<char const*, std::optional<std::string> const*> const fields[] = {
        { "title", &page.title },
        { "credit", &page.credit },
        { "source", &page.source },
        { "draftDate", &page.draft_date },
        { "contact", &page.contact },
    };
    for (auto const& [key, text] : fields) {
        if (!fits(*text, field))
            return messages::title_page_field_malformed(key);
    }
    if (page.authors) {
        bool good = page.authors->size() <= script::title_page_limits::authors
            && std::all_of(page.authors->begin(), page.authors->end(),
                [](std::string const& author) { return fits(author, script::title_page_limits::author); });
        if (!good)
            return std::string(messages::authors_malformed);
    }
    if (page.extra) {
        // As a JSON object holds them: a repeated key keeps its first place and its last text.
        auto& entries = *page.extra;
        // For example, a=1, b=2, a=3 becomes a=3, b=2.
        std::vector<std::pair<std::string, std::string>> unique;
        unique.reserve(entries.size());
        for (auto& entry : entries) {
            // Not a structured binding: the WebAssembly toolchain's compiler can't capture one.
            auto const& key = entry.first;
            auto same = std::find_if(unique.begin(), unique.end(), [&](auto const& kept) { return kept.first == key; });
            if (same == unique.end())
                unique.emplace_back(std::move(entry.first), std::move(entry.second));
            else
                same->second = std::move(entry.second);
            // Counts distinct keys, so repeats don't use up the limit. Stopping here also bounds
            // the linear search above.
            if (unique.size() > script::title_page_limits::extra_keys)
                return std::string(messages::title_page_extras_malformed);
        }
        entries = std::move(unique);
        // Texts are measured after merging, so a text that a later one replaced can't cause a
        // refusal.
        if (!std::all_of(entries.begin(), entries.end(), [](auto const& entry) { return fits(entry.second, field); }))
            return std::string(messages::title_page_extras_malformed);
    }
    return std::nullopt;
}

Failure check_spot(std::optional<script::SpotInfo> const& spot)
{
    if (!spot)
        return std::nullopt;
    if (!between(spot->length, 0, script::spot_limits::max_length) || spot->length == 0)
        return std::string(messages::spot_malformed);
    std::pair<char const*, std::optional<std::string> const*> const fields[] = {
        { "client", &spot->client },
        { "product", &spot->product },
        { "adCode", &spot->ad_code },
        { "version", &spot->version },
    };
    for (auto const& [key, text] : fields) {
        if (!fits(*text, script::spot_limits::field))
            return messages::spot_field_malformed(key);
    }
    return std::nullopt;
}

bool page_lock_fits(script::PageLock const& lock)
{
    return fits(lock.locked_at, limits::lock_stamp) && lock.pages.size() <= limits::locked_pages
        && std::all_of(lock.pages.begin(), lock.pages.end(), [](script::LockedPage const& page) {
               return fits(page.label, limits::page_label) && fits(page.first_block_id, limits::reference_id);
           });
}

bool revisions_fit(std::vector<script::RevisionEntry> const& revisions)
{
    return revisions.size() <= script::document_limits::revisions
        && std::all_of(revisions.begin(), revisions.end(), [](script::RevisionEntry const& entry) {
               return is_revision_colour_id(entry.color) && fits(entry.date, limits::revision_date);
           });
}

bool dictionary_fits(std::vector<std::string> const& words)
{
    return words.size() <= script::document_limits::dictionary
        && std::all_of(words.begin(), words.end(), is_dictionary_word);
}

bool note_fits(script::Note const& note)
{
    bool good = note_fields_fit(note.id, note.author, note.at, note.text) && fits(note.block_id, limits::reference_id)
        && note.start <= note_limits::max_position && note.end <= note_limits::max_position && note.start <= note.end
        && fits(note.quote, note_limits::quote) && note.replies.size() <= note_limits::replies
        && std::all_of(note.replies.begin(), note.replies.end(), [](script::NoteReply const& reply) {
               return note_fields_fit(reply.id, reply.author, reply.at, reply.text);
           });
    return good
        && (!note.resolved
            || (fits(note.resolved->by, note_limits::author) && text::parses_as_date(note.resolved->at)));
}

bool beat_fits(script::Beat const& beat)
{
    namespace bl = script::beat_limits;
    return fits(beat.id, limits::reference_id) && fits(beat.text, bl::text) && between(beat.x, 0, bl::max_position)
        && between(beat.y, 0, bl::max_position) && (!beat.color || is_beat_colour(*beat.color))
        && fits(beat.scene_id, limits::reference_id);
}

template <typename T>
bool all_fit(std::optional<std::vector<T>> const& entries, std::size_t most, bool (*fit)(T const&))
{
    // An absent list passes. The size is compared first, so an overlong list is refused without
    // looking at its entries.
    return !entries || (entries->size() <= most && std::all_of(entries->begin(), entries->end(), fit));
}
}

ReadResult<script::DocumentPtr> read_document(OrderedJson const& value)
{
    if (!value.is_object())
        return Result::failure(std::string(messages::not_a_document));
    OrderedJson const* id = member(value, "id");
    if (!is_text(id, script::document_limits::id))
        return Result::failure(std::string(messages::document_id_missing));
    OrderedJson const* format_text = member(value, "format");
    std::optional<script::FormatId> format;
    if (format_text && format_text->is_string())
        format = script::format_id_from_text(string_of(*format_text));
    if (!format)
        return Result::failure(std::string(messages::unknown_format));
    OrderedJson const* blocks = member(value, "blocks");
    // A missing list, a wrong type and too many blocks share one message. An empty array passes.
    if (!blocks || !blocks->is_array() || blocks->size() > script::document_limits::blocks)
        return Result::failure(std::string(messages::blocks_missing));

    // Stays changeable while the parts are read and is handed out through DocumentPtr at the end.
    auto document = std::make_shared<Document>();
    document->id = string_of(*id);
    document->format = *format;
    // In this order: the first check that fails names the fault.
    Failure failure = read_blocks(*blocks, document->blocks);
    // Each reader runs only while no earlier one has failed. An absent member arrives as null, and
    // the readers from here on accept that.
    if (!failure)
        failure = read_title_page(member(value, "titlePage"), document->title_page);
    if (!failure)
        failure = read_spot(member(value, "spot"), document->spot);
    if (!failure)
        failure = read_page_lock(member(value, "pageLock"), document->page_lock);
    if (!failure)
        failure = read_revisions(member(value, "revisions"), document->revisions);
    if (!failure)
        failure = read_dictionary(member(value, "dictionary"), document->dictionary);
    if (!failure)
        failure = read_notes(member(value, "comments"), document->comments);
    if (!failure)
        failure = read_beats(member(value, "beats"), document->beats);
    if (failure)
        return Result::failure(std::move(*failure));
    return script::DocumentPtr(std::move(document));
}

ReadResult<script::DocumentPtr> read_document_text(std::string_view json_text)
{
    // The size in bytes is tested before parsing, so an oversized text costs no parse.
    if (json_text.size() > max_file_bytes)
        return Result::failure(std::string(messages::file_too_large));
    auto value = text::parse_json(json_text);
    // Text that doesn't parse gets the same message as JSON that isn't an object.
    if (!value)
        return Result::failure(std::string(messages::not_a_document));
    return read_document(*value);
}

}

namespace quillane::project {

// The pointer must not be null, as it is read at once. Success returns a new document, which may
// differ from the one given in its style runs and merged title-page extras; the given one isn't
// changed.
ReadResult<script::DocumentPtr> check_document(script::DocumentPtr document)
{
    if (!fits(document->id, script::document_limits::id))
        return Result::failure(std::string(messages::document_id_missing));
    if (document->blocks.size() > script::document_limits::blocks)
        return Result::failure(std::string(messages::blocks_missing));
    // The blocks are held by shared pointers, so this copies the list but not the blocks.
    auto checked = std::make_shared<Document>(*document);
    // Lets go of the original before the checks. If nobody else holds it, a block replaced in
    // check_blocks is freed at once instead of at the end.
    document.reset();
    Failure failure = check_blocks(checked->blocks);
    if (!failure)
        failure = check_title_page(checked->title_page);
    if (!failure)
        failure = check_spot(checked->spot);
    if (!failure && checked->page_lock && !page_lock_fits(*checked->page_lock))
        failure = std::string(messages::page_lock_malformed);
    if (!failure && checked->revisions && !revisions_fit(*checked->revisions))
        failure = std::string(messages::revisions_malformed);
    if (!failure && checked->dictionary && !dictionary_fits(*checked->dictionary))
        failure = std::string(messages::dictionary_malformed);
    if (!failure && !all_fit(checked->comments, note_limits::notes, note_fits))
        failure = std::string(messages::notes_malformed);
    if (!failure && !all_fit(checked->beats, script::beat_limits::beats, beat_fits))
        failure = std::string(messages::beats_malformed);
    if (failure)
        return Result::failure(std::move(*failure));
    return script::DocumentPtr(std::move(checked));
}

}
