#pragma once

#include <quillane/script/created.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::script {

/// Block positions [begin, end).
struct BlockSpan {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(BlockSpan const&) const = default;
};

/// The blocks a scene move carries: a section alone, or any other block up to the next scene
/// heading or section. Nothing for an unknown id.
std::optional<BlockSpan> scene_span(Blocks const&, std::string_view block_id);

/// Moves the scene span of `block_id` before `target_id`; without a target to the end, but before
/// the page breaks that close the document. Nothing changes when the ids are equal, either is
/// unknown, or the target lies inside the span itself.
DocumentPtr move_scene(DocumentPtr const&, std::string_view block_id, std::optional<std::string_view> target_id);

/// Inserts a section (its text trimmed and cut to 200, "Act" at depth 1 or "Sequence" otherwise
/// when empty) before the target, or at the end. An unknown target makes nothing.
Created insert_section(DocumentPtr const&, IdMaker&, std::string_view text, int depth,
    std::optional<std::string_view> target_id);

/// Sets the synopsis right after a heading: replaces it, removes it when the text is blank, or
/// inserts one. White space is collapsed, leading blanks dropped, the text cut to 1,000.
DocumentPtr set_synopsis(DocumentPtr const&, IdMaker&, std::string_view heading_id, std::string_view text);

/// One line of the outline: a section or a scene.
struct OutlineEntry {
    enum class Kind {
        Section,
        Scene,
    };
    Kind kind = Kind::Scene;
    std::string id;
    /// Sections: 1 to 3.
    int depth = 1;
    /// Sections: the text without its leading "#" signs. Scenes: the heading in upper case.
    std::string text;
    /// Scenes: counted from 0 over the scenes that aren't omitted.
    std::size_t index = 0;
    std::optional<std::string> synopsis;
    std::optional<std::string> synopsis_id;
    // FIXME: the scene-list entry of the same id joins here once the production scene list exists.
};

/// The outline of the document: its sections and its scenes that aren't omitted, in order.
std::vector<OutlineEntry> outline_entries(Document const&);

}
