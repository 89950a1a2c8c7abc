/*
 * Builds the records that accompany a sample script: a production with cast tags, contacts,
 * locations, a dated schedule and a first call sheet, and a budget drafted from the same scenes.
 * The scene list taken from the paginated script feeds these steps. Order matters, because the
 * call sheet is drafted from a production that already holds the schedule, and the budget from the
 * production as read_production returns it. A separate helper finds the Monday after a given day.
 */
#include <quillane/budget/budget.h>
#include <quillane/production/call_sheet.h>
#include <quillane/layout/pagination.h>
#include <quillane/production/scene_list.h>
#include <quillane/production/schedule.h>
#include <quillane/production/welcome_project.h>
#include <quillane/script/ids.h>
#include <quillane/text/calendar_date.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <unordered_set>

namespace quillane::production {

namespace {

// "CANAL TOWPATH" becomes "Canal Towpath": lower case, each word's first letter capitalised.
std::string place_title(std::string_view script_name)
{
    std::string lower = text::to_lower(script_name);
    std::string out;
    bool word_start = true;
    for (std::size_t at = 0; at < lower.size();) {
        std::size_t length = 1;
        // Gathers the UTF-8 continuation bytes (10xxxxxx) so that a character is upper-cased
        // whole; "é" is two bytes and would break if split.
        while (at + length < lower.size() && (static_cast<unsigned char>(lower[at + length]) & 0xC0) == 0x80)
            ++length;
        std::string_view character(lower.data() + at, length);
        std::u16string units = text::to_utf16(character);
        // Only white space starts a new word, so "O'NEIL-SMITH" becomes "O'neil-smith".
        bool blank = units.size() == 1 && text::is_white_space(units[0]);
        out += !blank && word_start ? text::to_upper(character) : std::string(character);
        word_start = blank;
        at += length;
    }
    return out;
}

}

WelcomeRecords welcome_project(script::Document const& sample, std::string_view start, Environment& environment)
{
    auto document = std::make_shared<script::Document const>(sample);
    SceneList scenes = scene_list(*document, layout::paginate(document));
    script::IdMaker ids(environment);

    std::vector<std::string> cast;
    std::vector<std::string> places;
    // The sets drop repeats while the vectors keep the order of first appearance, which decides
    // the actor numbers below.
    std::unordered_set<std::string> seen_cast, seen_places;
    for (auto const& scene : scenes) {
        for (auto const& name : scene.speaking)
            if (seen_cast.insert(name).second)
                cast.push_back(name);
        if (scene.location && !scene.location->empty() && seen_places.insert(*scene.location).second)
            places.push_back(*scene.location);
    }

    OrderedJson production = empty_production();
    for (auto const& scene : scenes)
        for (auto const& name : scene.speaking)
            production["tags"].push_back({ { "id", "tag_" + scene.id + "_" + name }, { "sceneId", scene.id }, { "category", "cast" },
                { "name", text::to_upper(name) } });
    for (std::size_t n = 0; n < cast.size(); ++n)
        production["contacts"].push_back(
            { { "id", ids.make("ct") }, { "name", "Actor " + std::to_string(n + 1) }, { "role", "Cast" }, { "character", cast[n] } });
    production["contacts"].push_back(
        { { "id", ids.make("ct") }, { "name", "Director" }, { "role", "Director" }, { "department", "Direction" } });
    production["contacts"].push_back({ { "id", ids.make("ct") }, { "name", "First AD" }, { "role", "1st Assistant Director" },
        { "department", "Direction" } });
    for (auto const& place : places)
        production["locations"].push_back({ { "id", ids.make("loc") }, { "name", place_title(place) },
            { "scriptNames", OrderedJson::array({ place }) }, { "notes", "A stand-in location for the welcome project." } });

    OrderedJson schedule = first_pass(scenes, "Welcome schedule", default_day_limit, environment);
    // Day k gets the date k days after start, with no days off skipped. A day for which add_days
    // gives no date keeps the date state first_pass gave it.
    for (std::size_t k = 0; k < schedule["days"].size(); ++k)
        if (auto date = text::add_days(start, static_cast<int>(k)))
            schedule = set_day_date(schedule, schedule["days"][k]["id"].get<std::string>(), *date);
    // Copied before the schedule is moved into the production. Without any days it stays empty and
    // no call sheet is drafted.
    std::optional<std::string> first_day;
    if (!schedule["days"].empty())
        first_day = schedule["days"][0]["id"].get<std::string>();
    production["schedules"].push_back(std::move(schedule));
    if (first_day)
        if (auto sheet = draft_call_sheet(production, scenes, *first_day))
            production = store_call_sheet(production, std::move(*sheet));
    production = read_production(std::move(production));

    OrderedJson budget = empty_budget();
    auto board = shoot_days(production, scenes).schedule;
    budget["lines"] = budget::draft_lines(scenes, production, board, environment);
    return { std::move(production), read_budget(std::move(budget)) };
}

std::optional<std::string> next_monday(std::string_view today)
{
    auto weekday = text::day_of_week(today);
    if (!weekday)
        return std::nullopt;
    // With Monday as 1, Wednesday (3) gives 5 days ahead and Monday gives 0, which is turned into
    // 7, so the result falls after today even on a Monday.
    int ahead = (8 - *weekday) % 7;
    return text::add_days(today, ahead == 0 ? 7 : ahead);
}

}
