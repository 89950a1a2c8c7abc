/*
 * Turns a script into its breakdown and prints it as text or JSON, or instead lists suggestions,
 * reviews rewrites, or writes a project with the suggestions accepted. The arguments are settled
 * first, then the script is opened, paginated and divided into scenes, and one of the four modes
 * runs and returns. The plain listing is read back from the same JSON that --json prints, so the
 * two forms can't drift apart. The command returns 2 when it is called wrongly, 1 when reading or
 * writing fails, and 0 otherwise.
 */
#include "command.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/breakdown.h>
#include <quillane/production/messages.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

using production::OrderedJson;

int usage()
{
    std::fprintf(stderr, "Usage: quillane breakdown IN [--json] [--suggest] [--accept-all OUT.quillane] [--review]\n");
    return 2;
}

// One line of JSON (indent -1) with non-ASCII text kept as UTF-8. The replace handler puts U+FFFD
// in place of invalid UTF-8; nlohmann's default handler would throw instead and end the command.
std::string dump(OrderedJson const& value)
{
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string status_of(OrderedJson const& production, std::string_view scene_id)
{
    for (auto const& breakdown : production["sceneBreakdowns"]) {
        if (breakdown["sceneId"] == scene_id && breakdown.contains("status"))
            return breakdown["status"].get<std::string>();
    }
    return "todo";
}

// Per scene: its tags by category, its flags and its status.
OrderedJson sheets(OrderedJson const& production, production::SceneList const& scenes)
{
    // Made an array from the start so that a script without scenes prints as [] and not null.
    OrderedJson out = OrderedJson::array();
    // Counts by index because scene_label_number needs the whole list and the scene's place in it,
    // not the scene alone.
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto const& scene = scenes[i];
        OrderedJson groups = OrderedJson::array();
        for (auto const& group : production::tags_of_scene(production, scene.id)) {
            OrderedJson names = OrderedJson::array();
            for (auto const& tag : group["tags"])
                names.push_back(tag["name"]);
            // Each inner pair begins with a string, so nlohmann builds an object from the braces,
            // not an array of arrays.
            groups.push_back({ { "category", group["category"] }, { "label", group["label"] }, { "names", names } });
        }
        out.push_back({ { "sceneId", scene.id }, { "number", production::scene_label_number(scenes, i) },
            { "heading", scene.heading }, { "tags", groups }, { "flags", production::scene_flags(production, scene.id) },
            { "status", status_of(production, scene.id) } });
    }
    return out;
}

// blockId and range are left out when a suggestion has none, so a reader of the JSON must test for
// the key and not for null.
OrderedJson suggestions_json(std::vector<production::Suggestion> const& suggestions)
{
    OrderedJson out = OrderedJson::array();
    for (auto const& one : suggestions) {
        OrderedJson item = { { "sceneId", one.scene_id }, { "category", one.category }, { "name", one.name } };
        if (one.block_id)
            item["blockId"] = *one.block_id;
        if (one.range)
            item["range"] = { { "start", one.range->start }, { "end", one.range->end } };
        // Added after the optional keys so that it comes last: ordered JSON keeps its keys in the
        // order they were inserted.
        item["reason"] = one.reason;
        out.push_back(std::move(item));
    }
    return out;
}

}

// The breakdown of a script: each scene's tags, flags and status; or the suggestions the core
// finds, all of them accepted into a new project, or the review of rewrites.
int run_breakdown(std::span<char const* const> args)
{
    std::vector<std::string_view> files;
    bool json = false, suggest = false, review = false;
    std::optional<std::string_view> accept_into;
    // Options may stand before or after IN. An --accept-all with no word after it fails the size
    // test, reaches the "--" case and ends in the usage text.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--json")
            json = true;
        else if (arg == "--suggest")
            suggest = true;
        else if (arg == "--review")
            review = true;
        else if (arg == "--accept-all" && i + 1 < args.size())
            accept_into = args[++i];
        else if (arg.starts_with("--"))
            return usage();
        else
            files.push_back(arg);
    }
    // The flags add up as 0 or 1, so the sum is the number of modes asked for: --suggest with
    // --review gives 2 and is refused. --json isn't a mode and isn't counted; --suggest prints
    // JSON with or without it.
    if (files.size() != 1 || (suggest + review + accept_into.has_value()) > 1)
        return usage();
    if (!reads_script_file(files[0])) {
        std::fprintf(stderr, "quillane breakdown reads .quillane, .json, .fountain, .spmd, .fdx or .pdf.\n");
        return 2;
    }
    // Tested before the script is opened, so a wrong output name fails before any layout work is
    // done.
    if (accept_into && !accept_into->ends_with(".quillane")) {
        std::fprintf(stderr, "quillane breakdown --accept-all writes a .quillane project.\n");
        return 2;
    }
    auto opened = read_script_file(files[0]);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return 1;
    }
    // A reference into opened, which must therefore live until the command returns. The scene list
    // is built from the page layout, so pagination comes first.
    auto& project = *opened.project;
    auto scenes = production::scene_list(*project.document, layout::paginate(project.document));
    production::ScriptView script { *project.document, scenes };

    if (suggest) {
        OrderedJson flags = OrderedJson::array();
        for (auto const& one : production::suggest_flags(script, project.production))
            flags.push_back({ { "sceneId", one.scene_id }, { "flag", one.flag }, { "words", one.words } });
        OrderedJson out = { { "suggestions", suggestions_json(production::suggest_tags(script, project.production)) },
            { "flags", flags } };
        std::printf("%s\n", dump(out).c_str());
        return 0;
    }
    if (review) {
        auto found = production::review_rewrites(*project.document, project.production);
        // The JSON carries the three lists themselves; the plain form gives only their sizes.
        if (json) {
            OrderedJson out = { { "changedScenes", found.changed_scenes }, { "lostTags", found.lost_tags },
                { "orphanTags", found.orphan_tags } };
            std::printf("%s\n", dump(out).c_str());
        } else {
            std::printf("%zu rewritten since checked, %zu tagged words no longer in the script, %zu tags for scenes that were cut\n",
                found.changed_scenes.size(), found.lost_tags.size(), found.orphan_tags.size());
        }
        return 0;
    }
    if (accept_into) {
        NativeEnvironment environment;
        auto accepted = production::accept_suggestions(
            project.production, production::suggest_tags(script, project.production), environment);
        // Moves out the production member alone, so the counts added and left_out can still be
        // read below.
        project.production = std::move(accepted.production);
        // A value here is the failure's message. The count is printed only once the write has
        // succeeded, so it never reports tags that were not saved.
        if (auto failure = write_script_file(*accept_into, project)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            return 1;
        }
        std::printf("Added %zu %s.\n", accepted.added, accepted.added == 1 ? "tag" : "tags");
        if (accepted.left_out)
            std::printf("%s\n", production::messages::tags_left_out(accepted.left_out).c_str());
        return 0;
    }
    OrderedJson out = sheets(project.production, scenes);
    if (json) {
        std::printf("%s\n", dump(out).c_str());
        return 0;
    }
    for (auto const& sheet : out) {
        std::printf("%s. %s  [%s]\n", sheet["number"].get<std::string>().c_str(), sheet["heading"].get<std::string>().c_str(),
            sheet["status"].get<std::string>().c_str());
        for (auto const& group : sheet["tags"]) {
            std::string names;
            // The separator depends on whether anything has been added yet: "rope" then "lamp"
            // gives "rope, lamp", with no comma at either end.
            for (auto const& name : group["names"])
                names += (names.empty() ? "" : ", ") + name.get<std::string>();
            std::printf("  %s: %s\n", group["label"].get<std::string>().c_str(), names.c_str());
        }
        if (!sheet["flags"].empty()) {
            std::string flags;
            for (auto const& flag : sheet["flags"])
                flags += (flags.empty() ? "" : ", ") + flag.get<std::string>();
            std::printf("  Flags: %s\n", flags.c_str());
        }
    }
    return 0;
}

}
