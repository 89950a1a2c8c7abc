/*
 * Looks up host commands by name and checks their JSON arguments before a handler runs. `prepare`
 * gives either a refusal or a PreparedCall, which holds a pointer to the table's row and copies of
 * the declared arguments; `PreparedCall::run` then calls the handler. The getters of Args rely on
 * that check and throw for a name that is not in the object, which `run` turns into an error
 * answer. The table must outlive its prepared calls, since they point into it.
 */
#include "command_table.h"

#include "messages.h"

#include <cmath>
#include <stdexcept>

namespace quillane::host {

namespace {

std::string kind_words(ArgSpec const& argument)
{
    switch (argument.type) {
    case ArgType::Text:
        return "text";
    case ArgType::Integer:
        if (argument.min && argument.max)
            return "a whole number from " + std::to_string(*argument.min) + " to " + std::to_string(*argument.max);
        return "a whole number";
    case ArgType::Number:
        return "a number";
    case ArgType::Flag:
        return "true or false";
    case ArgType::Object:
        return "an object";
    case ArgType::Array:
        return "a list";
    case ArgType::Any:
        return "a value";
    }
    return "a value";
}

// JavaScript has only doubles, so 3 may arrive as 3.0; 3.5 or 1e300 is not a whole number.
std::optional<std::int64_t> whole_number(Json const& value)
{
    if (value.is_number_integer()) {
        // An unsigned value above INT64_MAX would not survive the conversion to a signed one, so
        // 9223372036854775808 is refused.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return value.get<std::int64_t>();
    }
    if (!value.is_number_float())
        return std::nullopt;
    double number = value.get<double>();
    // Above 2^53 - 1 neighbouring whole numbers can share one double, so the number that was meant
    // is no longer certain. The bound also keeps the cast below within the range of int64.
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9007199254740991.0)
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

bool matches(ArgSpec const& argument, Json const& value)
{
    switch (argument.type) {
    case ArgType::Text:
        return value.is_string();
    case ArgType::Integer: {
        auto number = whole_number(value);
        // Both bounds are inclusive and each is checked on its own, so one may be given alone;
        // kind_words names the range only when both are set.
        return number && (!argument.min || *number >= *argument.min) && (!argument.max || *number <= *argument.max);
    }
    case ArgType::Number:
        return value.is_number();
    case ArgType::Flag:
        return value.is_boolean();
    case ArgType::Object:
        return value.is_object();
    case ArgType::Array:
        return value.is_array();
    case ArgType::Any:
        return true;
    }
    return false;
}

Json const& member(Json const& object, std::string_view name)
{
    auto it = object.find(name);
    // Reached when a handler reads an undeclared name, or an absent optional argument without
    // asking `has` first.
    if (it == object.end())
        throw std::logic_error("argument read outside its command's schema");
    return *it;
}

}

bool Args::has(std::string_view name) const
{
    return m_object.contains(name);
}

std::string const& Args::text(std::string_view name) const
{
    return member(m_object, name).get_ref<std::string const&>();
}

std::int64_t Args::integer(std::string_view name) const
{
    // Meant for arguments declared as Integer: `matches` has then already shown that whole_number
    // gives a value, and 3.0 reads as 3.
    return *whole_number(member(m_object, name));
}

double Args::number(std::string_view name) const
{
    return member(m_object, name).get<double>();
}

bool Args::flag(std::string_view name) const
{
    return member(m_object, name).get<bool>();
}

Json const& Args::value(std::string_view name) const
{
    return member(m_object, name);
}

std::optional<std::string> Args::optional_text(std::string_view name) const
{
    if (!has(name))
        return std::nullopt;
    return text(name);
}

std::optional<std::int64_t> Args::optional_integer(std::string_view name) const
{
    if (!has(name))
        return std::nullopt;
    return integer(name);
}

Answer PreparedCall::run() const
{
    try {
        return command->handler(args);
    } catch (std::exception const&) {
        // The answer names only the command; the exception's own text is dropped here.
        return Answer::error(messages::command_failed(command->name));
    }
}

void CommandTable::add(Command command)
{
    // Copied first, because the command is moved into the map in the same call and takes its name
    // along.
    std::string name = command.name;
    if (!m_commands.emplace(std::move(name), std::move(command)).second)
        throw std::logic_error("a host command was added twice");
}

Command const* CommandTable::find(std::string_view name) const
{
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : &it->second;
}

std::variant<Answer, PreparedCall> CommandTable::prepare(std::string_view name, Json const& args) const
{
    Command const* command = find(name);
    if (!command)
        return Answer::error(messages::unknown_command(name));
    if (!args.is_object())
        return Answer::error(messages::arguments_not_an_object(name));

    // Only the declared arguments reach the handler; an optional one given as null counts as absent.
    Json checked = Json::object();
    for (ArgSpec const& argument : command->args) {
        auto it = args.find(argument.name);
        // For type Any, null is a value of its own and is passed on, so a handler can tell it from
        // an absent argument.
        bool absent = it == args.end() || (it->is_null() && argument.type != ArgType::Any);
        if (absent) {
            if (argument.presence == Presence::Required)
                return Answer::error(messages::argument_missing(name, argument.name, kind_words(argument)));
            continue;
        }
        if (!matches(argument, *it))
            return Answer::error(messages::argument_missing(name, argument.name, kind_words(argument)));
        checked[argument.name] = *it;
    }
    return PreparedCall {command, Args(std::move(checked))};
}

std::vector<std::string> CommandTable::names() const
{
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (auto const& [name, command] : m_commands)
        out.push_back(name);
    return out;
}

}
