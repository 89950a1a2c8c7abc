/*
 * Registers the operations behind the call sheet view: drafting, clock shifts, sun and weather,
 * sides and the PDF. Handlers take their state from the workspace and their input from the
 * arguments, and answer failures they foresee with an error reply. Drafting and filling in weather
 * replace the production record through stored; the others leave it as it was. Weather takes two
 * calls, with the request made by the caller in between: weatherPlan gives the address to ask, and
 * fillWeather takes the answer.
 */
#include <quillane/op_table.h>
#include <quillane/production/call_sheet.h>
#include <quillane/production/call_sheet_pdf.h>
#include <quillane/production/call_sheet_messages.h>
#include <quillane/production/messages.h>
#include <quillane/production/schedule.h>
#include <quillane/text/clock_text.h>
#include <quillane/text/utf16.h>
#include <quillane/weather/origin.h>
#include <quillane/workspace/workspace.h>

#include <algorithm>

namespace quillane {

namespace {

using production::OrderedJson;

// An unchanged record is not set again, so repeating an operation with the same result doesn't
// replace the workspace's record. The reply is read afterwards and so carries the record and
// version now in force.
Json stored(Workspace& workspace, OrderedJson record)
{
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)));
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

// Needs an open document; one without a title gives empty text.
std::string title_of(Workspace& workspace)
{
    return workspace.document()->title_page.title.value_or("");
}

}

void add_call_sheet_ops(OpTable& ops)
{
    // "Draft the call sheet": the day's sheet as the board and breakdown give it, in place of any other.
    ops.add("callSheet.draft", [](Workspace& workspace, Args const& args) {
        std::string general_call = args.optional_text("generalCall").value_or(std::string(production::default_general_call));
        // Limits what is stored to 32 UTF-16 units, whatever length the caller sends.
        general_call = std::string(text::cut_utf16(general_call, 32));
        auto sheet = production::draft_call_sheet(*workspace.production(), *workspace.scenes(), args.text("dayId"),
            general_call);
        // Nothing comes back when the id isn't among the scheduled days.
        if (!sheet)
            return Reply::error(std::string(production::messages::no_such_day));
        OrderedJson record = production::store_call_sheet(*workspace.production(), std::move(*sheet));
        // Done before stored compares the records, because OrderedJson takes the order of members
        // into account when comparing.
        production::order_members(record);
        return Reply::ok(stored(workspace, std::move(record)));
    });
    ops.add("callSheet.shiftClock", [](Workspace&, Args const& args) {
        return Reply::ok(text::shift_clock(args.text("text"), args.integer("minutes")));
    });
    // What "Sun and weather" can do for the day, and the forecast request to send when one is due.
    ops.add("callSheet.weatherPlan", [](Workspace& workspace, Args const& args) {
        auto plan = production::plan_sun_and_weather(*workspace.production(), *workspace.scenes(), args.text("dayId"),
            workspace.environment());
        // When the plan is blocked, these three members are the whole reply, and place and date
        // are absent.
        Json out { { "enabled", !plan.blocked }, { "title", plan.title }, { "forecastUrl", nullptr } };
        if (plan.blocked)
            return Reply::ok(std::move(out));
        out["place"] = plan.place;
        out["date"] = plan.date;
        // The origin argument is read only when a forecast is due, so callers can omit it
        // otherwise.
        if (plan.ask_forecast) {
            auto origin = weather::checked_origin(args.text("origin"));
            // Decides which alternative may be read: element 1 is the error, and element 0 is the
            // origin used for the address below.
            if (!weather::is_origin(origin))
                return Reply::error(std::get<1>(origin));
            auto url = weather::forecast_url(std::get<0>(origin), plan.lat, plan.lon, plan.date,
                weather::units_for(args.optional_text("lang").value_or("")));
            // With no address to give, the reply still succeeds and forecastUrl stays null.
            out["forecastUrl"] = url ? Json(*url) : Json(nullptr);
        }
        return Reply::ok(std::move(out));
    });
    // The answer of the request the plan asked for (`answer` null when it could not be reached, or
    // when no request was due), stored on the sheet with the notice that says what was found.
    ops.add("callSheet.fillWeather", [](Workspace& workspace, Args const& args) {
        // Stays empty when there is no answer, and the fill still goes ahead with what it can find
        // without one.
        std::optional<production::ForecastAnswer> answer;
        if (args.has("answer")) {
            Args given("callSheet.fillWeather", args.object("answer"));
            // Clamped before the cast so that a huge number can't wrap into a believable status:
            // 70000 becomes 999 and -5 becomes 0.
            answer = production::ForecastAnswer { static_cast<int>(std::clamp<std::int64_t>(given.integer("status"), 0, 999)),
                given.text("body") };
        }
        auto filled = production::fill_sun_and_weather(*workspace.production(), *workspace.scenes(), args.text("dayId"),
            answer, weather::units_for(args.optional_text("lang").value_or("")), workspace.environment());
        // The failed fill carries no reason, so the plan is made again for its title, the same
        // text weatherPlan shows for a blocked day.
        if (!filled)
            return Reply::error(production::plan_sun_and_weather(*workspace.production(), *workspace.scenes(),
                args.text("dayId"), workspace.environment())
                                    .title);
        // Store first, then add the notice: stored builds the reply object that the notice is put
        // into.
        Json out = stored(workspace, std::move(filled->production));
        out["notice"] = std::move(filled->notice);
        return Reply::ok(std::move(out));
    });
    // What "Sides PDF" asks `pdf.writeScript` for: the day's scenes, their header and the file's name.
    ops.add("callSheet.sides", [](Workspace& workspace, Args const& args) {
        auto const& scenes = *workspace.scenes();
        auto shoot = production::shoot_days(*workspace.production(), scenes);
        std::string const& day_id = args.text("dayId");
        // Only scheduled days are searched, so an id that isn't on the board ends in the error
        // below.
        for (auto const& day : shoot.scheduled.days)
            if (day.id == day_id) {
                auto sides = production::day_sides(day, scenes, title_of(workspace));
                return Reply::ok(Json { { "sceneIds", sides.scene_ids }, { "header", sides.header },
                    { "fileName", sides.file_name } });
            }
        return Reply::error(std::string(production::messages::no_such_day));
    });
    ops.add_bytes("pdf.callSheet", [](Workspace& workspace, Args const& args, std::span<const std::uint8_t>) {
        auto const& scenes = *workspace.scenes();
        auto shoot = production::shoot_days(*workspace.production(), scenes);
        std::string const& day_id = args.text("dayId");
        // The iterator points into `shoot`, which must stay alive until the PDF has been made.
        auto day = std::find_if(shoot.scheduled.days.begin(), shoot.scheduled.days.end(),
            [&](production::ScheduledDay const& one) { return one.id == day_id; });
        if (day == shoot.scheduled.days.end())
            return BytesReply { Reply::error(std::string(production::messages::no_such_day)).to_json(), {} };
        // A day without a sheet prints its fresh draft, as the view would make it.
        OrderedJson const* sheet = production::call_sheet_of(*workspace.production(), day_id);
        // Declared outside the branch because `sheet` may point into it until the PDF is written.
        std::optional<OrderedJson> draft;
        if (!sheet) {
            // The day was found above in the same production and scenes, so the draft has a value.
            // It is used for printing and not stored, and it takes the default general call.
            draft = production::draft_call_sheet(*workspace.production(), scenes, day_id);
            sheet = &*draft;
        }
        // An exception from the title, the drawing or the file name becomes one fixed message with
        // no bytes, so the caller gets a whole PDF or none.
        try {
            std::string title = title_of(workspace);
            Bytes bytes = production::call_sheet_pdf(*sheet, *day, shoot.scheduled.days.size(), scenes,
                *workspace.production(), title, workspace.environment());
            Json answer { { "fileName", production::call_sheet_file_name(title, day->label) } };
            return BytesReply { Reply::ok(std::move(answer)).to_json(), std::move(bytes) };
        } catch (std::exception const&) {
            return BytesReply { Reply::error(std::string(production::messages::call_sheet_pdf_failed)).to_json(), {} };
        }
    });
}

}
