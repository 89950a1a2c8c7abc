#include <quillane/formats/sample_script.h>
#include <quillane/op_table.h>
#include <quillane/production/messages.h>
#include <quillane/production/picture_size.h>
#include <quillane/production/production.h>
#include <quillane/production/record_updates.h>
#include <quillane/production/scene_list.h>
#include <quillane/production/welcome_project.h>
#include <quillane/script/document_json.h>
#include <quillane/text/calendar_date.h>
#include <quillane/workspace/workspace.h>

namespace quillane {

namespace {

using production::OrderedJson;

production::RecordPtr shared(OrderedJson value)
{
    return std::make_shared<OrderedJson const>(std::move(value));
}

OrderedJson argument(Args const& args, std::string_view name)
{
    return OrderedJson(args.value(name));
}

Json records_json(Workspace& workspace)
{
    return { { "production", Json(*workspace.production()) }, { "budget", Json(*workspace.budget()) },
        { "productionVersion", workspace.production_version() }, { "budgetVersion", workspace.budget_version() } };
}

// A change of the production record: the new record and its version, or the refusal's sentence.
Reply changed(Workspace& workspace, production::UpdateResult result, Args const& args)
{
    if (result.refusal)
        return Reply::error(std::move(*result.refusal));
    if (result.record != *workspace.production())
        workspace.set_production(shared(std::move(result.record)), args.has("groupKey") ? args.text("groupKey") : "");
    return Reply::ok(Json { { "production", Json(*workspace.production()) },
        { "version", workspace.production_version() } });
}

// One of three: `record` puts it (by its id), `id` with `fields` changes some fields, `id` alone
// removes the record.
Reply update(Workspace& workspace, Args const& args)
{
    std::string const& collection = args.text("collection");
    OrderedJson const& current = *workspace.production();
    if (args.has("record"))
        return changed(workspace, production::put_record(current, collection, OrderedJson(args.object("record"))), args);
    std::string const& id = args.text("id");
    if (args.has("fields"))
        return changed(workspace, production::update_fields(current, collection, id, OrderedJson(args.object("fields"))),
            args);
    if (!production::is_collection(collection))
        return Reply::error(std::string(production::messages::unknown_collection));
    return changed(workspace, { production::remove_record(current, collection, id), {} }, args);
}

}

void add_production_ops(OpTable& ops)
{
    // Readers of outside data: any value in, the clean record out. They never refuse.
    ops.add("production.read", [](Workspace&, Args const& args) {
        return Reply::ok(Json(production::read_production(argument(args, "value"))));
    });
    ops.add("budget.read", [](Workspace&, Args const& args) {
        return Reply::ok(Json(production::read_budget(argument(args, "value"))));
    });
    // The session's records (a stored project, the sample), each through its reader, with no step to undo.
    ops.add("production.load", [](Workspace& workspace, Args const& args) {
        workspace.load_records(shared(production::read_production(argument(args, "production"))),
            shared(production::read_budget(argument(args, "budget"))));
        return Reply::ok(records_json(workspace));
    });
    // Records that arrived while the session ran (a stored copy sealed until the keychain opened): the
    // ones given replace the session's through their readers, as one step to undo.
    ops.add("production.open", [](Workspace& workspace, Args const& args) {
        production::RecordPtr production = args.has("production")
            ? shared(production::read_production(argument(args, "production")))
            : workspace.production();
        production::RecordPtr budget
            = args.has("budget") ? shared(production::read_budget(argument(args, "budget"))) : workspace.budget();
        workspace.set_parts({ workspace.document(), std::move(production), std::move(budget) });
        return Reply::ok(records_json(workspace));
    });
    ops.add("production.get", [](Workspace& workspace, Args const&) { return Reply::ok(records_json(workspace)); });
    ops.add("production.scenes", [](Workspace& workspace, Args const&) {
        return Reply::ok(Json(production::scene_list_json(*workspace.scenes())));
    });
    ops.add("production.update", update);
    // File › New from Template › The Welcome Project: the sample script and its records, days dated from
    // `start`, else from the Monday after `today` (the caller's local date; the core has no time zone).
    ops.add("production.welcome", [](Workspace& workspace, Args const& args) {
        std::optional<std::string> start = args.has("start") ? std::optional<std::string>(args.text("start"))
                                                             : production::next_monday(args.text("today"));
        if (!start || !text::parse_calendar_date(*start))
            return Reply::error(std::string(production::messages::not_a_start_date));
        auto document = formats::read_sample_script(workspace.ids());
        auto records = production::welcome_project(*document, *start, workspace.environment());
        return Reply::ok(Json { { "document", Json(script::document_to_json(*document)) }, { "production", Json(records.production) },
            { "budget", Json(records.budget) }, { "start", *start }, { "toast", production::welcome_toast } });
    });
    // The welcome project is offered only to a project with no production work yet.
    ops.add("production.welcomeOffered", [](Workspace& workspace, Args const&) {
        auto const& record = *workspace.production();
        for (char const* name : { "tags", "contacts", "locations", "schedules", "callSheets", "shots" }) {
            auto list = record.find(name);
            if (list != record.end() && list->is_array() && !list->empty())
                return Reply::ok(false);
        }
        auto const& lines = (*workspace.budget())["lines"];
        return Reply::ok(!(lines.is_array() && !lines.empty()));
    });
    // The same, opened: the sample script and both records replace the open ones as one step to undo.
    ops.add("production.openWelcome", [](Workspace& workspace, Args const& args) {
        std::optional<std::string> start = args.has("start") ? std::optional<std::string>(args.text("start"))
                                                             : production::next_monday(args.text("today"));
        if (!start || !text::parse_calendar_date(*start))
            return Reply::error(std::string(production::messages::not_a_start_date));
        auto document = formats::read_sample_script(workspace.ids());
        auto records = production::welcome_project(*document, *start, workspace.environment());
        workspace.set_parts({ std::move(document), shared(std::move(records.production)), shared(std::move(records.budget)) });
        return Reply::ok(Json { { "version", workspace.document_version() }, { "start", *start },
            { "toast", production::welcome_toast } });
    });
    // Picture import asks first, before decoding anything: the size the file declares, or why not.
    ops.add_bytes("picture.check", [](Workspace&, Args const&, std::span<const std::uint8_t> bytes) {
        auto checked = production::check_picture(bytes);
        if (auto const* refusal = std::get_if<std::string>(&checked))
            return BytesReply { Reply::error(*refusal).to_json(), {} };
        auto size = std::get<production::PictureSize>(checked);
        return BytesReply { Reply::ok(Json { { "width", size.width }, { "height", size.height } }).to_json(), {} };
    });
}

}
