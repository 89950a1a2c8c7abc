#include <quillane/text/json_limits.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace quillane::text {

namespace {

using Object = OrderedJson::object_t;
using Array = OrderedJson::array_t;
using ObjectEntries = std::vector<Object::value_type, Object::allocator_type>;

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape starting at `at`, or -1 when there is none.
long escaped_unit(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return -1;
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        int digit = hex_value(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool is_high_surrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Builds the value as nlohmann's own DOM parser does, but refuses nesting past the limit before it
// is built and finds repeated keys through a hash once an object grows, so that neither depth nor a
// hostile object with many keys can cost more than linear time.
class Builder final : public nlohmann::json_sax<OrderedJson> {
public:
    explicit Builder(std::size_t max_depth)
        : m_max_depth(max_depth)
    {
    }

    OrderedJson take() { return std::move(m_root); }

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, string_t const&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(OrderedJson::object()); }
    bool start_array(std::size_t) override { return open(OrderedJson::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override
    {
        Open& top = m_open.back();
        auto& entries = static_cast<ObjectEntries&>(top.value->get_ref<Object&>());
        std::size_t index = position_of(top, entries, key);
        if (index == entries.size())
            entries.emplace_back(std::move(key), nullptr);
        m_slot = &entries[index].second;
        return true;
    }

    bool parse_error(std::size_t, std::string const&, nlohmann::detail::exception const&) override { return false; }

private:
    struct Open {
        OrderedJson* value;
        // Key positions, kept only once the object is large enough for a linear search to matter.
        std::unordered_map<std::string, std::size_t> index;
    };

    static constexpr std::size_t linear_search_keys = 16;

    // Where the key already is, or the end when it is new (then it is recorded as going there).
    static std::size_t position_of(Open& top, ObjectEntries const& entries, std::string const& key)
    {
        if (entries.size() < linear_search_keys) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].first == key)
                    return i;
            }
            return entries.size();
        }
        if (top.index.empty()) {
            top.index.reserve(entries.size() * 2);
            for (std::size_t i = 0; i < entries.size(); ++i)
                top.index.emplace(entries[i].first, i);
        }
        return top.index.try_emplace(key, entries.size()).first->second;
    }

    template<typename Value>
    OrderedJson* place(Value&& value)
    {
        if (m_open.empty()) {
            m_root = std::forward<Value>(value);
            return &m_root;
        }
        OrderedJson& top = *m_open.back().value;
        if (top.is_array()) {
            auto& items = top.get_ref<Array&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *m_slot = std::forward<Value>(value);
        return m_slot;
    }

    template<typename Value>
    bool put(Value&& value)
    {
        place(std::forward<Value>(value));
        return true;
    }

    bool open(OrderedJson empty)
    {
        if (m_open.size() >= m_max_depth)
            return false;
        // The container is not moved while it is open: only the innermost open value grows.
        m_open.push_back({ place(std::move(empty)), {} });
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        return true;
    }

    std::size_t m_max_depth;
    OrderedJson m_root;
    std::vector<Open> m_open;
    OrderedJson* m_slot = nullptr;
};

}

// Backslashes only occur inside strings in valid JSON, so no tracking of quotes is needed.
std::optional<std::string> without_lone_surrogates(std::string_view text)
{
    std::optional<std::string> repaired;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        long unit = escaped_unit(text, i);
        if (unit < 0) {
            ++i; // skips the escaped character, which may itself be a backslash
            continue;
        }
        if (is_high_surrogate(unit) && is_low_surrogate(escaped_unit(text, i + 6))) {
            i += 11;
            continue;
        }
        if (!is_high_surrogate(unit) && !is_low_surrogate(unit)) {
            i += 5;
            continue;
        }
        if (!repaired)
            repaired.emplace().reserve(text.size());
        repaired->append(text.substr(copied, i - copied));
        repaired->append("\\ufffd");
        copied = i + 6;
        i += 5;
    }
    if (repaired)
        repaired->append(text.substr(copied));
    return repaired;
}

std::optional<OrderedJson> parse_json(std::string_view text, std::size_t max_depth)
{
    auto repaired = without_lone_surrogates(text);
    std::string_view input = repaired ? std::string_view(*repaired) : text;
    Builder builder(max_depth);
    bool parsed = OrderedJson::sax_parse(input.begin(), input.end(), &builder, nlohmann::json::input_format_t::json,
        true, false);
    if (!parsed)
        return std::nullopt;
    return builder.take();
}

}
