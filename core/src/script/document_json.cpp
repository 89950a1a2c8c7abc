/*
 * Writes a document as JSON in two ways that must agree: document_to_json builds a JSON value, and
 * document_json_text goes to text and writes the blocks by hand. Both take the title page and the
 * members after the blocks from the same helpers, so blocks and the outer keys are where the two
 * could part. Absent optional values leave their key out, and keys kept from the source are added
 * after the known ones. The ordered JSON type keeps keys in the order they are set.
 */
#include <quillane/script/document_json.h>

#include <algorithm>
#include <cmath>

namespace quillane::script {

namespace {

void put_optional(OrderedJson& out, char const* key, std::optional<std::string> const& value)
{
    // An unset value leaves no key at all, while an empty string is still written.
    if (value)
        out[key] = *value;
}

// Keys a value kept from its source that this program doesn't model; a kept key never overrides a
// known field.
void put_other(OrderedJson& out, OrderedJson const& other)
{
    if (!other.is_object())
        return;
    for (auto const& [key, value] : other.items()) {
        if (!out.contains(key))
            out[key] = value;
    }
}

}

// Turns whole numbers into integers so that 30.0 is written as 30, while 12.5 stays a double. The
// finite test also keeps NaN and infinities away from the integer cast.
OrderedJson number_json(double value)
{
    // This is 2^53 - 1. Beyond it a double can no longer hold every whole number, so larger values
    // are left as doubles.
    constexpr double largest_exact = 9'007'199'254'740'991.0;
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) <= largest_exact)
        return static_cast<std::int64_t>(value);
    return value;
}

OrderedJson style_runs_to_json(StyleRuns const& runs)
{
    OrderedJson out = OrderedJson::array();
    for (StyleRun const& run : runs) {
        OrderedJson entry = OrderedJson::object();
        entry["start"] = run.start;
        entry["end"] = run.end;
        // The three flags are written only when true, so a missing one stands for false.
        if (run.bold)
            entry["bold"] = true;
        if (run.italic)
            entry["italic"] = true;
        if (run.underline)
            entry["underline"] = true;
        out.push_back(std::move(entry));
    }
    return out;
}

// append_block writes the same members by hand, so a new member, another order or another
// condition here must be repeated there.
OrderedJson block_to_json(Block const& block)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = block.id;
    out["type"] = block_type_id(block.type);
    out["text"] = block.text;
    put_optional(out, "extension", block.extension);
    // Tests whether a value is present, not whether it is true: false is written, and only an
    // unset value is left out.
    if (block.dual)
        out["dual"] = *block.dual;
    put_optional(out, "sceneNumber", block.scene_number);
    if (block.depth)
        out["depth"] = *block.depth;
    put_optional(out, "revision", block.revision);
    if (block.omitted)
        out["omitted"] = *block.omitted;
    put_optional(out, "audio", block.audio);
    if (block.seconds)
        out["seconds"] = number_json(*block.seconds);
    if (!block.styles.empty())
        out["styles"] = style_runs_to_json(block.styles);
    return out;
}

OrderedJson title_page_to_json(TitlePage const& page)
{
    OrderedJson out = OrderedJson::object();
    put_optional(out, "title", page.title);
    put_optional(out, "credit", page.credit);
    if (page.authors)
        out["authors"] = *page.authors;
    put_optional(out, "source", page.source);
    put_optional(out, "draftDate", page.draft_date);
    put_optional(out, "contact", page.contact);
    // A present but empty extra is written as an empty object, so it stays distinct from an absent
    // one.
    if (page.extra) {
        OrderedJson extra = OrderedJson::object();
        for (auto const& [key, value] : *page.extra)
            extra[key] = value;
        out["extra"] = std::move(extra);
    }
    // Comes last because it fills in only the keys not yet present; called earlier, it could put a
    // kept key ahead of the known ones and change the order.
    put_other(out, page.other);
    return out;
}

OrderedJson spot_to_json(SpotInfo const& spot)
{
    OrderedJson out = OrderedJson::object();
    out["length"] = number_json(spot.length);
    put_optional(out, "client", spot.client);
    put_optional(out, "product", spot.product);
    put_optional(out, "adCode", spot.ad_code);
    put_optional(out, "version", spot.version);
    put_other(out, spot.other);
    return out;
}

OrderedJson page_lock_to_json(PageLock const& lock)
{
    OrderedJson out = OrderedJson::object();
    out["lockedAt"] = lock.locked_at;
    OrderedJson pages = OrderedJson::array();
    for (LockedPage const& page : lock.pages) {
        OrderedJson entry = OrderedJson::object();
        entry["label"] = page.label;
        entry["firstBlockId"] = page.first_block_id;
        if (page.continued)
            entry["continued"] = *page.continued;
        // Pages keep unknown keys of their own, apart from those of the lock that holds them.
        put_other(entry, page.other);
        pages.push_back(std::move(entry));
    }
    out["pages"] = std::move(pages);
    put_other(out, lock.other);
    return out;
}

OrderedJson revisions_to_json(std::vector<RevisionEntry> const& revisions)
{
    OrderedJson out = OrderedJson::array();
    // The braces hold key and value pairs, which the JSON library reads as an object, so each
    // entry becomes { "color": ..., "date": ... }.
    for (RevisionEntry const& entry : revisions)
        out.push_back(OrderedJson { { "color", entry.color }, { "date", entry.date } });
    return out;
}

// Serves the saved document and also the notes.list operation, so a member added here shows up in
// both.
OrderedJson note_to_json(Note const& note)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = note.id;
    out["blockId"] = note.block_id;
    out["start"] = note.start;
    out["end"] = note.end;
    out["quote"] = note.quote;
    out["author"] = note.author;
    out["at"] = note.at;
    out["text"] = note.text;
    // A note without replies gets no replies key, rather than an empty list.
    if (!note.replies.empty()) {
        OrderedJson replies = OrderedJson::array();
        for (NoteReply const& reply : note.replies) {
            OrderedJson entry = OrderedJson::object();
            entry["id"] = reply.id;
            entry["author"] = reply.author;
            entry["at"] = reply.at;
            entry["text"] = reply.text;
            replies.push_back(std::move(entry));
        }
        out["replies"] = std::move(replies);
    }
    if (note.resolved) {
        OrderedJson resolved = OrderedJson::object();
        resolved["by"] = note.resolved->by;
        resolved["at"] = note.resolved->at;
        out["resolved"] = std::move(resolved);
    }
    return out;
}

OrderedJson beat_to_json(Beat const& beat)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = beat.id;
    out["text"] = beat.text;
    // Positions are stored as doubles but rounded when a beat is edited, so they normally come out
    // as plain integers.
    out["x"] = number_json(beat.x);
    out["y"] = number_json(beat.y);
    put_optional(out, "color", beat.color);
    put_optional(out, "sceneId", beat.scene_id);
    return out;
}

namespace {

// The members that follow the blocks, in their order.
OrderedJson members_after_blocks(Document const& document)
{
    // Used by both writers, which keeps these members the same in each. A list that is present but
    // empty is still written, as [].
    OrderedJson out = OrderedJson::object();
    if (document.spot)
        out["spot"] = spot_to_json(*document.spot);
    if (document.page_lock)
        out["pageLock"] = page_lock_to_json(*document.page_lock);
    if (document.revisions)
        out["revisions"] = revisions_to_json(*document.revisions);
    if (document.dictionary)
        out["dictionary"] = *document.dictionary;
    if (document.comments) {
        OrderedJson notes = OrderedJson::array();
        for (Note const& note : *document.comments)
            notes.push_back(note_to_json(note));
        out["comments"] = std::move(notes);
    }
    if (document.beats) {
        OrderedJson beats = OrderedJson::array();
        for (Beat const& beat : *document.beats)
            beats.push_back(beat_to_json(beat));
        out["beats"] = std::move(beats);
    }
    return out;
}

void append_json(std::string& out, OrderedJson const& value)
{
    // No indent and no ASCII escaping; broken UTF-8 is replaced, so the dump doesn't throw on it.
    out += value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// A text JSON takes as it is (printable ASCII, no quote or backslash) is copied; any other goes
// through the JSON library, so that escapes and broken UTF-8 come out as everywhere else.
void append_string(std::string& out, std::string_view text)
{
    // An empty text passes this test too and comes out as two quotes.
    bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
    });
    if (!plain)
        return append_json(out, OrderedJson(std::string(text)));
    out += '"';
    out += text;
    out += '"';
}

void append_member(std::string& out, std::string_view key, std::optional<std::string> const& value)
{
    if (!value)
        return;
    // The comma comes first, so at least one member must already be in the object; append_block
    // meets this by starting with id. The key is copied without escaping and must be plain text.
    out += ",\"";
    out += key;
    out += "\":";
    append_string(out, *value);
}

// `block_to_json`'s members in its order, written straight to text: the blocks are most of a
// document, and building each as a JSON value first made writing a feature's JSON cost more than
// reading its Fountain.
void append_block(std::string& out, Block const& block)
{
    // The fixed members id, type and text open the object, so each optional part after them can
    // begin with a comma.
    out += "{\"id\":";
    append_string(out, block.id);
    out += ",\"type\":";
    append_string(out, block_type_id(block.type));
    out += ",\"text\":";
    append_string(out, block.text);
    append_member(out, "extension", block.extension);
    if (block.dual)
        out += *block.dual ? ",\"dual\":true" : ",\"dual\":false";
    append_member(out, "sceneNumber", block.scene_number);
    if (block.depth)
        out += ",\"depth\":" + std::to_string(*block.depth);
    append_member(out, "revision", block.revision);
    if (block.omitted)
        out += *block.omitted ? ",\"omitted\":true" : ",\"omitted\":false";
    append_member(out, "audio", block.audio);
    if (block.seconds) {
        // Goes through number_json as block_to_json does, so 30.0 is written as 30 here as well.
        out += ",\"seconds\":";
        append_json(out, number_json(*block.seconds));
    }
    if (!block.styles.empty()) {
        out += ",\"styles\":[";
        for (std::size_t i = 0; i < block.styles.size(); ++i) {
            StyleRun const& run = block.styles[i];
            // Separators go before each run but the first, which leaves no trailing comma.
            out += i == 0 ? "{\"start\":" : ",{\"start\":";
            out += std::to_string(run.start);
            out += ",\"end\":";
            out += std::to_string(run.end);
            if (run.bold)
                out += ",\"bold\":true";
            if (run.italic)
                out += ",\"italic\":true";
            if (run.underline)
                out += ",\"underline\":true";
            out += '}';
        }
        out += ']';
    }
    out += '}';
}

}

OrderedJson document_to_json(Document const& document)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = document.id;
    out["format"] = format_id_text(document.format);
    out["titlePage"] = title_page_to_json(document.title_page);
    OrderedJson blocks = OrderedJson::array();
    for (BlockPtr const& block : document.blocks)
        blocks.push_back(block_to_json(*block));
    out["blocks"] = std::move(blocks);
    OrderedJson after = members_after_blocks(document);
    // Moves the values out of a named object, because items() refers to the object it walks and
    // that must outlive the loop.
    for (auto& [key, value] : after.items())
        out[key] = std::move(value);
    return out;
}

// What `document_to_json(document).dump()` gives, byte for byte.
std::string document_json_text(Document const& document)
{
    std::string out;
    // A rough size to save regrowth, not a limit: 1000 blocks reserve 97,024 bytes.
    out.reserve(document.blocks.size() * 96 + 1024);
    out += "{\"id\":";
    append_string(out, document.id);
    out += ",\"format\":";
    append_string(out, format_id_text(document.format));
    out += ",\"titlePage\":";
    append_json(out, title_page_to_json(document.title_page));
    out += ",\"blocks\":[";
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        if (i > 0)
            out += ',';
        append_block(out, *document.blocks[i]);
    }
    out += ']';
    // Dumped with the same settings as append_json, so broken UTF-8 is treated alike in every
    // section.
    std::string after = members_after_blocks(document).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    // The dump has braces of its own, and "{}" is 2 characters, so anything longer has members to
    // add.
    if (after.size() > 2) {
        out += ',';
        // Copies what lies between the braces into the object already open: {"beats":[]} is 12
        // characters, and the 10 from index 1 are taken.
        out.append(after, 1, after.size() - 2);
    }
    out += '}';
    return out;
}

}
