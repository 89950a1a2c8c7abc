/*
 * Holds two layers of text: whole sentences to show, and short reasons without a full stop, which
 * `not_readable` puts in parentheses and closes with one.
 */
#pragma once

#include <string>
#include <string_view>

// What the Final Draft reader and writer, and the XML reader under them, say when they refuse.
namespace quillane::formats::fdx_messages {

inline constexpr std::string_view export_not_screen = "Final Draft export is for screenplays and teleplays.";
inline constexpr std::string_view not_final_draft = "Not a Final Draft file.";
inline constexpr std::string_view no_content = "The Final Draft file has no script content.";
// A reason ending in its own full stop would give two; "Unclosed <Content>" becomes "Not a
// readable Final Draft file (Unclosed <Content>).".
inline std::string not_readable(std::string_view reason)
{
    return "Not a readable Final Draft file (" + std::string(reason) + ").";
}

// The XML reader's reasons.
inline std::string unclosed(std::string_view end) { return "Unclosed " + std::string(end); }
inline constexpr std::string_view unclosed_cdata = "Unclosed CDATA";
// Takes the bare name, since the brackets and slash are added here: "Scene" gives "Mismatched
// closing tag </Scene>".
inline std::string mismatched_closing_tag(std::string_view name)
{
    return "Mismatched closing tag </" + std::string(name) + ">";
}
inline constexpr std::string_view bad_tag = "Bad tag";
inline std::string bad_tag_named(std::string_view name) { return "Bad tag <" + std::string(name) + ">"; }
// Goes with `max_xml_depth`, 64 levels of elements.
inline constexpr std::string_view too_deeply_nested = "Too deeply nested";
inline std::string too_many_attributes(std::string_view name)
{
    return "Too many attributes on <" + std::string(name) + ">";
}
inline std::string unclosed_element(std::string_view name) { return "Unclosed <" + std::string(name) + ">"; }
inline constexpr std::string_view no_root_element = "No root element";

}
