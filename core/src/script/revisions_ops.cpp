#include <quillane/op_table.h>
#include <quillane/script/document_json.h>
#include <quillane/script/omit_scene.h>
#include <quillane/script/page_locking.h>
#include <quillane/script/revision_colour.h>
#include <quillane/script/revision_history.h>
#include <quillane/script/revision_marks.h>
#include <quillane/script/revision_messages.h>
#include <quillane/script/revisions_menu.h>
#include <quillane/script/scene_numbers.h>
#include <quillane/workspace/workspace.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace quillane {

namespace {

using script::DocumentOutcome;
using script::DocumentPtr;

struct UtcTime {
    int year;
    unsigned month;
    unsigned day;
    std::int64_t millisecond_of_day;
};

// The proleptic Gregorian calendar of a day count since 1970-01-01 (Howard Hinnant's civil_from_days).
UtcTime utc_time(std::int64_t milliseconds)
{
    constexpr std::int64_t day_ms = 86'400'000;
    std::int64_t days = milliseconds / day_ms;
    std::int64_t rest = milliseconds % day_ms;
    if (rest < 0) {
        rest += day_ms;
        --days;
    }
    days += 719'468;
    std::int64_t const era = (days >= 0 ? days : days - 146'096) / 146'097;
    auto const doe = static_cast<unsigned>(days - era * 146'097);
    unsigned const yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    unsigned const doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned const mp = (5 * doy + 2) / 153;
    unsigned const day = doy - (153 * mp + 2) / 5 + 1;
    unsigned const month = mp < 10 ? mp + 3 : mp - 9;
    auto const year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
    return { year, month, day, rest };
}

std::string utc_date(std::int64_t milliseconds)
{
    UtcTime t = utc_time(milliseconds);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", t.year, t.month, t.day);
    return text;
}

// As the web writes a moment: "2026-01-01T00:00:00.000Z".
std::string utc_iso_time(std::int64_t milliseconds)
{
    UtcTime t = utc_time(milliseconds);
    auto ms = static_cast<long long>(t.millisecond_of_day);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", t.year, t.month, t.day,
        ms / 3'600'000, ms / 60'000 % 60, ms / 1'000 % 60, ms % 1'000);
    return text;
}

// The workspace takes the new document; an operation that changed nothing answers so, and the
// document's version stays.
Reply adopt(Workspace& workspace, DocumentPtr const& before, DocumentPtr const& after)
{
    if (after == before)
        return Reply::ok({ { "unchanged", true } });
    workspace.set_document(after);
    return Reply::ok({ { "version", workspace.document_version() }, { "document", Json(script::document_to_json(*after)) } });
}

Reply adopt(Workspace& workspace, DocumentPtr const& before, DocumentOutcome const& outcome)
{
    if (!outcome.ok())
        return Reply::error(outcome.error);
    return adopt(workspace, before, outcome.document);
}

script::PageOpenings page_openings(Args const& args)
{
    script::PageOpenings openings;
    for (Json const& page : args.array("pages")) {
        if (page.is_null())
            openings.first_block_ids.emplace_back();
        else if (page.is_string())
            openings.first_block_ids.emplace_back(page.get<std::string>());
        else
            throw ArgumentError(script::revision_messages::bad_page_openings);
    }
    for (auto const& [id, index] : args.object("blockPage").items()) {
        if (!index.is_number_unsigned())
            throw ArgumentError(script::revision_messages::bad_page_openings);
        openings.block_page.emplace(id, index.get<std::size_t>());
    }
    return openings;
}

Json menu_json(script::RevisionsMenu const& menu)
{
    auto optional = [](std::optional<std::string> const& text) { return text ? Json(*text) : Json(nullptr); };
    return {
        { "sceneNumbersShown", menu.scene_numbers_shown },
        { "renumberEnabled", menu.renumber_enabled },
        { "omitSceneId", optional(menu.omit_scene_id) },
        { "pagesLocked", menu.pages_locked },
        { "lockItem", menu.lock_item },
        { "lockItemShown", menu.lock_item_shown },
        { "startRevisionItem", menu.start_revision_item },
        { "nextColour", menu.next_colour },
        { "startRevisionEnabled", menu.start_revision_enabled },
        { "clearMarksEnabled", menu.clear_marks_enabled },
        { "button", menu.button },
        { "openColour", optional(menu.open_colour) },
        { "swatch", optional(menu.swatch) },
        { "lockStatus", menu.lock_status },
        { "revisionStatus", menu.revision_status },
        { "revisionHeader", optional(menu.revision_header) },
    };
}

}

void add_revisions_ops(OpTable& ops)
{
    ops.add("revisions.colours", [](Workspace&, Args const&) {
        Json colours = Json::array();
        for (script::RevisionColour const& colour : script::revision_colours())
            colours.push_back({ { "id", colour.id }, { "name", colour.name }, { "colour", colour.hex } });
        return Reply::ok(std::move(colours));
    });

    ops.add("revisions.menu", [](Workspace& workspace, Args const& args) {
        auto caret = args.optional_text("caretBlockId");
        auto menu = script::revisions_menu(*workspace.document(),
            caret ? std::optional<std::string_view>(*caret) : std::nullopt);
        return Reply::ok(menu_json(menu));
    });

    ops.add("revisions.header", [](Workspace& workspace, Args const& args) {
        if (args.has("color"))
            return Reply::ok(script::revision_header({ args.text("color"), args.text("date") }));
        auto open = script::open_revision(*workspace.document());
        return Reply::ok(open ? Json(script::revision_header(*open)) : Json(nullptr));
    });

    ops.add("revisions.start", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        std::string date = args.optional_text("date").value_or(utc_date(workspace.environment().now_milliseconds()));
        return adopt(workspace, before, script::start_revision(before, date));
    });

    ops.add("revisions.clearMarks", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::clear_revision_marks(before));
    });

    ops.add("scenes.number", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::number_scenes(before));
    });

    ops.add("scenes.renumber", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::renumber_scenes(before));
    });

    ops.add("scenes.omit", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::omit_scene(before, args.text("headingId")));
    });

    // FIXME: until pagination lives in the core, the caller hands in the openings of the document
    // paginated without its lock; then these ops paginate the workspace's document themselves.
    ops.add("pages.lock", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        auto openings = page_openings(args);
        std::string now = utc_iso_time(workspace.environment().now_milliseconds());
        return adopt(workspace, before, script::lock_pages(before, openings, now));
    });

    ops.add("pages.lockWithSceneNumbers", [](Workspace& workspace, Args const& args) {
        DocumentPtr before = workspace.document();
        auto openings = page_openings(args);
        std::string now = utc_iso_time(workspace.environment().now_milliseconds());
        return adopt(workspace, before, script::lock_pages_and_scene_numbers(before, openings, now));
    });

    ops.add("pages.unlock", [](Workspace& workspace, Args const&) {
        DocumentPtr before = workspace.document();
        return adopt(workspace, before, script::unlock_pages(before));
    });
}

}
