/*
 * Carries either a value or an error in one variant. The two are told apart by position, not type,
 * so `T` and `Error` may be the same type.
 */
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace quillane::project {

/// What a reader of outside data hands back: the clean value, or the sentence of the first check
/// that failed.
template<typename T, typename Error = std::string>
class ReadResult {
public:
    // Implicit, so a reader can simply return its value.
    ReadResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }

    static ReadResult failure(Error error) { return ReadResult(std::in_place_index<1>, std::move(error)); }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T const& value() const
    {
        assert(ok());
        return std::get<0>(m_state);
    }
    // Moves the value out while `ok()` stays true, so call it once and read nothing from `value()`
    // afterwards.
    T take()
    {
        assert(ok());
        return std::move(std::get<0>(m_state));
    }
    Error const& error() const
    {
        assert(!ok());
        return std::get<1>(m_state);
    }

private:
    template<std::size_t Index, typename Value>
    ReadResult(std::in_place_index_t<Index> index, Value&& value)
        : m_state(index, std::forward<Value>(value))
    {
    }

    std::variant<T, Error> m_state;
};

}
