#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

#include <regex>

namespace quillane {
namespace {

class AddedRecordsTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    // Scenes numbered 12, 13 and one whose number leaves no room for a shot letter.
    std::vector<std::string> open_script()
    {
        std::string fountain = "EXT. ROOF - NIGHT #12#\n\nMaya waits.\n\nINT. HALL - DAY #13#\n\nHe runs.\n\n"
                               "INT. CELLAR - NIGHT #1234567890ABCDEF#\n\nDark.\n";
        Json document = call("fountain.read", { { "text", fountain } })["ok"];
        Json project = { { "app", "quillane" }, { "version", 1 }, { "document", document } };
        EXPECT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "Roof.quillane" } }).contains("ok"));
        std::vector<std::string> ids;
        Json const scenes = call("production.scenes")["ok"];
        for (auto const& scene : scenes)
            ids.push_back(scene["id"]);
        return ids;
    }

    Json production() { return call("production.get")["ok"]["production"]; }
};

TEST_F(AddedRecordsTest, a_new_shot_takes_the_next_number_and_an_id_of_its_own)
{
    auto scenes = open_script();
    ASSERT_EQ(scenes.size(), 3u);
    Json first = call("shots.add", { { "sceneId", scenes[0] } })["ok"];
    Json second = call("shots.add", { { "sceneId", scenes[0] } })["ok"];
    ASSERT_TRUE(first.is_object() && second.is_object()) << first << second;
    std::string id = first["id"];
    EXPECT_TRUE(std::regex_match(id, std::regex("shot_[0-9a-f]{16}"))) << id;
    EXPECT_NE(second["id"], first["id"]);
    EXPECT_EQ(second["production"]["shots"],
        Json::array({ { { "id", id }, { "sceneId", scenes[0] }, { "number", "12A" }, { "size", "WS" }, { "description", "" } },
            { { "id", second["id"] }, { "sceneId", scenes[0] }, { "number", "12B" }, { "size", "WS" }, { "description", "" } } }));

    // Each add is its own step.
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(production()["shots"].size(), 1u);

    struct Refusal {
        std::string scene;
        char const* sentence;
    };
    for (auto const& [scene, sentence] : std::vector<Refusal> {
             { "sc_gone", "That scene is no longer in the script." },
             { scenes[2], "The next shot number would be longer than 16 characters; shorten the scene number first." },
         }) {
        std::int64_t version = call("production.get")["ok"]["productionVersion"];
        EXPECT_EQ(call("shots.add", { { "sceneId", scene } }), Json({ { "error", sentence } })) << scene;
        EXPECT_EQ(call("production.get")["ok"]["productionVersion"], version);
    }
}

TEST_F(AddedRecordsTest, post_records_get_the_id_shape_of_their_list)
{
    struct Case {
        char const* collection;
        Json fields;
        char const* id;
    };
    std::vector<Case> const cases {
        { "editNotes", { { "timecode", "01:00:00:00" }, { "text", "" } }, "en_[0-9a-f]{16}" },
        { "vfxShots", { { "code", "VFX 001" }, { "description", "" }, { "status", "not_started" } }, "vfx_[0-9a-f]{16}" },
        { "musicCues", { { "number", "1M1" }, { "title", "" }, { "use", "BI" }, { "timeIn", "" }, { "timeOut", "" } }, "mc_[0-9a-f]{16}" },
        { "deliverables", { { "name", "" }, { "status", "to_do" } }, "dl_[0-9a-f]{16}" },
        { "credits", { { "heading", "Special thanks" }, { "entries", Json::array({ { { "role", "" }, { "names", Json::array() } } }) } },
            "cs_[0-9a-z]+" },
        { "festivals", { { "festival", "" }, { "status", "planned" } }, "fs_[0-9a-z]+" },
    };
    for (auto const& [collection, fields, shape] : cases) {
        // An id among the fields is not the caller's to choose.
        Json given = fields;
        given["id"] = "x_chosen";
        Json added = call("post.add", { { "collection", collection }, { "fields", given } });
        ASSERT_TRUE(added.contains("ok")) << collection << added;
        std::string id = added["ok"]["id"];
        EXPECT_TRUE(std::regex_match(id, std::regex(shape))) << id;
        Json stored = added["ok"]["production"][collection].back();
        EXPECT_EQ(stored["id"], id);
        stored.erase("id");
        EXPECT_EQ(stored, fields) << collection;
    }
    Json again = call("post.add", { { "collection", "festivals" }, { "fields", { { "festival", "" }, { "status", "planned" } } } });
    EXPECT_NE(again["ok"]["id"], production()["festivals"][0]["id"]);
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(production()["festivals"].size(), 1u);

    struct Refusal {
        Json args;
        char const* sentence;
    };
    char const* unknown = "There is no such list in the production record.";
    char const* misfit = "That change doesn't fit the production record, so nothing was changed.";
    for (auto const& [args, sentence] : std::vector<Refusal> {
             { { { "collection", "adr" }, { "fields", { { "character", "MAYA" } } } }, unknown },
             { { { "collection", "contacts" }, { "fields", { { "name", "Ada" }, { "role", "Cast" } } } }, unknown },
             { { { "collection", "vfxShots" }, { "fields", { { "code", "V1" }, { "description", "" }, { "status", "lost" } } } }, misfit },
             { { { "collection", "deliverables" }, { "fields", { { "status", "to_do" } } } }, misfit },
             { { { "collection", "editNotes" }, { "fields", "a note" } }, misfit },
         }) {
        std::int64_t version = call("production.get")["ok"]["productionVersion"];
        EXPECT_EQ(call("post.add", args), Json({ { "error", sentence } })) << args;
        EXPECT_EQ(call("production.get")["ok"]["productionVersion"], version);
    }
}

}
}
