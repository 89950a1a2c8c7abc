#pragma once

#include "answer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillane::host {

enum class ArgType { Text, Integer, Number, Flag, Object, Array, Any };
enum class Presence { Required, Optional };

/// One named argument of a command. Integers may carry an inclusive range.
struct ArgSpec {
    std::string name;
    ArgType type;
    Presence presence = Presence::Required;
    std::optional<std::int64_t> min = std::nullopt;
    std::optional<std::int64_t> max = std::nullopt;
};

/// A command's named arguments, already checked against its schema: reading one cannot fail.
class Args {
public:
    explicit Args(Json object)
        : m_object(std::move(object))
    {
    }

    bool has(std::string_view name) const;
    std::string const& text(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    double number(std::string_view name) const;
    bool flag(std::string_view name) const;
    Json const& value(std::string_view name) const;

    std::optional<std::string> optional_text(std::string_view name) const;
    std::optional<std::int64_t> optional_integer(std::string_view name) const;

    Json const& json() const { return m_object; }

private:
    Json m_object;
};

/// Where a command runs: on the main thread, answering at once, or on a worker so that other commands
/// keep answering meanwhile (the answer still reaches the page from the main thread).
enum class Runs { OnMainThread, InBackground };

using CommandHandler = std::function<Answer(Args const&)>;

/// One row of the command table.
struct Command {
    std::string name;
    std::vector<ArgSpec> args;
    CommandHandler handler;
    Runs runs = Runs::OnMainThread;
};

/// A command found and its arguments checked, ready to run.
struct PreparedCall {
    Command const* command;
    Args args;

    Answer run() const;
};

/// The host's commands by exact, case-sensitive name.
///
/// **Example**
///     table.add({"lan_send", {{"conn", ArgType::Integer}, {"data", ArgType::Text}}, send_frame});
///     auto call = table.prepare("lan_send", args);  // an Answer when refused, else a PreparedCall
class CommandTable {
public:
    /// Adds a row; a second row of the same name is a programming error.
    void add(Command command);

    Command const* find(std::string_view name) const;

    /// Finds the command and checks its arguments, so that a refused call runs nothing.
    std::variant<Answer, PreparedCall> prepare(std::string_view name, Json const& args) const;

    std::vector<std::string> names() const;

private:
    std::map<std::string, Command, std::less<>> m_commands;
};

}
