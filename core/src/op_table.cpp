/*
 * Builds the JSON reply of an operation, reads its arguments by name and type, and keeps the
 * handlers that are looked up by name. The typed argument readers share one check, member, which
 * throws an ArgumentError for a missing or wrongly typed value, while value, has and optional_text
 * allow for an absent one.
 */
#include <quillane/door_messages.h>
#include <quillane/op_table.h>

namespace quillane {

std::string Reply::to_json() const
{
    // The text goes in as it stands, without being parsed, so it must already be JSON. The 7 extra
    // bytes are the six before it and the closing brace.
    if (m_text) {
        std::string out;
        out.reserve(m_text->size() + 7);
        out += "{\"ok\":";
        out += *m_text;
        out += '}';
        return out;
    }
    Json out = Json::object();
    if (is_ok())
        out["ok"] = m_value;
    else
        out["error"] = *m_error;
    // Texts inside a project may hold broken UTF-8 from an old file; replace rather than throw.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The reference points into the arguments object and lasts no longer than that does.
Json const& Args::member(std::string_view name, std::string_view kind, bool (Json::*is_kind)() const noexcept) const
{
    auto it = m_object.find(name);
    if (it == m_object.end() || !((*it).*is_kind)())
        throw ArgumentError(door_messages::argument_missing(m_op, name, kind));
    return *it;
}

std::string const& Args::text(std::string_view name) const
{
    return member(name, "text", &Json::is_string).get_ref<std::string const&>();
}

std::int64_t Args::integer(std::string_view name) const
{
    Json const& value = member(name, "a whole number", &Json::is_number);
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // A number written as 3.0 is taken as 3, while 3.5 casts to 3, differs from the original and
    // is refused.
    double number = value.get<double>();
    auto whole = static_cast<std::int64_t>(number);
    if (static_cast<double>(whole) != number)
        throw ArgumentError(door_messages::argument_missing(m_op, name, "a whole number"));
    return whole;
}

double Args::number(std::string_view name) const
{
    return member(name, "a number", &Json::is_number).get<double>();
}

bool Args::flag(std::string_view name) const
{
    return member(name, "true or false", &Json::is_boolean).get<bool>();
}

Json const& Args::object(std::string_view name) const
{
    return member(name, "an object", &Json::is_object);
}

Json const& Args::array(std::string_view name) const
{
    return member(name, "a list", &Json::is_array);
}

Json const& Args::value(std::string_view name) const
{
    // Static so that the reference returned for an absent name stays valid; it holds JSON null.
    static Json const missing;
    auto it = m_object.find(name);
    return it == m_object.end() ? missing : *it;
}

bool Args::has(std::string_view name) const
{
    auto it = m_object.find(name);
    return it != m_object.end() && !it->is_null();
}

std::optional<std::string> Args::optional_text(std::string_view name) const
{
    // Absent and null both give no value, but a present value of another type still throws.
    if (!has(name))
        return std::nullopt;
    return text(name);
}

void OpTable::add(std::string name, OpHandler handler)
{
    m_ops.emplace(std::move(name), std::move(handler));
}

void OpTable::add_bytes(std::string name, BytesOpHandler handler)
{
    m_bytes_ops.emplace(std::move(name), std::move(handler));
}

OpHandler const* OpTable::find(std::string_view name) const
{
    auto it = m_ops.find(name);
    return it == m_ops.end() ? nullptr : &it->second;
}

BytesOpHandler const* OpTable::find_bytes(std::string_view name) const
{
    auto it = m_bytes_ops.find(name);
    return it == m_bytes_ops.end() ? nullptr : &it->second;
}

}
