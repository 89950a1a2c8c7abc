/*
 * Registers the operations for cast, casting and locations. Those that change something get an
 * edited record from a production function and hand it to stored, which sets it in the workspace
 * if it differs and answers with the current record and version. To that reply they add what the
 * caller needs next, such as the new id or a message. The others only read, and shape their
 * results as JSON.
 */
#include <quillane/op_table.h>
#include <quillane/production/call_sheet_messages.h>
#include <quillane/production/messages.h>
#include <quillane/production/people.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using production::OrderedJson;

// A groupKey among the arguments goes to set_production together with the record, and an empty one
// goes if it is absent. An unchanged record sets nothing, so its key is not used. The reply is
// read back from the workspace because record may have been moved from.
Json stored(Workspace& workspace, OrderedJson record, Args const& args)
{
    if (record != *workspace.production())
        workspace.set_production(std::make_shared<OrderedJson const>(std::move(record)),
            args.has("groupKey") ? args.text("groupKey") : "");
    return { { "production", Json(*workspace.production()) }, { "version", workspace.production_version() } };
}

}

void add_people_ops(OpTable& ops)
{
    ops.add("cast.unplayedParts", [](Workspace& workspace, Args const&) {
        return Reply::ok(production::unplayed_parts(*workspace.production(), *workspace.scenes()));
    });
    // When every part is played already, the same record comes back and stored sets nothing.
    ops.add("cast.addSpeakingParts", [](Workspace& workspace, Args const& args) {
        return Reply::ok(stored(workspace,
            production::add_speaking_parts(*workspace.production(), *workspace.scenes(), workspace.environment()), args));
    });
    ops.add("cast.addPerson", [](Workspace& workspace, Args const& args) {
        auto [record, id] = production::add_person(*workspace.production(), workspace.environment());
        Json out = stored(workspace, std::move(record), args);
        out["id"] = id;
        return Reply::ok(std::move(out));
    });
    ops.add("casting.parts", [](Workspace& workspace, Args const&) {
        Json out = Json::array();
        // The parts hold addresses inside the production, so the ids are copied out here and no
        // address reaches the reply.
        for (auto const& part : production::casting_parts(*workspace.scenes(), *workspace.production())) {
            Json ids = Json::array();
            for (auto const* candidate : part.candidates)
                ids.push_back((*candidate)["id"].get<std::string>());
            // firstScene counts from zero in the full scene list. It is null for a part known only
            // from its candidates, and castId is null while nobody is cast.
            out.push_back({ { "name", part.name }, { "scenes", part.scenes },
                { "firstScene", part.first_scene ? Json(*part.first_scene) : Json(nullptr) },
                { "candidateIds", std::move(ids) },
                { "castId", part.cast ? Json((*part.cast)["id"].get<std::string>()) : Json(nullptr) } });
        }
        return Reply::ok(std::move(out));
    });
    ops.add("casting.addCandidate", [](Workspace& workspace, Args const& args) {
        // A candidate may be added without a name, which is then stored as empty text.
        auto added = production::add_candidate(*workspace.production(), args.text("part"),
            args.optional_text("name").value_or(""), workspace.ids());
        if (!added)
            return Reply::error(std::string(production::messages::part_needs_name));
        Json out = stored(workspace, std::move(added->first), args);
        out["id"] = added->second;
        return Reply::ok(std::move(out));
    });
    ops.add("casting.castAs", [](Workspace& workspace, Args const& args) {
        // There is no result when the id matches no candidate, and the workspace is then left
        // alone.
        auto cast = production::cast_as(*workspace.production(), args.text("candidateId"), workspace.ids());
        if (!cast)
            return Reply::error(std::string(production::messages::no_candidate));
        Json out = stored(workspace, std::move(cast->production), args);
        out["message"] = std::move(cast->message);
        return Reply::ok(std::move(out));
    });
    ops.add("casting.auditionCsv", [](Workspace& workspace, Args const&) {
        std::string title = workspace.document()->title_page.title.value_or("");
        // The CSV travels as text inside the JSON reply and not as separate bytes, unlike the take
        // log.
        return Reply::ok(Json { { "fileName", production::audition_file_name(title) },
            { "text", production::audition_csv(*workspace.production()) } });
    });
    // The linked flag lets the caller pick the unlinked names and send them to locations.add.
    ops.add("locations.scriptPlaces", [](Workspace& workspace, Args const&) {
        Json out = Json::array();
        for (auto const& place : production::script_places(*workspace.scenes(), *workspace.production()))
            out.push_back({ { "name", place.name }, { "linked", place.linked } });
        return Reply::ok(std::move(out));
    });
    ops.add("locations.scenesPlayed", [](Workspace& workspace, Args const&) {
        // The counts are keyed by location id, so the caller can look one up without relying on
        // list order.
        Json out = Json::object();
        for (auto const& location : (*workspace.production())["locations"])
            out[location["id"].get<std::string>()] = production::scenes_played(location, *workspace.scenes());
        return Reply::ok(std::move(out));
    });
    // "Add {n} from the script" (the unlinked places given) or "Add a place" (none given).
    ops.add("locations.add", [](Workspace& workspace, Args const& args) {
        std::vector<std::string> places;
        if (args.has("places"))
            for (auto const& place : args.array("places"))
                if (place.is_string())
                    places.push_back(place.get<std::string>());
        auto [record, id] = production::add_places(*workspace.production(), places, workspace.ids());
        Json out = stored(workspace, std::move(record), args);
        // A null id tells the caller that no place was added. The record is then the old one, so
        // stored sets nothing.
        out["id"] = id.empty() ? Json(nullptr) : Json(id);
        return Reply::ok(std::move(out));
    });
}

}
