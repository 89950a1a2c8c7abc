/*
 * Drives the post-production and previs operations through the door, the one entry point that
 * takes an operation name and JSON text and answers in JSON. The production and post operations
 * work on a record that the door keeps between calls, so their order within a test matters. The
 * previs operations instead take the record as an argument and return the changed one, which the
 * caller must pass on to the next call.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class PostOpsTest : public ::testing::Test {
protected:
    // Must be declared before door, which is built from it: members are constructed in the order
    // they are declared.
    testing::FixedEnvironment environment;
    Door door { environment };

    // Replies hold either "ok" or "error". Reading ["ok"] from an error reply gives null instead
    // of throwing, so a failed call shows up in the comparison that follows. The default argument
    // is an empty object, which is sent as {}.
    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }
};

TEST_F(PostOpsTest, lists_change_the_open_record_and_files_come_named)
{
    Json note = { { "id", "en_1" }, { "timecode", "01:00:10:23" }, { "text", "Trim | the pause" }, { "by", "Director" } };
    ASSERT_TRUE(call("production.update", { { "collection", "editNotes" }, { "record", note } }).contains("ok"));
    // Only the title is passed; the note comes from the record changed by the update before.
    Json markers = call("report.markers", { { "title", "Roof: Night" } })["ok"];
    EXPECT_EQ(markers["name"], "Roof  Night - markers.edl");
    EXPECT_NE(markers["text"].get<std::string>().find("|M:Director: Trim the pause |D:1"), std::string::npos);

    Json added = call("post.addAdrCue", { { "fields", { { "character", "johnny" } } } })["ok"];
    EXPECT_EQ(added["production"]["adr"][0]["number"], "JOH 101");
    // The next number is 102 because the cue just added is already in the open record.
    EXPECT_EQ(call("post.nextAdrNumber", { { "character", "Johnny" } })["ok"], "JOH 102");
    ASSERT_TRUE(call("post.addAdrCue", { { "fields", { { "character", "JOHNNY" }, { "number", "JOH 999999999999" } } } }).contains("ok"));
    // The refusal arrives as an error reply with a text fit to show, not as an exception. The cue
    // added by hand before it has used the last number that fits.
    EXPECT_EQ(call("post.addAdrCue", { { "fields", { { "character", "JOHNNY" } } } }).dump(),
        R"({"error":"The next JOH cue number is longer than 16 characters: number this cue by hand."})");
    EXPECT_EQ(call("report.adr")["ok"]["text"].get<std::string>().substr(0, 4), "Cue,");

    Json usual = call("post.addUsualDeliverables")["ok"];
    EXPECT_EQ(usual["production"]["deliverables"].size(), 12u);
    EXPECT_EQ(call("post.order", { { "list", "editNotes" } })["ok"], Json::array({ "en_1" }));

    // Files in binary form come back in two parts: JSON with the file name, and the raw bytes
    // beside it.
    BytesReply pdf = door.call_bytes("report.creditsPdf", R"({"title":"Roof"})", {});
    EXPECT_EQ(Json::parse(pdf.json)["ok"]["fileName"], "Roof - Credits.pdf");
    EXPECT_TRUE(std::string(pdf.bytes.begin(), pdf.bytes.end()).starts_with("%PDF-"));
}

// Times are stored without being checked as timecodes, so a half-typed or mistyped value is not
// lost. Operations that need a real time cope with it instead.
TEST_F(PostOpsTest, a_music_cue_keeps_in_and_out_as_typed_so_a_new_one_starts_empty)
{
    auto put = [&](Json cue) { return call("production.update", { { "collection", "musicCues" }, { "record", cue } }); };
    ASSERT_TRUE(put({ { "id", "mc_new" }, { "number", "1M1" }, { "title", "" }, { "use", "BI" }, { "timeIn", "" }, { "timeOut", "" } })
                    .contains("ok"));
    ASSERT_TRUE(put({ { "id", "mc_ok" }, { "number", "1M2" }, { "title", "Theme" }, { "use", "MT" }, { "timeIn", "01:02:00:00" },
                        { "timeOut", "01:03:30:12" } })
                    .contains("ok"));
    // Updating by id changes just the named fields. The value has a letter O where a zero belongs.
    Json typo = call("production.update",
        { { "collection", "musicCues" }, { "id", "mc_ok" }, { "fields", { { "timeOut", "01:03:3O:12" } } } })["ok"];
    EXPECT_EQ(typo["production"]["musicCues"][1]["timeOut"], "01:03:3O:12");
    // mc_new was stored first but has no start time, so it is ordered after the cue that has one.
    EXPECT_EQ(call("post.order", { { "list", "musicCues" } })["ok"], Json::array({ "mc_ok", "mc_new" }));
    EXPECT_EQ(call("post.cueLength", { { "in", "01:02:00:00" }, { "out", "01:03:3O:12" } })["ok"], "");
    // Free text still has a bound: this 20-character value is refused, where the 11-character typo
    // was kept.
    EXPECT_TRUE(put({ { "id", "mc_long" }, { "number", "1M3" }, { "title", "" }, { "use", "BI" }, { "timeIn", "01:00:00:00:00:00:00" },
                      { "timeOut", "" } })
                    .contains("error"));
}

TEST_F(PostOpsTest, previs_ops_answer_a_new_record)
{
    Json empty = { { "media", Json::array() }, { "frames", Json::array() } };
    // One byte over the limit: 512 × 1024 × 1024 = 536870912.
    EXPECT_EQ(call("previs.addMedia", { { "previs", empty }, { "name", "big.mov" }, { "size", 536'870'913 } }).dump(),
        R"({"error":"big.mov is larger than 512 MB."})");
    Json media = call("previs.addMedia", { { "previs", empty }, { "name", "a.png" }, { "mime", "image/png" }, { "size", 10 },
                                             { "category", "storyboard" }, { "sceneId", "s1" } })["ok"];
    std::string id = media["entry"]["id"];
    Json board = media["previs"];
    // Each round passes on the board from the round before; starting from the same board twice
    // would leave one frame.
    for (int i = 0; i < 2; ++i)
        board = call("previs.addFrame", { { "previs", board }, { "sceneId", "s1" }, { "fields", { { "assetId", id } } } })["ok"]["previs"];
    Json time = call("previs.runningTime", { { "previs", board }, { "sceneId", "s1" } })["ok"];
    // Neither frame states a length, so each counts 2 seconds.
    EXPECT_EQ(time, Json({ { "seconds", 4.0 }, { "text", ":04" } }));
    board = call("previs.removeMedia", { { "previs", board }, { "id", id } })["ok"];
    // Removing the media keeps the frames and only clears their link to it, so no frame points to
    // a missing file.
    EXPECT_FALSE(board["frames"][0].contains("assetId"));
    EXPECT_FALSE(board["frames"][1].contains("assetId"));
    EXPECT_TRUE(call("previs.moveFrame", { { "previs", "nope" }, { "id", "f" }, { "position", 1 } }).contains("error"));
    // Bytes come as Latin-1 text: 0x89 is the character U+0089.
    Json entry = media["entry"];
    EXPECT_EQ(call("previs.previewKind", { { "entry", entry }, { "firstBytes", "\u0089PNG\r\n\u001a\n" } }).dump(), R"({"ok":"image"})");
    // The entry says image/png, but the first bytes decide: content that does not match is offered
    // as a download and not shown.
    EXPECT_EQ(call("previs.previewKind", { { "entry", entry }, { "firstBytes", "<svg>" } }).dump(), R"({"ok":"download"})");
    // A null in the changes removes the field. This starts from the earlier record, which still
    // holds the media, since removing it produced a separate one.
    Json filed = call("previs.updateMedia", { { "previs", media["previs"] }, { "id", id }, { "changes", { { "category", "lookbook" }, { "sceneId", nullptr } } } })["ok"];
    EXPECT_EQ(filed["media"][0]["category"], "lookbook");
    EXPECT_FALSE(filed["media"][0].contains("sceneId"));
}

}
}
