/*
 * Reads XML text into a tree of XmlElement that owns its strings, and holds the escaping and
 * entity decoding that go with it. parse_xml works in two passes: Scanner walks the whole text,
 * reports faults and enforces the limits, and leaves a simplified copy of the root element;
 * RapidXML then parses that copy, and convert() turns its nodes into XmlElement. The scan must
 * come first because RapidXML recurses into nested elements and relies on the depth limit checked
 * there. RapidXML's nodes point into the scanner's copy, so that buffer must stay alive and
 * unchanged until convert() has finished.
 */
#include <quillane/formats/fdx_messages.h>
#include <quillane/formats/fdx_xml.h>

#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quillane::formats {

namespace {

namespace messages = fdx_messages;
using Failure = std::optional<std::string>;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes of non-ASCII characters count as letters, so names in other scripts read.
bool starts_name(char c)
{
    return is_ascii_letter(c) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool continues_name(char c)
{
    return starts_name(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Expects a value up to 0x10FFFF, which character_reference() ensures. The lead byte carries the
// top bits and the following bytes six bits each: 0x20AC takes the three-byte branch and gives E2
// 82 AC.
void append_utf8(std::string& out, std::uint32_t code_point)
{
    // Surrogates have no valid UTF-8 form, so the replacement character stands in for them.
    if (code_point >= 0xD800 && code_point <= 0xDFFF)
        code_point = 0xFFFD;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// Gives -1 for a character that isn't a digit in the chosen base, which is how
// character_reference() finds the end of the number.
int digit_value(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A character reference at `at` ("&#…;"): its length and code point (0 for one out of range, which
// vanishes), or length 0 when the text there isn't one.
std::pair<std::size_t, std::uint32_t> character_reference(std::string_view text, std::size_t at)
{
    // The caller has already matched "&#" at this place. Only a small 'x' selects hexadecimal;
    // with a capital one no digits are found and the text stays as it is.
    std::size_t i = at + 2;
    bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    std::size_t digits_start = i;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int digit = digit_value(text[i], hex);
        if (digit < 0)
            break;
        // Saturates: any number past the last code point is out of range however long it is.
        value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    }
    // No digits, or no semicolon right after them, means this is ordinary text, and length 0 tells
    // the caller to keep the ampersand.
    if (i == digits_start || i >= text.size() || text[i] != ';')
        return { 0, 0 };
    std::uint32_t code_point = value >= 1 && value <= 0x10FFFF ? static_cast<std::uint32_t>(value) : 0;
    // For "&#65;" at position 0, i stops on the semicolon at 4, so the length is 5 and the code
    // point 65.
    return { i + 1 - at, code_point };
}

// Works in one pass and doesn't look at its own output again, so "&amp;lt;" becomes "&lt;" and not
// "<".
std::string decode_entities(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> named[] = {
        { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' },
    };
    std::string out;
    // Decoding never lengthens the text, so this one reservation is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        i = amp;
        if (text.substr(amp, 2) == "&#") {
            auto [length, code_point] = character_reference(text, amp);
            // A length with code point 0 is a well-formed reference that is out of range: it is
            // stepped over and nothing is written.
            if (length) {
                if (code_point)
                    append_utf8(out, code_point);
                i += length;
                continue;
            }
        } else {
            bool matched = false;
            for (auto const& [entity, character] : named) {
                if (text.substr(amp, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        // Reached by a bare ampersand, an unknown entity or a malformed reference. The '&' is kept
        // and the scan moves on by one, so the characters after it come out as plain text.
        out += '&';
        ++i;
    }
    return out;
}

// The first pass: one forward scan that applies the limits and finds every fault with the reader's
// own sentence, and copies the root element in a plain form for RapidXML to build the tree from.
// The copy has closing tags without trailing blanks, no comments, instructions or NUL bytes, and
// each text of white space alone starts with a character reference, since RapidXML would drop it.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : m_text(text)
    {
    }

    Failure run();
    std::string& root_copy() { return m_copy; }

private:
    Failure markup();
    Failure closing_tag();
    Failure start_tag();
    std::string_view read_name(std::size_t& at) const;
    void copy_text(std::string_view text);
    void copy(std::string_view text);
    // True strictly inside the root element. The root's own start tag comes before this holds, so
    // start_tag() has to test for it separately.
    bool copying() const { return !m_open.empty() && !m_root_done; }

    std::string_view m_text;
    std::size_t m_pos = 0;
    // Names of the elements still open, innermost last. They are views into m_text, so the
    // caller's text must outlive the scanner.
    std::vector<std::string_view> m_open;
    bool m_root_seen = false;
    bool m_root_done = false;
    std::string m_copy;
};

// Alternates between a stretch of text and one piece of markup. Text outside the root is passed
// over without complaint, and markup() either fails or moves m_pos forward, so the loop ends.
Failure Scanner::run()
{
    while (m_pos < m_text.size()) {
        std::size_t lt = m_text.find('<', m_pos);
        std::size_t end = lt == std::string_view::npos ? m_text.size() : lt;
        if (copying())
            copy_text(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        if (lt == std::string_view::npos)
            break;
        if (auto failure = markup())
            return failure;
    }
    // Names the innermost open element, and comes before the root test because an open element
    // means a root was seen.
    if (!m_open.empty())
        return messages::unclosed_element(m_open.back());
    if (!m_root_seen)
        return std::string(messages::no_root_element);
    return std::nullopt;
}

Failure Scanner::markup()
{
    // The order of the tests matters: comments and CDATA also begin with "<!", so they must be
    // recognised before the general declaration case.
    auto rest = m_text.substr(m_pos);
    auto skip_to = [&](std::string_view end) -> Failure {
        std::size_t found = m_text.find(end, m_pos);
        if (found == std::string_view::npos)
            return messages::unclosed(end);
        m_pos = found + end.size();
        return std::nullopt;
    };
    if (rest.starts_with("<!--")) {
        // Stepping past the opening first keeps its two dashes from being taken as part of the
        // closing "-->".
        m_pos += 4;
        return skip_to("-->");
    }
    if (rest.starts_with("<![CDATA[")) {
        std::size_t found = m_text.find("]]>", m_pos + 9);
        if (found == std::string_view::npos)
            return std::string(messages::unclosed_cdata);
        // Copied with its markers, so that RapidXML reports a CDATA node and convert() leaves its
        // content undecoded.
        if (copying())
            copy(m_text.substr(m_pos, found + 3 - m_pos));
        m_pos = found + 3;
        return std::nullopt;
    }
    if (rest.starts_with("<?"))
        return skip_to("?>");
    if (rest.starts_with("<!")) {
        // The '[' of an internal subset counts only before the next '>', so each search ends the
        // scan or moves it past what it looked at.
        std::size_t gt = m_text.find('>', m_pos);
        std::size_t bracket = m_text.find('[', m_pos);
        // In a DOCTYPE with declarations in brackets, the '[' comes before the first '>', which
        // belongs to an inner declaration. Searching for "]>" avoids stopping there.
        if (bracket != std::string_view::npos && (gt == std::string_view::npos || bracket < gt))
            return skip_to("]>");
        return skip_to(">");
    }
    if (rest.starts_with("</"))
        return closing_tag();
    return start_tag();
}

// Moves `at` past the name it returns. When no name starts there, it returns an empty view and
// leaves `at` where it was.
std::string_view Scanner::read_name(std::size_t& at) const
{
    std::size_t start = at;
    if (at >= m_text.size() || !starts_name(m_text[at]))
        return {};
    ++at;
    while (at < m_text.size() && continues_name(m_text[at]))
        ++at;
    return m_text.substr(start, at - start);
}

Failure Scanner::closing_tag()
{
    std::size_t at = m_pos + 2;
    auto name = read_name(at);
    // Testing for an empty stack first keeps back() from being called on it when a closing tag has
    // no partner.
    if (m_open.empty() || name.empty() || name != m_open.back())
        return messages::mismatched_closing_tag(name.empty() ? "?" : name);
    std::size_t gt = m_text.find('>', at);
    if (gt == std::string_view::npos)
        return messages::unclosed(">");
    // Must come before the pop: once the root is off the stack copying() is false, and the root's
    // closing tag would be missing from the copy.
    if (copying()) {
        copy("</");
        copy(name);
        copy(">");
    }
    m_open.pop_back();
    if (m_open.empty())
        m_root_done = true;
    m_pos = gt + 1;
    return std::nullopt;
}

Failure Scanner::start_tag()
{
    std::size_t start = m_pos;
    std::size_t at = m_pos + 1;
    auto name = read_name(at);
    if (name.empty())
        return std::string(messages::bad_tag);
    auto skip_space = [&] {
        while (at < m_text.size() && is_space(m_text[at]))
            ++at;
    };
    for (std::size_t attributes = 0;; ++attributes) {
        skip_space();
        if (at >= m_text.size())
            return messages::bad_tag_named(name);
        // Tested before the limit, so a tag with exactly max_xml_attributes attributes is accepted
        // and only one more is refused.
        if (m_text[at] == '>' || m_text.substr(at, 2) == "/>")
            break;
        if (attributes == max_xml_attributes)
            return messages::too_many_attributes(name);
        if (read_name(at).empty())
            return messages::bad_tag_named(name);
        skip_space();
        if (at >= m_text.size() || m_text[at] != '=')
            return messages::bad_tag_named(name);
        ++at;
        skip_space();
        if (at >= m_text.size() || (m_text[at] != '"' && m_text[at] != '\''))
            return messages::bad_tag_named(name);
        // The value runs to the next quote of the same kind, so a '>' or the other kind of quote
        // inside it doesn't end the tag.
        std::size_t close = m_text.find(m_text[at], at + 1);
        if (close == std::string_view::npos)
            return messages::bad_tag_named(name);
        at = close + 1;
    }
    bool empty = m_text[at] == '/';
    at += empty ? 2 : 1;
    // The stack doesn't hold this element yet, so max_xml_depth elements may be open at once. A
    // self-closing element at the next level is refused too.
    if (m_open.size() >= max_xml_depth)
        return std::string(messages::too_deeply_nested);
    // Only the first top-level element is copied; later ones are scanned for faults and dropped.
    bool is_root = m_open.empty() && !m_root_seen;
    if (is_root)
        m_root_seen = true;
    if (is_root || copying())
        copy(m_text.substr(start, at - start));
    // A self-closing element has no closing tag to pop it, so it stays off the stack; if it is the
    // root, the root is finished here.
    if (!empty)
        m_open.push_back(name);
    else if (is_root)
        m_root_done = true;
    m_pos = at;
    return std::nullopt;
}

void Scanner::copy_text(std::string_view text)
{
    if (text.empty())
        return;
    bool blank = true;
    for (char c : text)
        blank = blank && is_space(c);
    // A line feed and two spaces become "&#10;" and two spaces. RapidXML then sees a character
    // that isn't white space and keeps the text, and convert() decodes it back to the same three
    // characters.
    if (blank) {
        m_copy += "&#" + std::to_string(static_cast<int>(text[0])) + ";";
        text.remove_prefix(1);
    }
    copy(text);
}

// Appends the text without its NUL bytes, because RapidXML would take the first one as the end of
// its input.
void Scanner::copy(std::string_view text)
{
    while (!text.empty()) {
        std::size_t nul = text.find('\0');
        m_copy.append(text.substr(0, nul));
        if (nul == std::string_view::npos)
            break;
        text.remove_prefix(nul + 1);
    }
}

// RapidXML's tree into ours, without recursion; the scan has already bounded the depth.
XmlElement convert(rapidxml::xml_node<char> const& root)
{
    // Fills in the name and attributes only; the loop below adds the children. The sizes are
    // passed along because RapidXML has put no terminators after names and values.
    auto make = [](rapidxml::xml_node<char> const& node) {
        XmlElement element;
        element.name.assign(node.name(), node.name_size());
        std::size_t count = 0;
        for (auto* a = node.first_attribute(); a; a = a->next_attribute())
            ++count;
        element.attributes.reserve(count);
        // A repeated name keeps its first place and takes the later value. Real elements carry a
        // handful, looked through in place; a long list is found by name, so each element is one pass.
        std::unordered_map<std::string_view, std::size_t> places;
        if (count > 16)
            places.reserve(count);
        for (auto* a = node.first_attribute(); a; a = a->next_attribute()) {
            std::string_view name(a->name(), a->name_size());
            std::string value = decode_entities(std::string_view(a->value(), a->value_size()));
            std::size_t place = element.attributes.size();
            if (count > 16) {
                // try_emplace gives back the earlier index for a repeated name and the next free
                // one for a new name, so comparing it with the list's size below tells the two
                // apart.
                place = places.try_emplace(name, place).first->second;
            } else {
                for (std::size_t i = 0; i < element.attributes.size(); ++i) {
                    if (element.attributes[i].first == name) {
                        place = i;
                        break;
                    }
                }
            }
            // For attributes a=1, b=2, a=3 the list ends as a=3, b=2.
            if (place < element.attributes.size())
                element.attributes[place].second = std::move(value);
            else
                element.attributes.emplace_back(std::string(name), std::move(value));
        }
        return element;
    };
    XmlElement result = make(root);
    // Pairs of a node and the element whose children are still to be filled. The element pointers
    // stay good while child lists grow, because each child element sits behind its own unique_ptr.
    // One pass adds all of a node's children, so the order of this stack doesn't affect document
    // order.
    std::vector<std::pair<rapidxml::xml_node<char> const*, XmlElement*>> pending { { &root, &result } };
    while (!pending.empty()) {
        auto [node, element] = pending.back();
        pending.pop_back();
        for (auto* child = node->first_node(); child; child = child->next_sibling()) {
            std::string_view value(child->value(), child->value_size());
            switch (child->type()) {
            case rapidxml::node_data:
                element->children.push_back({ decode_entities(value), nullptr });
                break;
            case rapidxml::node_cdata:
                // CDATA is literal, so an "&amp;" in it stays five characters, unlike in the data
                // case above.
                element->children.push_back({ std::string(value), nullptr });
                break;
            case rapidxml::node_element:
                element->children.push_back({ {}, std::make_unique<XmlElement>(make(*child)) });
                pending.emplace_back(child, element->children.back().element.get());
                break;
            default:
                break;
            }
        }
    }
    return result;
}

}

// Null means the attribute is absent, which differs from a pointer to an empty value. The pointer
// is into this element and holds only while its attribute list is unchanged.
std::string const* XmlElement::attribute(std::string_view attribute_name) const
{
    for (auto const& [name, value] : attributes)
        if (name == attribute_name)
            return &value;
    return nullptr;
}

// Looks at direct children only, in document order; an empty name selects all of them. The
// pointers remain owned by this element.
std::vector<XmlElement const*> XmlElement::elements(std::string_view only_named) const
{
    std::vector<XmlElement const*> found;
    for (auto const& child : children)
        if (child.element && (only_named.empty() || child.element->name == only_named))
            found.push_back(child.element.get());
    return found;
}

XmlElement const* XmlElement::first(std::string_view element_name) const
{
    for (auto const& child : children)
        if (child.element && child.element->name == element_name)
            return child.element.get();
    return nullptr;
}

// Joins the text at all depths in document order: "a", an element holding "b", then "c" gives
// "abc". An explicit stack replaces recursion.
std::string XmlElement::text() const
{
    std::string out;
    // Children are pushed in reverse so that they come off the stack in document order.
    std::vector<XmlChild const*> stack;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back(&*it);
    while (!stack.empty()) {
        XmlChild const* child = stack.back();
        stack.pop_back();
        // A child without an element is a piece of text.
        if (!child->element) {
            out += child->text;
            continue;
        }
        auto const& grand = child->element->children;
        for (auto it = grand.rbegin(); it != grand.rend(); ++it)
            stack.push_back(&*it);
    }
    return out;
}

project::ReadResult<XmlElement> parse_xml(std::string_view text)
{
    using Result = project::ReadResult<XmlElement>;
    Scanner scanner(text);
    if (auto failure = scanner.run())
        return Result::failure(std::move(*failure));
    std::string& copy = scanner.root_copy();
    // RapidXML finds the end of its input by a zero character. It has to be added before data() is
    // taken, since growing the string can move it.
    copy.push_back('\0');
    rapidxml::xml_document<char> document;
    try {
        // This mode leaves the buffer as it is, without terminators or decoded entities. That is
        // why convert() passes sizes everywhere and decodes the entities itself.
        document.parse<rapidxml::parse_non_destructive>(copy.data());
    } catch (rapidxml::parse_error const&) {
        // The scan has read the same text without fault, so this would be a construct the two
        // readers see differently; refuse it rather than guess.
        return Result::failure(std::string(fdx_messages::bad_tag));
    }
    auto* root = document.first_node();
    if (!root)
        return Result::failure(std::string(fdx_messages::no_root_element));
    return convert(*root);
}

std::string escape_xml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        // XML 1.0 allows only tab, line feed and carriage return below 32, so the other control
        // characters are dropped. The unsigned cast matters: where char is signed, UTF-8 bytes
        // would be negative and be dropped as well.
        if (code < 32 && code != 9 && code != 10 && code != 13)
            continue;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Lets the result stand inside a double-quoted attribute. An apostrophe is left alone, so
        // the result must not go into a single-quoted one.
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Gives other files the same decoding that parse_xml applies to text and attribute values.
std::string decode_xml_entities(std::string_view text)
{
    return decode_entities(text);
}

}
