/*
 * Pins down how read_document_text turns JSON text into a clean document or a one-sentence
 * refusal. Small builders wrap fragments of JSON in an otherwise valid document, outcome() reduces
 * the result to one string, and the tests compare that string with a full expected text or search
 * it for a refusal's wording. The tests go from single faults to the order of checks, limits at
 * their boundaries, dropped and reordered keys, style runs, and a clean value that must come back
 * unchanged. The fragments are joined as raw text with no escaping, so callers must pass valid
 * JSON pieces.
 */
#include <quillane/project/document_reader.h>
#include <quillane/script/document_json.h>

#include <gtest/gtest.h>

#include <string>

namespace quillane::project {
namespace {

// A valid document around the given blocks, with more top-level members spliced in.
std::string document(std::string const& blocks = R"([{"id":"b1","type":"action","text":"Hi"}])",
    std::string const& more = "")
{
    // The extra members land right after the blocks array, so a non-empty `more` has to bring its
    // own leading comma.
    return R"({"id":"doc_1","format":"feature","blocks":)" + blocks + more + "}";
}

// Takes top-level members without the leading comma, which is added here. The single block b1 with
// the text "Hi" is what page locks, notes and beats in the tests refer to.
std::string with(std::string const& more)
{
    return document(R"([{"id":"b1","type":"action","text":"Hi"}])", "," + more);
}

// Takes the members of one block without braces. Nothing is filled in, so a missing id, type or
// text in the fragment is missing in the document too.
std::string block(std::string const& fields)
{
    return document("[{" + fields + "}]");
}

// The written clean document, or the reader's sentence.
std::string outcome(std::string const& json_text)
{
    // Both results share one string type without confusion: a written document starts with a
    // brace, a refusal is a plain sentence.
    auto read = read_document_text(json_text);
    if (!read)
        return read.error();
    return script::document_json_text(*read.value());
}

// Counts pieces, not bytes: a four-byte emoji repeated 32 times gives 128 bytes. The limit tests
// depend on that difference.
std::string repeated(std::string const& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Adds the quotes and nothing else, so text holding a quote or backslash would break the JSON.
std::string quoted(std::string const& text)
{
    return "\"" + text + "\"";
}

// One row of a table: the input, and the whole string outcome() must give for it, be it clean JSON
// or a refusal.
struct Case {
    std::string json;
    std::string expected;
};

// The comparison covers the full text, so key order and the form of numbers count as much as the
// values.
void expect_outcomes(std::vector<Case> const& cases)
{
    for (auto const& row : cases) {
        // Some inputs are thousands of characters long; the first 200 are enough to tell which row
        // failed.
        SCOPED_TRACE(row.json.substr(0, 200));
        // A non-fatal check, so one wrong row doesn't hide the rows after it.
        EXPECT_EQ(outcome(row.json), row.expected);
    }
}

// A row spoils one thing in a document that is otherwise valid as far as that check, so the
// sentence can be tied to its cause. Blocks are numbered from 1 in the sentences. Wrong JSON types
// are refused as firmly as bad values: a depth of "2" fails like a depth of 7, and a dual flag of
// "true" in quotes is no flag. Styles that aren't an array are refused here, while a bad run
// inside an array is merely dropped, as the style test shows.
TEST(DocumentReaderTest, every_refusal_names_its_check)
{
    // One past the longest id accepted; the limits test below shows 128 going through.
    std::string const long_id = repeated("i", 129);
    expect_outcomes({
        { "[]", "Not a Quillane document" },
        { "\"doc\"", "Not a Quillane document" },
        { "not json", "Not a Quillane document" },
        { R"({"format":"feature","blocks":[]})", "Document id is missing" },
        { R"({"id":7,"format":"feature","blocks":[]})", "Document id is missing" },
        { R"({"id":")" + long_id + R"(","format":"feature","blocks":[]})", "Document id is missing" },
        { R"({"id":"d","format":"sitcom","blocks":[]})", "Unknown script format" },
        { R"({"id":"d","blocks":[]})", "Unknown script format" },
        { R"({"id":"d","format":"feature"})", "Blocks are missing or too many" },
        { R"({"id":"d","format":"feature","blocks":{}})", "Blocks are missing or too many" },
        { document("[1]"), "Block 1 is not an object" },
        { document(R"([{"id":"b1","type":"action","text":""},null])"), "Block 2 is not an object" },
        { block(R"("type":"action","text":"")"), "Block 1 has no id" },
        { block(R"("id":"","type":"action","text":"")"), "Block 1 has no id" },
        { block(R"("id":")" + long_id + R"(","type":"action","text":"")"), "Block 1 has no id" },
        { block(R"("id":"b1","type":"dialog","text":"")"), "Block 1 has an unknown type" },
        { block(R"("id":"b1","text":"")"), "Block 1 has an unknown type" },
        { block(R"("id":"b1","type":"action")"), "Block 1 text is missing or too long" },
        { block(R"("id":"b1","type":"action","text":null)"), "Block 1 text is missing or too long" },
        { block(R"("id":"b1","type":"character","text":"A","extension":")" + repeated("x", 65) + "\""),
            "Block 1 has a bad cue or scene number" },
        { block(R"("id":"b1","type":"character","text":"A","extension":5)"), "Block 1 has a bad cue or scene number" },
        { block(R"("id":"b1","type":"scene_heading","text":"A","sceneNumber":"12345678901234567")"),
            "Block 1 has a bad cue or scene number" },
        { block(R"("id":"b1","type":"character","text":"A","dual":"true")"), "Block 1 has a bad dual flag" },
        { block(R"("id":"b1","type":"scene_heading","text":"A","omitted":1)"), "Block 1 has a bad omitted flag" },
        { block(R"("id":"b1","type":"section","text":"A","depth":0)"), "Block 1 has a bad depth" },
        { block(R"("id":"b1","type":"section","text":"A","depth":7)"), "Block 1 has a bad depth" },
        { block(R"("id":"b1","type":"section","text":"A","depth":2.5)"), "Block 1 has a bad depth" },
        { block(R"("id":"b1","type":"section","text":"A","depth":"2")"), "Block 1 has a bad depth" },
        { block(R"("id":"b1","type":"action","text":"A","revision":"purple")"), "Block 1 has an unknown revision color" },
        { block(R"("id":"b1","type":"av_row","text":"","audio":7)"), "Block 1 audio is too long" },
        { block(R"("id":"b1","type":"av_row","text":"","seconds":-1)"), "Block 1 has a bad duration" },
        { block(R"("id":"b1","type":"av_row","text":"","seconds":3600.5)"), "Block 1 has a bad duration" },
        { block(R"("id":"b1","type":"av_row","text":"","seconds":"5")"), "Block 1 has a bad duration" },
        { block(R"("id":"b1","type":"action","text":"","styles":{})"), "Block 1 has bad text styles" },
        { document(R"([{"id":"b1","type":"action","text":""},{"id":"b1","type":"action","text":""}])"),
            "Two blocks share an id" },
        { with(R"("titlePage":[])"), "Title page is malformed" },
        { with(R"("titlePage":{"title":5})"), "Title page title is malformed" },
        { with(R"("titlePage":{"draftDate":")" + repeated("d", 2001) + "\"}"), "Title page draftDate is malformed" },
        { with(R"("titlePage":{"contact":["a"]})"), "Title page contact is malformed" },
        { with(R"("titlePage":{"authors":"Ann"})"), "Authors are malformed" },
        { with(R"("titlePage":{"authors":["Ann",3]})"), "Authors are malformed" },
        { with(R"("titlePage":{"authors":[")" + repeated("a", 201) + "\"]}"), "Authors are malformed" },
        { with(R"("titlePage":{"extra":{"Copyright":1}})"), "Title page extras are malformed" },
        { with(R"("titlePage":{"extra":["Copyright"]})"), "Title page extras are malformed" },
        { with(R"("spot":{})"), "Spot info is malformed" },
        { with(R"("spot":{"length":0})"), "Spot info is malformed" },
        { with(R"("spot":{"length":3601})"), "Spot info is malformed" },
        { with(R"("spot":{"length":30,"adCode":5})"), "Spot adCode is malformed" },
        { with(R"("spot":{"length":30,"client":")" + repeated("c", 201) + "\"}"), "Spot client is malformed" },
        { with(R"("pageLock":{"pages":[]})"), "Page lock is malformed" },
        { with(R"("pageLock":{"lockedAt":"2026-01-05","pages":[{"label":"1","firstBlockId":"b1","continued":"yes"}]})"),
            "Page lock is malformed" },
        { with(R"("pageLock":{"lockedAt":"2026-01-05","pages":[{"label":"12345678901234567","firstBlockId":"b1"}]})"),
            "Page lock is malformed" },
        { with(R"("revisions":[{"color":"mauve","date":"2026-01-05"}])"), "Revision history is malformed" },
        { with(R"("revisions":[{"color":"blue"}])"), "Revision history is malformed" },
        { with(R"("dictionary":["  "])"), "Dictionary is malformed" },
        { with(R"("dictionary":["\u00a0"])"), "Dictionary is malformed" },
        { with(R"("dictionary":[")" + repeated("w", 65) + "\"]"), "Dictionary is malformed" },
        { with(R"("comments":{})"), "Notes are malformed" },
        { with(R"("beats":[{"id":"beat_1","text":"","x":0,"y":20001}])"), "Beat board is malformed" },
        { with(R"("beats":[{"id":"beat_1","text":"","x":0,"y":0,"color":"red"}])"), "Beat board is malformed" },
        { with(R"("beats":[{"id":"beat_1","x":0,"y":0}])"), "Beat board is malformed" },
    });
}

// Starts from a note that is accepted and overrides or adds one field at a time, so a refusal can
// come only from that field. One bad note refuses the whole document; it isn't dropped as a bad
// style run is.
TEST(DocumentReaderTest, a_note_is_refused_for_any_bad_field)
{
    // Kept without braces so that further members can be appended. Its end of 2 matters below: the
    // bad start of 3 is a fine number by itself and fails for lying past that end.
    std::string const good_note
        = R"("id":"n_1","blockId":"b1","start":0,"end":2,"quote":"Hi","author":"Sam","at":"2026-01-05T09:30:00.000Z","text":"Why?")";
    auto notes = [](std::string const& note) { return with(R"("comments":[{)" + note + "}]"); };
    // Shows the base note passes before anything is spoiled. The search works because "Notes" with
    // a capital occurs in the refusal, while the written document calls the member "comments".
    EXPECT_EQ(outcome(notes(good_note)).find("Notes"), std::string::npos);
    // A complete reply, added at the end of the test to show that replies as such are welcome. The
    // two bad ones in the list fail for an empty text and a missing date.
    std::string const reply = R"({"id":"r_1","author":"Ann","at":"2026-01-06","text":"Because."})";
    char const* bad_fields[] = {
        R"("at":"yesterday")",
        R"("at":"2026-01-05T09:30:00.000000000000000000000000000Z")",
        R"("text":"")",
        R"("start":3)",
        R"("end":100001)",
        R"("start":-1)",
        R"("start":0.5)",
        R"("quote":null)",
        R"("author":")" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" R"(")",
        R"("replies":[{"id":"r_1","author":"Ann","at":"2026-01-06","text":""}])",
        R"("replies":[{"id":"r_1","author":"Ann","text":"Because."}])",
        R"("resolved":{"by":"Ann"})",
        R"("resolved":true)",
    };
    for (auto const* field : bad_fields) {
        SCOPED_TRACE(field);
        // A later key replaces the good one, as the web's JSON reads a repeated key.
        EXPECT_EQ(outcome(notes(good_note + "," + field)), "Notes are malformed");
    }
    // The reply's date has no time of day and is still accepted, so a plain date is enough.
    EXPECT_EQ(outcome(notes(good_note + R"(,"replies":[)" + reply + "]")).find("Notes"), std::string::npos);
}

// Callers see one sentence per document, so which fault is named depends on the order of the
// checks. Each input here has at least two faults. Moving a check in the reader, even with its
// rule unchanged, alters these answers.
TEST(DocumentReaderTest, the_first_failing_check_wins_when_two_faults_meet)
{
    // The rows that set several top-level members to 5 peel the order off one step at a time: with
    // the title page gone the spot is named, then the page lock, revisions, dictionary and notes.
    // The members are written in reverse, so the order in the JSON can't be what decides.
    expect_outcomes({
        // The id is checked before the format.
        { R"({"id":1,"format":"sitcom","blocks":[]})", "Document id is missing" },
        // Every block is checked before ids are compared.
        { document(R"([{"id":"b1","type":"action","text":""},{"id":"b1","type":"action","text":""},{"id":"b3","type":"x","text":""}])"),
            "Block 3 has an unknown type" },
        // Within a block, in the order of its fields.
        { block(R"("type":"dialog","text":"")"), "Block 1 has no id" },
        { block(R"("id":"b1","type":"character","dual":"yes","depth":9)"), "Block 1 text is missing or too long" },
        { block(R"("id":"b1","type":"character","text":"A","dual":"yes","depth":9,"styles":5)"), "Block 1 has a bad dual flag" },
        { block(R"("id":"b1","type":"av_row","text":"","seconds":-1,"styles":5)"), "Block 1 has a bad duration" },
        // Blocks before the title page, the title page before everything after it.
        { document("[7]", R"(,"titlePage":5)"), "Block 1 is not an object" },
        { with(R"("beats":5,"comments":5,"dictionary":5,"revisions":5,"pageLock":5,"spot":5,"titlePage":5)"),
            "Title page is malformed" },
        { with(R"("beats":5,"comments":5,"dictionary":5,"revisions":5,"pageLock":5,"spot":5)"), "Spot info is malformed" },
        { with(R"("beats":5,"comments":5,"dictionary":5,"revisions":5,"pageLock":5)"), "Page lock is malformed" },
        { with(R"("beats":5,"comments":5,"dictionary":5,"revisions":5)"), "Revision history is malformed" },
        { with(R"("beats":5,"comments":5,"dictionary":5)"), "Dictionary is malformed" },
        { with(R"("beats":5,"comments":5)"), "Notes are malformed" },
        // The title page's fields before its authors and extras.
        { with(R"("titlePage":{"extra":5,"authors":5,"contact":5,"title":5})"), "Title page title is malformed" },
        { with(R"("titlePage":{"extra":5,"authors":5})"), "Authors are malformed" },
        { with(R"("spot":{"length":30,"version":5,"client":5})"), "Spot client is malformed" },
    });
}

// Sizes are measured in UTF-16 code units, though the strings here are UTF-8. A character outside
// the basic plane counts as two, and an accented Latin letter as one whatever its bytes. Counting
// bytes would refuse valid text, and counting characters would let through text twice the
// permitted length.
TEST(DocumentReaderTest, limits_count_utf16_code_units_at_the_boundary)
{
    std::string const emoji = "\xF0\x9F\x98\x80"; // two code units
    // The text goes between the quotes as it is, which is fine for the plain letters and emoji
    // used here.
    auto text_block = [](std::string const& text) { return block(R"("id":"b1","type":"action","text":")" + text + "\""); };
    EXPECT_EQ(outcome(text_block(repeated("a", 100'000))).find("Block"), std::string::npos);
    EXPECT_EQ(outcome(text_block(repeated("a", 100'001))), "Block 1 text is missing or too long");
    // 50,000 emoji are 200,000 bytes but exactly 100,000 code units, so they just fit; the single
    // letter added in the next check tips them over.
    EXPECT_EQ(outcome(text_block(repeated(emoji, 50'000))).find("Block"), std::string::npos);
    EXPECT_EQ(outcome(text_block(repeated(emoji, 50'000) + "a")), "Block 1 text is missing or too long");
    // A 100,000-character text of emoji is 200,000 code units.
    EXPECT_EQ(outcome(text_block(repeated(emoji, 100'000))), "Block 1 text is missing or too long");
    // Fewer bytes than the limit is never too long, whatever the bytes.
    EXPECT_EQ(outcome(block(R"("id":"b1","type":"character","text":"A","extension":")" + repeated(emoji, 32) + "\""))
                  .find("Block"),
        std::string::npos);
    // 32 emoji fill the extension's 64 code units, and the extra letter makes 65.
    EXPECT_EQ(outcome(block(R"("id":"b1","type":"character","text":"A","extension":")" + repeated(emoji, 32) + "a\"")),
        "Block 1 has a bad cue or scene number");
    // "é" is two bytes but one code unit.
    EXPECT_EQ(outcome(R"({"id":")" + repeated("\xC3\xA9", 128) + R"(","format":"feature","blocks":[]})").find("Document"),
        std::string::npos);
}

// Each list is tried at its largest accepted length and, for those built by a helper here, at one
// more. Limits are inclusive: 50,000 blocks pass and 50,001 don't.
TEST(DocumentReaderTest, list_limits_hold_at_the_boundary)
{
    // The ids run b0, b1, b2 and so on, because repeated ids would have the document refused for
    // sharing an id before the count was shown to be acceptable.
    auto blocks = [](std::size_t count) {
        std::string list = "[";
        for (std::size_t i = 0; i < count; ++i)
            list += (i ? "," : "") + std::string(R"({"id":"b)") + std::to_string(i) + R"(","type":"action","text":""})";
        return document(list + "]");
    };
    EXPECT_EQ(outcome(blocks(50'000)).find("Blocks"), std::string::npos);
    // This is the same sentence a missing blocks member gets; the reader doesn't tell the two
    // apart.
    EXPECT_EQ(outcome(blocks(50'001)), "Blocks are missing or too many");

    // The runs are identical on purpose: they are valid, and they merge into one, which keeps the
    // expected text short.
    auto styled = [](std::size_t count) {
        std::string runs = "[";
        for (std::size_t i = 0; i < count; ++i)
            runs += (i ? "," : "") + std::string(R"({"start":0,"end":1,"bold":true})");
        return block(R"("id":"b1","type":"action","text":"Hi","styles":)" + runs + "]");
    };
    // 2,000 copies of the run from 0 to 1 come out as a single run, so the list is merged after it
    // is accepted.
    EXPECT_EQ(outcome(styled(2'000)),
        R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[{"id":"b1","type":"action","text":"Hi","styles":[{"start":0,"end":1,"bold":true}]}]})");
    // The limit applies to the list as given. These runs would also merge into one, yet one too
    // many refuses the block.
    EXPECT_EQ(outcome(styled(2'001)), "Block 1 has bad text styles");

    // The same name is repeated, which also shows that authors needn't be distinct.
    auto authors = [](std::size_t count) {
        std::string list = "[";
        for (std::size_t i = 0; i < count; ++i)
            list += (i ? "," : "") + std::string(R"("A")");
        return with(R"("titlePage":{"authors":)" + list + "]}");
    };
    EXPECT_EQ(outcome(authors(20)).find("Authors"), std::string::npos);
    EXPECT_EQ(outcome(authors(21)), "Authors are malformed");

    // Keys differ, k0, k1 and on, because a repeated key replaces the earlier one and the object
    // would then hold fewer entries than the count asked for.
    auto extras = [](std::size_t count) {
        std::string map = "{";
        for (std::size_t i = 0; i < count; ++i)
            map += (i ? "," : "") + quoted("k" + std::to_string(i)) + R"(:"v")";
        return with(R"("titlePage":{"extra":)" + map + "}}");
    };
    // Searching for "extras" with its final s tells the refusal from success, since the written
    // document has the member "extra".
    EXPECT_EQ(outcome(extras(50)).find("extras"), std::string::npos);
    EXPECT_EQ(outcome(extras(51)), "Title page extras are malformed");

    // Identical entries are fine in the revision history, so one colour and date serve for the
    // whole list.
    auto revisions = [](std::size_t count) {
        std::string list = "[";
        for (std::size_t i = 0; i < count; ++i)
            list += (i ? "," : "") + std::string(R"({"color":"pink","date":"2026-01-05"})");
        return with(R"("revisions":)" + list + "]");
    };
    EXPECT_EQ(outcome(revisions(64)).find("Revision"), std::string::npos);
    EXPECT_EQ(outcome(revisions(65)), "Revision history is malformed");

    // The upper ends of the number ranges are inclusive as well. 3600 seconds passes where 3600.5
    // was refused above, and a spot length of 3600 and a beat at 20000 pass where 3601 and 20001
    // didn't.
    EXPECT_EQ(outcome(block(R"("id":"b1","type":"av_row","text":"","seconds":3600)")).find("Block"), std::string::npos);
    EXPECT_EQ(outcome(with(R"("spot":{"length":3600})")).find("Spot"), std::string::npos);
    EXPECT_EQ(outcome(with(R"("beats":[{"id":"beat_1","text":"","x":20000,"y":0}])")).find("Beat"), std::string::npos);
}

// The output is rebuilt in a fixed order whatever order the input had, and a missing title page is
// written as an empty object. Blocks, notes and beats lose keys the reader doesn't know, while the
// title page, spot and page lock keep theirs, so a new field in one of the first three is lost
// until the reader learns it.
TEST(DocumentReaderTest, unknown_keys_are_dropped_and_known_ones_rebuilt_in_order)
{
    // In the first row "cursor" and "zoom" vanish and the members come out as id, format,
    // titlePage, blocks. The last row also shows that an empty document id is accepted, unlike an
    // empty block id.
    expect_outcomes({
        { R"({"cursor":3,"blocks":[{"zoom":1,"text":"Hi","type":"action","id":"b1"}],"format":"short","id":"d"})",
            R"({"id":"d","format":"short","titlePage":{},"blocks":[{"id":"b1","type":"action","text":"Hi"}]})" },
        // Fields a type doesn't use travel along; a false flag stays false; 2.0 is the whole number 2.
        { block(R"("id":"b1","type":"action","text":"A","seconds":3,"depth":2.0,"dual":false,"audio":"x","omitted":true)"),
            R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[{"id":"b1","type":"action","text":"A","dual":false,"depth":2,"omitted":true,"audio":"x","seconds":3}]})" },
        // Notes keep only their fields, and empty replies go.
        { with(R"("comments":[{"pin":1,"text":"Why?","at":"2026-01-05","author":"Sam","quote":"Hi","end":2,"start":0,"blockId":"b1","id":"n_1","replies":[],"resolved":{"at":"Mon, 05 Jan 2026 10:00:00 GMT","by":"Ann","x":1}}])"),
            R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[{"id":"b1","type":"action","text":"Hi"}],"comments":[{"id":"n_1","blockId":"b1","start":0,"end":2,"quote":"Hi","author":"Sam","at":"2026-01-05","text":"Why?","resolved":{"by":"Ann","at":"Mon, 05 Jan 2026 10:00:00 GMT"}}]})" },
        { with(R"("beats":[{"w":9,"sceneId":"b1","y":2,"x":1.5,"text":"T","id":"beat_1"}])"),
            R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[{"id":"b1","type":"action","text":"Hi"}],"beats":[{"id":"beat_1","text":"T","x":1.5,"y":2,"sceneId":"b1"}]})" },
        // The title page, spot and page lock pass through with every key they came with.
        { with(R"("titlePage":{"logo":{"w":[1]},"extra":{"b":"2","a":"1"},"title":"T"},"spot":{"length":30,"isci":"X"},"pageLock":{"lockedAt":"2026-01-05","pages":[{"label":"1","firstBlockId":"b1","colour":"x"}],"by":"Ann"})"),
            R"({"id":"doc_1","format":"feature","titlePage":{"title":"T","extra":{"b":"2","a":"1"},"logo":{"w":[1]}},"blocks":[{"id":"b1","type":"action","text":"Hi"}],"spot":{"length":30,"isci":"X"},"pageLock":{"lockedAt":"2026-01-05","pages":[{"label":"1","firstBlockId":"b1","colour":"x"}],"by":"Ann"}})" },
        // The block's format is not checked against the document's.
        { R"({"id":"","format":"novel","blocks":[{"id":"b1","type":"av_row","text":""}]})",
            R"({"id":"","format":"novel","titlePage":{},"blocks":[{"id":"b1","type":"av_row","text":""}]})" },
    });
}

// Runs go through in stages: unusable ones are dropped, positions are clamped to the text, and
// what is left is sorted, split and joined so that the result has no overlaps. In the clamping
// case the emoji counts two units and "ab" two more, so an end of 99 becomes 4.
TEST(DocumentReaderTest, style_runs_are_filtered_then_normalised)
{
    // The runs must be a complete JSON array, brackets included, as they become the value of
    // "styles" directly.
    auto styles = [](std::string const& text, std::string const& runs) {
        return outcome(block(R"("id":"b1","type":"action","text":")" + text + R"(","styles":)" + runs));
    };
    // An empty string for the runs stands for a block written with no "styles" member at all,
    // which is what remains when every run has been dropped.
    auto written = [](std::string const& text, std::string const& runs) {
        return R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[{"id":"b1","type":"action","text":")" + text
            + "\"" + (runs.empty() ? "" : R"(,"styles":)" + runs) + "}]}";
    };
    // Dropped silently: not an object, a text position, an empty or reversed range, a flag that isn't true.
    EXPECT_EQ(styles("abcdefghij",
                  R"([7,{"start":"1","end":2,"italic":true},{"start":3,"end":3,"bold":true},{"start":4,"end":2,"bold":true},)"
                  R"({"start":1,"end":2,"italic":"true"},{"start":-1,"end":2,"bold":true},{"start":0.5,"end":2,"bold":true}])"),
        written("abcdefghij", ""));
    // Touching runs with the same flags join; overlapping ones split where the flags change.
    EXPECT_EQ(styles("abcdefghij", R"([{"start":5,"end":8,"bold":true},{"start":0,"end":5,"bold":true}])"),
        written("abcdefghij", R"([{"start":0,"end":8,"bold":true}])"));
    // The edges 0, 2, 4 and 6 cut the text into three pieces: bold alone, both flags, then italic
    // alone. The underline given as false leaves no trace in the output.
    EXPECT_EQ(styles("abcdefghij", R"([{"start":2,"end":6,"italic":true},{"start":0,"end":4,"bold":true,"underline":false}])"),
        written("abcdefghij",
            R"([{"start":0,"end":2,"bold":true},{"start":2,"end":4,"bold":true,"italic":true},{"start":4,"end":6,"italic":true}])"));
    // Runs are clamped to the text, counted in code units; one wholly past the end disappears.
    EXPECT_EQ(styles("\xF0\x9F\x98\x80" "ab", R"([{"start":1,"end":99,"underline":true},{"start":20,"end":30,"bold":true}])"),
        written("\xF0\x9F\x98\x80" "ab", R"([{"start":1,"end":4,"underline":true}])"));
    // 1e300 is a whole number far beyond any integer type, and converting it to one directly is
    // undefined in C++. It has to be brought down to the text's length, here 3, while still a
    // floating-point value.
    EXPECT_EQ(styles("abc", R"([{"start":0,"end":1e300,"bold":true}])"), written("abc", R"([{"start":0,"end":3,"bold":true}])"));
}

// Reading and writing must settle: a document the program has already written can't change by
// being opened and saved again.
TEST(DocumentReaderTest, a_value_that_is_already_clean_reads_back_the_same)
{
    // The members stand in the order the writer uses, since the comparison is on text. Details
    // that a careless clean-up would lose are included: trailing blanks in "OPEN ON: " and "VO: ",
    // and empty comments and beats, which stay as empty lists although a note's empty replies are
    // removed.
    std::string const clean
        = R"({"id":"doc_1","format":"commercial","titlePage":{"title":"Untitled spot"},)"
          R"("blocks":[{"id":"b1","type":"av_row","text":"OPEN ON: ","revision":"green-2","audio":"VO: ","seconds":5,"styles":[{"start":0,"end":4,"bold":true}]}],)"
          R"("spot":{"length":30,"client":"Acme"},"revisions":[{"color":"blue","date":"2026-01-05"}],"dictionary":["acme"],)"
          R"("comments":[],"beats":[]})";
    EXPECT_EQ(outcome(clean), clean);
}

}
}
