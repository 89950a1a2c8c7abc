#pragma once

#include <quillane/environment.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillane {

using Json = nlohmann::json;

class Workspace;

/// An operation's answer: a value, or a sentence for the user.
class Reply {
public:
    static Reply ok(Json value) { return Reply(std::move(value), {}); }
    static Reply error(std::string sentence) { return Reply(nullptr, std::move(sentence)); }

    /// A value already written as JSON text, passed on as it is: a large answer that a cache keeps
    /// as text is neither copied into a JSON tree nor written again.
    static Reply ok_text(std::shared_ptr<std::string const> json_text)
    {
        Reply reply(nullptr, {});
        reply.m_text = std::move(json_text);
        return reply;
    }

    bool is_ok() const { return !m_error.has_value(); }
    Json const& value() const { return m_value; }
    std::string const& error_message() const { return *m_error; }

    /// `{"ok": value}` or `{"error": sentence}`.
    std::string to_json() const;

private:
    Reply(Json value, std::optional<std::string> error)
        : m_value(std::move(value))
        , m_error(std::move(error))
    {
    }

    Json m_value;
    std::optional<std::string> m_error;
    std::shared_ptr<std::string const> m_text;
};

struct BytesReply {
    std::string json;
    Bytes bytes;
};

/// A request's named arguments. Reading a missing or mistyped one stops the operation before it does
/// anything, with a sentence naming the argument and the operation.
class Args {
public:
    Args(std::string_view op, Json const& object)
        : m_op(op)
        , m_object(object)
    {
    }

    std::string const& text(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    double number(std::string_view name) const;
    bool flag(std::string_view name) const;
    Json const& object(std::string_view name) const;
    Json const& array(std::string_view name) const;

    /// Any value, of whatever kind; null when missing. For readers that take anything.
    Json const& value(std::string_view name) const;

    bool has(std::string_view name) const;
    std::optional<std::string> optional_text(std::string_view name) const;

private:
    Json const& member(std::string_view name, std::string_view kind, bool (Json::*is_kind)() const noexcept) const;

    std::string_view m_op;
    Json const& m_object;
};

/// Thrown only by `Args`; the door turns it into the reply's sentence.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using OpHandler = std::function<Reply(Workspace&, Args const&)>;
using BytesOpHandler = std::function<BytesReply(Workspace&, Args const&, std::span<const std::uint8_t>)>;

/// The operations of every area, by name (`area.verbNoun`).
class OpTable {
public:
    void add(std::string name, OpHandler handler);
    void add_bytes(std::string name, BytesOpHandler handler);

    OpHandler const* find(std::string_view name) const;
    BytesOpHandler const* find_bytes(std::string_view name) const;

private:
    std::map<std::string, OpHandler, std::less<>> m_ops;
    std::map<std::string, BytesOpHandler, std::less<>> m_bytes_ops;
};

/// Each area adds its operations here; the door calls them all once.
void add_app_ops(OpTable&);
void add_script_ops(OpTable&);
void add_headings_ops(OpTable&);
void add_layout_ops(OpTable&);
void add_project_ops(OpTable&);
void add_revisions_ops(OpTable&);
void add_fountain_ops(OpTable&);
void add_workspace_ops(OpTable&);
void add_fdx_ops(OpTable&);
void add_export_ops(OpTable&);
void add_checker_ops(OpTable&);
void add_pdf_ops(OpTable&);
void add_layout_reader_ops(OpTable&);
void add_production_ops(OpTable&);
void add_breakdown_ops(OpTable&);
void add_schedule_ops(OpTable&);
void add_call_sheet_ops(OpTable&);
void add_people_ops(OpTable&);
void add_weather_ops(OpTable&);
void add_budget_ops(OpTable&);
void add_compare_ops(OpTable&);
void add_post_ops(OpTable&);
void add_previs_ops(OpTable&);
void add_import_ops(OpTable&);
void add_report_ops(OpTable&);
void add_on_set_ops(OpTable&);

}
