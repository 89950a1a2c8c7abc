#include "support/fixed_environment.h"

#include <quillane/layout/running_time.h>
#include <quillane/previs/board.h>

#include <gtest/gtest.h>

namespace quillane::previs {
namespace {

OrderedJson frame(std::string id, std::string scene, int order)
{
    return { { "id", id }, { "sceneId", scene }, { "order", order }, { "caption", "" } };
}

std::string orders(Previs const& previs, std::string_view scene)
{
    std::string out;
    for (auto const& one : frames_of(previs, scene))
        out += one["id"].get<std::string>() + "=" + std::to_string(one["order"].get<int>()) + " ";
    return out;
}

TEST(PrevisBoardTest, media_kinds_names_and_the_size_limit)
{
    struct Case {
        char const* mime;
        char const* name;
        char const* kind;
    };
    for (auto const& c : std::initializer_list<Case> { { "image/png", "a.png", "image" }, { "video/mp4", "a", "video" }, { "audio/wav", "a", "audio" },
             { "application/pdf", "a", "pdf" }, { "text/html", "lookbook.PDF", "pdf" }, { "", "rig.GLB", "model" }, { "model/obj", "a", "model" },
             { "text/plain", "notes.txt", "other" } })
        EXPECT_EQ(media_kind(c.mime, c.name), c.kind) << c.name;
    EXPECT_EQ(clean_file_name("C:\\boards\\sc 1/pan\x01" "el.png"), "panel.png");
    EXPECT_EQ(clean_file_name("dir/"), "file");
    EXPECT_EQ(clean_file_name(std::string(300, 'a')).size(), 200u);
    EXPECT_FALSE(upload_refusal({ "big.mov", "video/quicktime", largest_upload }));
    EXPECT_EQ(upload_refusal({ "big.mov", "video/quicktime", largest_upload + 1 }), "big.mov is larger than 512 MB.");
}

TEST(PrevisBoardTest, a_media_entry_shared_by_two_panels_leaves_both_without_an_image)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto added = add_media({}, { "a.png", "image/png", 10 }, { .category = "storyboard", .scene_id = "s1" }, ids);
    std::string id = added.entry["id"].get<std::string>();
    EXPECT_TRUE(id.starts_with("m_"));
    EXPECT_EQ(added.entry["uri"], "local:" + id);
    EXPECT_EQ(added.entry["kind"], "image");
    EXPECT_EQ(added.entry["createdAt"], "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(add_media({}, { "a", "", 1 }, { .category = "bogus" }, ids).entry["category"], "previs");

    auto one = add_frame(added.previs, "s1", { { "assetId", id } }, ids);
    auto two = add_frame(one.previs, "s1", { { "assetId", id }, { "shotSize", "WS" } }, ids);
    auto removed = remove_media(two.previs, id);
    EXPECT_TRUE(removed.media.empty());
    for (auto const& panel : removed.frames)
        EXPECT_FALSE(panel.contains("assetId"));
    EXPECT_EQ(removed.frames[1]["shotSize"], "WS");
    EXPECT_EQ(remove_media(removed, "m_nope"), removed);
}

TEST(PrevisBoardTest, refiling_an_entry_keeps_what_was_uploaded)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto added = add_media({}, { "look.pdf", "application/pdf", 10 }, { .scene_id = "s1", .notes = "old" }, ids);
    std::string id = added.entry["id"].get<std::string>();
    auto filed = update_media(added.previs, id,
        { { "category", "lookbook" }, { "sceneId", nullptr }, { "notes", "" }, { "shotId", "sh1" }, { "name", "x.html" }, { "kind", "image" } });
    auto const& entry = filed.media[0];
    EXPECT_EQ(entry["category"], "lookbook");
    EXPECT_FALSE(entry.contains("sceneId"));
    EXPECT_FALSE(entry.contains("notes"));
    EXPECT_EQ(entry["shotId"], "sh1");
    EXPECT_EQ(entry["name"], "look.pdf");
    EXPECT_EQ(entry["kind"], "pdf");
    EXPECT_EQ(update_media(filed, id, { { "category", "bogus" } }).media[0]["category"], "lookbook");
    EXPECT_EQ(update_media(filed, "m_nope", { { "notes", "x" } }), filed);
}

TEST(PrevisBoardTest, moving_removing_and_running_time)
{
    Previs board;
    board.frames = { frame("f_c", "s1", 2), frame("f_a", "s1", 0), frame("f_x", "s2", 0), frame("f_b", "s1", 1) };
    EXPECT_EQ(orders(board, "s1"), "f_a=0 f_b=1 f_c=2 ");
    auto moved = move_frame(board, "f_a", 5);
    EXPECT_EQ(orders(moved, "s1"), "f_b=0 f_c=1 f_a=2 ");
    EXPECT_EQ(orders(move_frame(moved, "f_a", -3), "s1"), "f_a=0 f_b=1 f_c=2 ");
    EXPECT_EQ(orders(moved, "s2"), "f_x=0 ");
    auto removed = remove_frame(moved, "f_b");
    EXPECT_EQ(orders(removed, "s1"), "f_c=0 f_a=1 ");
    EXPECT_EQ(remove_frame(removed, "f_nope"), removed);

    auto timed = update_frame(board, "f_a", { { "seconds", 3 }, { "id", "f_z" } });
    timed = update_frame(timed, "f_c", { { "seconds", 1.5 } });
    EXPECT_EQ(timed.frames[1]["id"], "f_a");
    EXPECT_DOUBLE_EQ(running_time(timed, "s1"), 6.5);
    EXPECT_EQ(layout::time_text(running_time(timed, "s1")), ":07");
    EXPECT_DOUBLE_EQ(running_time(timed, std::nullopt), 8.5);
    EXPECT_FALSE(update_frame(timed, "f_a", { { "seconds", nullptr } }).frames[1].contains("seconds"));
}

TEST(PrevisBoardTest, previews_never_show_a_file_as_a_page)
{
    OrderedJson pdf { { "kind", "pdf" }, { "mime", "text/html" }, { "name", "lookbook.pdf" } };
    EXPECT_EQ(preview_kind(pdf, "<html><script>"), "download");
    EXPECT_EQ(preview_kind(pdf, "%PDF-1.7"), "pdf");
    EXPECT_EQ(preview_kind(pdf, std::nullopt), "missing");
    EXPECT_EQ(preview_kind({ { "kind", "other" }, { "mime", "text/html" } }, "<html>"), "download");
    EXPECT_EQ(preview_kind({ { "kind", "video" } }, ""), "video");
    using namespace std::string_view_literals;
    struct Case {
        std::string_view bytes;
        char const* shown;
    };
    for (auto [bytes, shown] : { Case { "\x89PNG\r\n\x1A\n\0\0"sv, "image" }, Case { "\xFF\xD8\xFF\xE0"sv, "image" },
             Case { "GIF89a"sv, "image" }, Case { "RIFF\x10\0\0\0WEBPVP8 "sv, "image" }, Case { "RIFF\x10\0\0\0WAVE"sv, "download" },
             Case { "<svg onload=alert(1)>"sv, "download" }, Case { ""sv, "download" } })
        EXPECT_EQ(preview_kind({ { "kind", "image" }, { "mime", "image/svg+xml" } }, bytes), shown) << bytes;
}

}
}
