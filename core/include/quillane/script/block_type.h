#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillane::script {

/// The element kinds a script is made of. The order is the order of the element table.
enum class BlockType {
    SceneHeading,
    Action,
    Character,
    Parenthetical,
    Dialogue,
    Transition,
    Shot,
    Centered,
    Lyric,
    PageBreak,
    ActBreak,
    ActEnd,
    Section,
    Synopsis,
    Note,
    ChapterHeading,
    Paragraph,
    SceneBreak,
    AvRow,
};

/// Every block type, in table order.
std::span<BlockType const> all_block_types();

/// The id stored in files, e.g. "scene_heading".
std::string_view block_type_id(BlockType);

/// The name the element bar shows, e.g. "Scene Heading".
std::string_view block_type_name(BlockType);

/// The type with that stored id; nothing for any other text.
std::optional<BlockType> block_type_from_id(std::string_view id);

/// Sections, synopses, hidden notes and page breaks are never printed as text.
bool is_printed(BlockType);

}
