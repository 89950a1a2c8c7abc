/*
 * Defines what a stored record of each kind may hold. A Rule looks at one value and returns what
 * to keep, perhaps in a changed form, or nothing; a RecordRule lists the fields with their rules
 * and may end with a finish step on the kept record. The first functions make rules for single
 * fields, and the rest combine them into the record rules that the readers hand to
 * read_collection. Tag and element rules are built for each call because they depend on the
 * project's categories; the others are built once, on first use, and shared by reference.
 */
#include "production/record_rules.h"

#include <quillane/budget/chart_of_accounts.h>
#include <quillane/production/categories.h>
#include <quillane/production/flags.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <set>

namespace quillane::production::rules {

namespace {

// The lambda holds its own copy of the categories, so the rule stays good after the caller moves
// or changes the list it passed.
Rule category_of(OrderedJson const& categories)
{
    return [categories](OrderedJson const& value) {
        return value.is_string() && is_known_category(categories, value.get_ref<std::string const&>())
            ? std::optional<OrderedJson>(value)
            : std::nullopt;
    };
}

Rule flag_list()
{
    return [](OrderedJson const& value) { return read_flag_list(value); };
}

// A nested object with two whole numbers. The INT64 limits mean no bound on that side: `start` has
// only a lower bound, 0, and `end` only an upper one, 100,000.
Rule tag_range()
{
    static RecordRule const range {
        { required("start", integer(0, INT64_MAX)), required("end", integer(INT64_MIN, 100'000)) },
    };
    return object(range);
}

// Dates a person can't work: each once, in order, the 400 earliest.
Rule unavailable_dates()
{
    return [](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_array())
            return std::nullopt;
        static Rule const date = calendar_date();
        // The set drops repeats and sorts as text. For dates written year first at a fixed width
        // that is also date order: "2026-01-05" comes before "2026-02-01".
        std::set<std::string> dates;
        for (auto const& entry : value) {
            if (date(entry))
                dates.insert(entry.get<std::string>());
        }
        // A list with no usable date gives nothing rather than an empty list.
        if (dates.empty())
            return std::nullopt;
        OrderedJson out = OrderedJson::array();
        for (auto const& day : dates) {
            // The set is sorted, so stopping here drops the latest dates.
            if (out.size() == 400)
                break;
            out.push_back(day);
        }
        return out;
    };
}

// A number kept rounded to a whole one.
Rule rounded(double min, double below)
{
    // The bounds are tested before rounding, with `min` allowed and `below` not. With rounded(0,
    // 100'000), 12.5 is kept as 13, while -0.2 is refused although it would round to 0.
    return [min, below](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_number())
            return std::nullopt;
        double number = value.get<double>();
        // NaN would pass both comparisons, as each is false for it, and llround has no defined
        // result for it; the isfinite test must stay.
        if (!std::isfinite(number) || number < min || number >= below)
            return std::nullopt;
        return OrderedJson(static_cast<std::int64_t>(std::llround(number)));
    };
}

// The start is compared on a lowercase copy, so a scheme typed in capitals passes, and the value
// is kept as it was typed. The scheme and its slashes are 8 characters, so more than 8 means that
// something follows them.
Rule https_address(std::size_t max)
{
    return [max](OrderedJson const& value) -> std::optional<OrderedJson> {
        // `text(max)` is the rule for a text of limited length, while `text::` below names the
        // namespace; a name before `::` is never looked up as a function.
        if (!value.is_string() || !text(max)(value))
            return std::nullopt;
        std::string lower = text::to_lower(value.get_ref<std::string const&>());
        return lower.starts_with("https://") && lower.size() > 8 ? std::optional<OrderedJson>(value) : std::nullopt;
    };
}

// Keeps a changed value: " Anna " becomes "ANNA", so roles typed with other capitals or stray
// blanks come out equal. The limit of 80 is tested on the trimmed text, so blanks around it don't
// count, and a role of blanks alone is refused.
Rule trimmed_upper_role()
{
    return [](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_string())
            return std::nullopt;
        std::string role = text::to_upper(text::trim(value.get_ref<std::string const&>()));
        if (role.empty() || !text(80)(OrderedJson(role)))
            return std::nullopt;
        return OrderedJson(role);
    };
}

// "2026-01-05T09:30": a local date and time.
Rule local_date_time()
{
    return [](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_string())
            return std::nullopt;
        std::string const& moment = value.get_ref<std::string const&>();
        static Rule const date = calendar_date();
        static Rule const clock = clock_time();
        // Ten characters of date, the "T" and five of time make 16. The size is tested first, so
        // that index 10 and the two substr calls are within the text.
        if (moment.size() != 16 || moment[10] != 'T' || !date(OrderedJson(moment.substr(0, 10)))
            || !clock(OrderedJson(moment.substr(11))))
            return std::nullopt;
        return value;
    };
}

// Capitals are refused, not lowered, so equal fingerprints are also equal as text.
Rule sixteen_hex_digits()
{
    return [](OrderedJson const& value) -> std::optional<OrderedJson> {
        if (!value.is_string())
            return std::nullopt;
        std::string const& digits = value.get_ref<std::string const&>();
        bool ok = digits.size() == 16
            && std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
        return ok ? std::optional<OrderedJson>(value) : std::nullopt;
    };
}

// A negative index means the chart has no such account. The rule only tests; it doesn't change the
// value.
Rule chart_account()
{
    return Rule::checking([](OrderedJson const& value) {
        return value.is_string() && budget::chart_index(value.get_ref<std::string const&>()) >= 0;
    });
}

// Days first, then the strips, so a day break can be tested against the schedule's own days.
bool finish_schedule(OrderedJson& schedule, OrderedJson stored)
{
    static RecordRule const day { { required("id", record_id()), required("label", text(64)), optional("date", text(32)) } };
    // Read from `stored`, which is this function's own copy, so nothing done to it reaches the
    // schedule being built.
    auto days = read_collection(&stored["days"], day);
    std::set<std::string> day_ids;
    for (auto const& one : days)
        day_ids.insert(one["id"].get<std::string>());
    OrderedJson strips = OrderedJson::array();
    static Rule const id = record_id();
    static Rule const banner_text = text(200);
    // Counts the entries looked at, not those kept, so a long list of useless strips also ends
    // after 5,000.
    std::size_t tried = 0;
    for (auto const& strip : stored["strips"]) {
        if (tried++ == 5'000)
            break;
        if (!strip.is_object() || !strip.contains("kind"))
            continue;
        auto const& kind = strip["kind"];
        // Each strip is built anew from its kind and one other member, so anything else stored on
        // it is lost. A kind that isn't a text equals none of the three names, and the strip is
        // skipped. A scene's id is tested only for its form, a day break's also against the days
        // kept above: with days "d1" and "d2", a break for "d3" is dropped.
        if (kind == "scene" && strip.contains("sceneId") && id(strip["sceneId"]))
            strips.push_back({ { "kind", "scene" }, { "sceneId", strip["sceneId"] } });
        else if (kind == "day_break" && strip.contains("dayId") && id(strip["dayId"])
            && day_ids.contains(strip["dayId"].get<std::string>()))
            strips.push_back({ { "kind", "day_break" }, { "dayId", strip["dayId"] } });
        else if (kind == "banner" && strip.contains("text") && banner_text(strip["text"]))
            strips.push_back({ { "kind", "banner" }, { "text", strip["text"] } });
    }
    schedule["days"] = OrderedJson(std::move(days));
    schedule["strips"] = std::move(strips);
    // A schedule is kept even when both lists come out empty.
    return true;
}

// Looks only at the outer type and leaves the entries alone. The schedule rule uses it because
// finish_schedule judges the entries.
Rule any_list()
{
    return [](OrderedJson const& value) { return value.is_array() ? std::optional<OrderedJson>(value) : std::nullopt; };
}

}

// The category is the one field that depends on the argument; the reader must therefore have read
// the categories before it asks for this rule.
RecordRule tag_rule(OrderedJson const& categories)
{
    return { {
        required("id", record_id()),
        required("sceneId", record_id()),
        required("category", category_of(categories)),
        required("name", text(200)),
        optional("blockId", text(200)),
        optional("range", tag_range()),
        optional("quantity", integer(1, 99'999)),
        optional("note", text(200)),
    } };
}

// A link carries a category and a name rather than an id. Its category is tested against the same
// list as the element's own. `name` on the element is plain text, but links and aliases must have
// a name that isn't blank.
RecordRule element_rule(OrderedJson const& categories)
{
    RecordRule link { { required("category", category_of(categories)), required("name", non_blank_text(200)) } };
    return { {
        required("id", record_id()),
        required("category", category_of(categories)),
        required("name", text(200)),
        optional("number", text(200)),
        optional("vendor", text(200)),
        optional("contactId", text(200)),
        optional("description", text(2'000)),
        optional("notes", text(2'000)),
        optional("aliases", list_of(non_blank_text(200), 20)),
        optional("status", one_of({ "needed", "sourcing", "approved", "ready" })),
        optional("cost", number(0, 10'000'000'000.0, true)),
        optional("links", list_of(object(link), 50)),
        optional("images", images()),
        optional("dropAfter", integer(1, 999)),
        optional("flags", flag_list()),
    } };
}

// Has no `id`: the scene is the key, so whoever reads a list of these must name "sceneId" to
// read_collection. Both flag lists go through read_flag_list.
RecordRule const& scene_breakdown_rule()
{
    static RecordRule const rule { {
        required("sceneId", record_id()),
        optional("scriptDay", text(200)),
        optional("estimate", text(200)),
        optional("prep", text(200)),
        optional("timeOfDay", text(200)),
        optional("screenTime", text(200)),
        optional("episode", text(200)),
        optional("unit", text(200)),
        optional("sequence", text(200)),
        optional("locationId", text(200)),
        optional("reviewed", text(200)),
        optional("synopsis", text(2'000)),
        optional("notes", text(2'000)),
        optional("flags", flag_list()),
        optional("dismissedFlags", flag_list()),
        optional("status", one_of({ "todo", "doing", "done" })),
    } };
    return rule;
}

// `unavailable` may come back shorter and in another order than it was stored, since its rule
// sorts the dates and drops repeats.
RecordRule const& contact_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("name", text(200)),
        required("role", text(200)),
        optional("department", text(200)),
        optional("email", text(200)),
        optional("phone", text(200)),
        optional("character", text(200)),
        optional("booking", one_of({ "hold", "booked", "released" })),
        optional("unavailable", unavailable_dates()),
        optional("minor", only_true()),
    } };
    return rule;
}

RecordRule const& location_rule()
{
    static RecordRule const rule {
        {
            required("id", record_id()),
            required("name", text(200)),
            optional("scriptNames", list_or_empty(text(200), 50)),
            optional("address", text(200)),
            optional("parking", text(200)),
            optional("nearestHospital", text(200)),
            optional("contactName", text(200)),
            optional("contactPhone", text(200)),
            optional("fee", text(200)),
            optional("notes", text(2'000)),
            optional("facilities", text(2'000)),
            optional("sound", text(2'000)),
            optional("status", one_of({ "scouting", "option", "locked", "passed" })),
            optional("lat", number(-90, 90)),
            optional("lon", number(-180, 180)),
            optional("images", images()),
        },
        [](OrderedJson& location) {
            // Added when absent, so code that uses a location can count on the list.
            if (!location.contains("scriptNames"))
                location["scriptNames"] = OrderedJson::array();
            // True when just one of the two is there. A latitude of 51.5 without a longitude marks
            // no place, so both go; erasing the one that is absent does nothing.
            if (location.contains("lat") != location.contains("lon")) {
                location.erase("lat");
                location.erase("lon");
            }
            return true;
        },
    };
    return rule;
}

RecordRule const& schedule_rule()
{
    // The lambda runs once, which lets the rule be put together in steps and still be a const
    // static.
    static RecordRule const rule = [] {
        RecordRule schedule { {
            required("id", record_id()),
            required("name", text(200)),
            required("days", any_list()),
            required("strips", any_list()),
        } };
        // The frame keeps the stored lists as they came; the finish reads them for real.
        schedule.finish = [](OrderedJson& kept) { return finish_schedule(kept, kept); };
        return schedule;
    }();
    return rule;
}

RecordRule const& call_sheet_rule()
{
    // The rules for a person and a scene have to exist before the sheet can name them, hence the
    // lambda. A scene on a sheet carries its own number, heading, length and cast beside its id,
    // and a length of 4.6 eighths is kept as 5.
    static RecordRule const rule = [] {
        RecordRule person { {
            required("contactId", record_id()),
            required("callTime", text(32)),
            required("status", one_of({ "pending", "sent", "viewed", "confirmed", "declined" })),
            optional("note", text(200)),
        } };
        RecordRule scene { {
            required("id", record_id()),
            required("number", text(16)),
            required("heading", text(2'000)),
            required("eighths", rounded(0, 100'000)),
            required("cast", list_or_empty(text(200), 200)),
        } };
        RecordRule sheet {
            {
                required("id", record_id()),
                required("dayId", record_id()),
                required("generalCall", text(32)),
                optional("locationIds", list_or_empty(record_id(), 5'000)),
                optional("sceneIds", list_or_empty(record_id(), 5'000)),
                optional("people", list_or_empty(object(person), SIZE_MAX, 5'000)),
                optional("weather", text(200)),
                optional("sunrise", text(200)),
                optional("sunset", text(200)),
                optional("nearestHospital", text(200)),
                optional("notes", text(2'000)),
                optional("scenes", list_or_empty(object(scene), SIZE_MAX, 5'000)),
            },
            [](OrderedJson& kept) {
                // `scenes` isn't among these, so a sheet stored without it stays without it, while
                // the other three lists are there on every kept sheet.
                for (char const* list : { "locationIds", "sceneIds", "people" }) {
                    if (!kept.contains(list))
                        kept[list] = OrderedJson::array();
                }
                return true;
            },
        };
        return sheet;
    }();
    return rule;
}

// Sizes are matched as written, in capitals and with the space in "TWO SHOT"; movements are in
// lowercase. A new choice has to be added here, or stored shots that use it won't match.
RecordRule const& shot_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("sceneId", record_id()),
        required("number", text(16)),
        required("size", one_of({ "EWS", "WS", "MS", "MCU", "CU", "ECU", "INSERT", "OTS", "POV", "TWO SHOT" })),
        required("description", text(2'000)),
        optional("movement", one_of({ "static", "pan", "tilt", "dolly", "track", "crane", "handheld", "steadicam", "drone" })),
        optional("lens", text(32)),
        optional("setup", integer(0, 9'999)),
        optional("storyboard", record_id()),
        optional("done", boolean()),
    } };
    return rule;
}

// `timecode` goes through the plain text rule, not the timecode rule that ADR cues use, so one
// that can't be read as a time is still kept.
RecordRule const& edit_note_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("timecode", text(16)),
        required("text", text(2'000)),
        optional("cut", text(200)),
        optional("by", text(200)),
        optional("sceneId", record_id()),
        optional("done", boolean()),
    } };
    return rule;
}

// `due` is free text of up to 200 characters, unlike paperwork, where it must be a calendar date.
// Code that sorts or compares it can't assume a date.
RecordRule const& vfx_shot_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("code", text(32)),
        required("description", text(2'000)),
        required("status", one_of({ "not_started", "in_progress", "for_review", "approved", "final" })),
        optional("vendor", text(200)),
        optional("due", text(200)),
        optional("sceneId", record_id()),
        optional("frames", integer(0, 9'999'999)),
    } };
    return rule;
}

RecordRule const& music_cue_rule()
{
    // In and out are kept as typed, like an edit note's timecode: a new cue starts with both empty, and
    // one that doesn't read stays in the list, marked, sorting last and left out of the length.
    static RecordRule const rule { {
        required("id", record_id()),
        required("number", text(16)),
        required("title", text(200)),
        required("use", one_of({ "BI", "BV", "VI", "VV", "MT", "ET" })),
        required("timeIn", text(16)),
        required("timeOut", text(16)),
        optional("composer", text(200)),
        optional("publisher", text(200)),
        optional("pro", text(200)),
        optional("licensed", one_of({ "pending", "cleared", "not_needed" })),
    } };
    return rule;
}

// `due` is free text here too, with the longer limit of 2,000.
RecordRule const& deliverable_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("name", text(200)),
        required("status", one_of({ "to_do", "in_progress", "delivered", "accepted" })),
        optional("spec", text(2'000)),
        optional("due", text(2'000)),
    } };
    return rule;
}

// 35,999 seconds is 9 hours, 59 minutes and 59 seconds, which the production report prints as
// "599:59". `dayId` is optional, but a day's report lists only the takes that carry that day's id.
RecordRule const& take_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("sceneId", record_id()),
        required("slate", non_blank_text(16)),
        required("take", integer(1, 999)),
        optional("camera", text(32)),
        optional("lens", text(32)),
        optional("sound", text(32)),
        optional("dayId", record_id()),
        optional("shotId", record_id()),
        optional("time", clock_time()),
        optional("seconds", integer(0, 35'999)),
        optional("circled", only_true()),
        optional("status", one_of({ "good", "ng", "false_start", "incomplete", "wild" })),
        optional("note", text(2'000)),
    } };
    return rule;
}

// The production report looks up these times and notes by name, so a field renamed here must be
// renamed in its tables too.
RecordRule const& daily_report_rule()
{
    static RecordRule const rule {
        {
            required("id", record_id()),
            required("dayId", record_id()),
            optional("completed", list_or_empty(record_id(), 5'000)),
            optional("partial", list_or_empty(record_id(), 5'000)),
            optional("crewCall", clock_time()),
            optional("firstShot", clock_time()),
            optional("lunchStart", clock_time()),
            optional("lunchEnd", clock_time()),
            optional("firstShotAfterLunch", clock_time()),
            optional("cameraWrap", clock_time()),
            optional("lastOut", clock_time()),
            optional("weather", text(2'000)),
            optional("delays", text(2'000)),
            optional("safety", text(2'000)),
            optional("equipment", text(2'000)),
            optional("notes", text(2'000)),
        },
        [](OrderedJson& report) {
            // Both lists are there on every kept report, so code that uses them needs no test for
            // a missing one.
            for (char const* list : { "completed", "partial" }) {
                if (!report.contains(list))
                    report[list] = OrderedJson::array();
            }
            return true;
        },
    };
    return rule;
}

// `role` is stored trimmed and in capitals, so it may differ from what was typed. Ratings run from
// 1 to 5; a candidate not yet rated has no `rating` rather than a 0.
RecordRule const& candidate_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("role", trimmed_upper_role()),
        required("name", text(200)),
        required("status", one_of({ "considering", "audition", "callback", "offer", "cast", "passed" })),
        optional("agent", text(200)),
        optional("email", text(200)),
        optional("phone", text(200)),
        optional("reel", text(200)),
        optional("audition", local_date_time()),
        optional("rating", integer(1, 5)),
        optional("notes", text(2'000)),
        optional("photo", image_data_url(1'500'000)),
    } };
    return rule;
}

// Times here must pass the timecode rule, unlike a music cue's, which are kept as typed. Both are
// optional, so a cue can be listed before it has any.
RecordRule const& adr_cue_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("number", text(16)),
        required("character", text(80)),
        required("line", text(2'000)),
        required("reason", one_of({ "noise", "performance", "added", "changed", "clarity", "walla" })),
        required("status", one_of({ "to_record", "recorded", "approved" })),
        optional("sceneId", record_id()),
        optional("blockId", record_id()),
        optional("timeIn", timecode()),
        optional("timeOut", timecode()),
        optional("newLine", text(2'000)),
        optional("notes", text(2'000)),
    } };
    return rule;
}

RecordRule const& credit_section_rule()
{
    // An entry's rule is made first because the section's list refers to it. Records nest three
    // deep: a section holds entries, and an entry holds a role with its list of names.
    static RecordRule const rule = [] {
        RecordRule entry { { required("role", text(120)), required("names", list_or_empty(text(120), 50)) } };
        return RecordRule { {
            required("id", record_id()),
            required("heading", text(120)),
            required("entries", list_or_empty(object(entry), 500)),
        } };
    }();
    return rule;
}

// `dayRate` and `days` start at 1, so "not known" is shown by the missing member and not by 0.
RecordRule const& gear_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("department", one_of({ "camera", "lenses", "grip", "electric", "sound", "other" })),
        required("name", text(200)),
        required("qty", integer(1, 9'999)),
        required("status", one_of({ "needed", "quoted", "booked", "returned" })),
        optional("vendor", text(200)),
        optional("source", text(200)),
        optional("dayRate", integer(1, 999'999'999'999)),
        optional("days", integer(1, 999)),
        optional("notes", text(2'000)),
    } };
    return rule;
}

// The subject is "callsheet", in lowercase and without a plural, while the production's list is
// called "callSheets"; the two can't be compared directly. The fingerprint must be sixteen
// lowercase hex digits.
RecordRule const& approval_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("subject", one_of({ "script", "schedule", "budget", "callsheet" })),
        required("label", text(200)),
        required("by", text(200)),
        required("at", date_time()),
        required("decision", one_of({ "approved", "changes" })),
        required("fingerprint", sixteen_hex_digits()),
        optional("refId", record_id()),
        optional("note", text(2'000)),
    } };
    return rule;
}

RecordRule const& alert_rule()
{
    static RecordRule const rule {
        {
            required("id", record_id()),
            required("at", date_time()),
            required("text", text(500)),
            optional("contactIds", list_or_empty(record_id(), 500)),
            optional("sent", only_true()),
        },
        [](OrderedJson& alert) {
            // An alert stored without contacts gets an empty list. How many alerts a production
            // keeps isn't decided here but in read_production.
            if (!alert.contains("contactIds"))
                alert["contactIds"] = OrderedJson::array();
            return true;
        },
    };
    return rule;
}

// The two dates must be calendar dates, and `url` must begin with the https scheme. A fee starts
// at 1, so an entry without a charge has no `fee`.
RecordRule const& festival_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("festival", text(200)),
        required("status", one_of({ "planned", "submitted", "accepted", "declined", "withdrawn", "screened" })),
        optional("category", text(200)),
        optional("via", text(200)),
        optional("deliverables", text(200)),
        optional("deadline", calendar_date()),
        optional("notifyBy", calendar_date()),
        optional("fee", integer(1, 999'999'999'999)),
        optional("url", https_address(500)),
        optional("notes", text(2'000)),
    } };
    return rule;
}

// Serves the paperwork of both the production and the budget. Because the rule is shared,
// move_paperwork can carry items from one to the other without changing them; separate rules would
// break that.
RecordRule const& paperwork_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("kind",
            one_of({ "talent_release", "minor_release", "location_release", "permit", "insurance", "music_license", "other" })),
        required("title", text(200)),
        required("status", one_of({ "needed", "sent", "signed", "approved", "expired" })),
        optional("contactId", record_id()),
        optional("locationId", record_id()),
        optional("due", calendar_date()),
        optional("expires", calendar_date()),
        optional("notes", text(2'000)),
        optional("images", images()),
    } };
    return rule;
}

// Quantity, rate and actual may be negative. At the limits, quantity times rate is 10,000,000
// times 10,000,000,000,000, or 10 to the 20th, which is more than a 64-bit integer holds, so don't
// multiply them as one.
RecordRule const& budget_line_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("account", chart_account()),
        required("description", text(200)),
        required("quantity", number(-10'000'000, 10'000'000)),
        required("units", one_of({ "flat", "allow", "days", "weeks", "hours", "each" })),
        required("rate", integer(-10'000'000'000'000, 10'000'000'000'000)),
        optional("multiplier", number(0, 100'000)),
        optional("fringePct", number(0, 100)),
        optional("actual", integer(-10'000'000'000'000, 10'000'000'000'000)),
        optional("note", text(2'000)),
    } };
    return rule;
}

// Has no `id`: read_budget names "contactId" as the key. Rate and kit fee start at 1, so a deal
// without a kit fee leaves the member out.
RecordRule const& deal_rule()
{
    static RecordRule const rule { {
        required("contactId", record_id()),
        required("rate", integer(1, 1'000'000'000'000)),
        required("unit", one_of({ "day", "week", "flat" })),
        optional("kitFee", integer(1, 1'000'000'000'000)),
        optional("notes", text(2'000)),
    } };
    return rule;
}

// `lineId` is tested here only for its form, as this rule can't see the budget's lines;
// read_budget compares it with them afterwards. The amount may be negative. An image has a limit
// of 400,000, well under the 1,500,000 of a candidate's photo.
RecordRule const& expense_rule()
{
    static RecordRule const rule { {
        required("id", record_id()),
        required("kind", one_of({ "po", "invoice", "receipt" })),
        required("date", calendar_date()),
        required("account", chart_account()),
        required("amount", integer(-10'000'000'000'000, 10'000'000'000'000)),
        required("vendor", text(200)),
        required("description", text(500)),
        optional("paid", boolean()),
        optional("lineId", record_id()),
        optional("number", text(40)),
        optional("image", image_data_url(400'000)),
    } };
    return rule;
}

}
