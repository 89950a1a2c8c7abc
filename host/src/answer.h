/*
 * Carries a command's outcome as a JSON value or an error sentence; the presence of the optional
 * error decides which. Test is_ok() before error_message(), which dereferences that optional
 * unchecked.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace quillane::host {

using Json = nlohmann::json;

/// A command's answer: a JSON value, or a sentence for the user.
class Answer {
public:
    // Called without a value, it answers JSON null: success with nothing to report.
    static Answer ok(Json value = nullptr) { return Answer(std::move(value), std::nullopt); }
    static Answer error(std::string sentence) { return Answer(nullptr, std::move(sentence)); }

    bool is_ok() const { return !m_error.has_value(); }
    Json const& value() const { return m_value; }
    std::string const& error_message() const { return *m_error; }

private:
    Answer(Json value, std::optional<std::string> error)
        : m_value(std::move(value))
        , m_error(std::move(error))
    {
    }

    Json m_value;
    std::optional<std::string> m_error;
};

}
