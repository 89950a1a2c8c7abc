#pragma once

#include <quillane/project/read_result.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillane::formats {

struct XmlElement;

/// A child of an element: a text (`element` empty) or an element.
struct XmlChild {
    std::string text;
    std::unique_ptr<XmlElement> element;
};

/// An element of an XML tree, with its attributes decoded and its children in document order.
struct XmlElement {
    std::string name;
    /// In order of first appearance; a repeated attribute keeps its later value.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlChild> children;

    /// The attribute's value, or nothing.
    std::string const* attribute(std::string_view attribute_name) const;
    /// The child elements, or only those of that name.
    std::vector<XmlElement const*> elements(std::string_view only_named = {}) const;
    /// The first child element of that name, or nothing.
    XmlElement const* first(std::string_view element_name) const;
    /// Every descendant text, in document order.
    std::string text() const;
};

/// The deepest nesting of elements a document may have.
inline constexpr std::size_t max_xml_depth = 64;
/// The most attributes one element may carry: far more than any real file writes on one.
inline constexpr std::size_t max_xml_attributes = 1'000;

/// Reads XML text into its root element. Comments, instructions and the document type declaration
/// are skipped (entities it declares are never expanded); character references and the five
/// predefined entities are decoded, other entities stay as written; white space is kept. Text and
/// further elements outside the root are dropped. A document that can't be read gives the reason,
/// such as "Unclosed <Paragraph>", "Too deeply nested" or "Too many attributes on <Paragraph>".
project::ReadResult<XmlElement> parse_xml(std::string_view text);

/// Character references and the five predefined entities decoded as `parse_xml` decodes them.
std::string decode_xml_entities(std::string_view text);

/// The text with the control characters XML can't carry deleted and &, <, > and " escaped.
std::string escape_xml(std::string_view text);

}
