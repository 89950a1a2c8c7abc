/*
 * Runs named operations on one workspace, with arguments and answers as JSON text. The constructor
 * fills the table of operations; call and call_bytes then follow the same path: find the handler,
 * parse the arguments, run it under guarded(). A failure at any of these steps is answered with an
 * error reply.
 */
#include <quillane/door.h>
#include <quillane/door_messages.h>

#include <new>

namespace quillane {

namespace {

// Empty text means no arguments and gives an empty object. JSON that parses but isn't an object,
// such as "[1]", is turned away just like broken JSON.
std::optional<Json> parse_args(std::string_view args_json)
{
    if (args_json.empty())
        return Json::object();
    // The final false makes the parser return a discarded value instead of throwing, which matters
    // because this runs outside guarded().
    Json parsed = Json::parse(args_json.begin(), args_json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// Exceptions stop here: whatever an operation throws becomes a sentence, never a crash of the caller.
template<typename Run, typename Fail>
auto guarded(std::string_view op, Run&& run, Fail&& fail) -> decltype(run())
{
    // The bad_alloc handler must stand before the one for std::exception, its base class. An
    // ArgumentError passes its own sentence on; the other two give a general one naming the
    // operation.
    try {
        return run();
    } catch (ArgumentError const& error) {
        return fail(error.what());
    } catch (std::bad_alloc const&) {
        return fail(door_messages::out_of_memory(op));
    } catch (std::exception const&) {
        return fail(door_messages::internal_failure(op));
    }
}

std::string error_json(std::string sentence)
{
    return Reply::error(std::move(sentence)).to_json();
}

}

Door::Door(Environment& environment)
    : m_workspace(environment)
{
    add_app_ops(m_ops);
    add_script_ops(m_ops);
    add_headings_ops(m_ops);
    add_layout_ops(m_ops);
    add_project_ops(m_ops);
    add_revisions_ops(m_ops);
    add_fountain_ops(m_ops);
    add_workspace_ops(m_ops);
    add_fdx_ops(m_ops);
    add_export_ops(m_ops);
    add_checker_ops(m_ops);
    add_pdf_ops(m_ops);
    add_layout_reader_ops(m_ops);
    add_production_ops(m_ops);
    add_breakdown_ops(m_ops);
    add_schedule_ops(m_ops);
    add_call_sheet_ops(m_ops);
    add_report_ops(m_ops);
    add_on_set_ops(m_ops);
    add_people_ops(m_ops);
    add_weather_ops(m_ops);
    add_budget_ops(m_ops);
    add_compare_ops(m_ops);
    add_post_ops(m_ops);
    add_previs_ops(m_ops);
    add_import_ops(m_ops);
}

std::string Door::call(std::string_view op, std::string_view args_json)
{
    OpHandler const* handler = m_ops.find(op);
    if (!handler)
        return error_json(door_messages::unknown_operation(op));
    auto args = parse_args(args_json);
    if (!args)
        return error_json(door_messages::unreadable_arguments(op));
    // to_json() is called inside the guarded function, so a failure while writing the reply is
    // caught as well.
    return guarded(
        op, [&] { return (*handler)(m_workspace, Args(op, *args)).to_json(); }, error_json);
}

BytesReply Door::call_bytes(std::string_view op, std::string_view args_json, std::span<const std::uint8_t> bytes)
{
    // Errors travel in the JSON part of the reply, with no bytes beside it.
    auto fail = [](std::string sentence) { return BytesReply { error_json(std::move(sentence)), {} }; };
    BytesOpHandler const* handler = m_ops.find_bytes(op);
    if (!handler)
        return fail(door_messages::unknown_operation(op));
    auto args = parse_args(args_json);
    if (!args)
        return fail(door_messages::unreadable_arguments(op));
    return guarded(op, [&] { return (*handler)(m_workspace, Args(op, *args), bytes); }, fail);
}

}
