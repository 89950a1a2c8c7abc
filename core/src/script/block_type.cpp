/*
 * Keeps one table that ties each block type to its id and its display name, and answers lookups
 * from it. Going from type to row is a direct index, while going from id to type is a search. The
 * ids are also what the document JSON writes as a block's type, so changing one changes what is
 * saved.
 */
#include <quillane/script/block_type.h>

#include <array>

namespace quillane::script {

namespace {

struct BlockTypeRow {
    BlockType type;
    std::string_view id;
    std::string_view name;
};

// The rows must stand in the order of the enum's values, because row uses the value as an index. A
// size raised without a row to match would leave a last row with an empty id and name.
constexpr std::array<BlockTypeRow, 19> rows { {
    { BlockType::SceneHeading, "scene_heading", "Scene Heading" },
    { BlockType::Action, "action", "Action" },
    { BlockType::Character, "character", "Character" },
    { BlockType::Parenthetical, "parenthetical", "Parenthetical" },
    { BlockType::Dialogue, "dialogue", "Dialogue" },
    { BlockType::Transition, "transition", "Transition" },
    { BlockType::Shot, "shot", "Shot" },
    { BlockType::Centered, "centered", "Centered" },
    { BlockType::Lyric, "lyric", "Lyric" },
    { BlockType::PageBreak, "page_break", "Page Break" },
    { BlockType::ActBreak, "act_break", "Act Break" },
    { BlockType::ActEnd, "act_end", "End of Act" },
    { BlockType::Section, "section", "Section" },
    { BlockType::Synopsis, "synopsis", "Synopsis" },
    { BlockType::Note, "note", "Hidden Note" },
    { BlockType::ChapterHeading, "chapter_heading", "Chapter" },
    { BlockType::Paragraph, "paragraph", "Paragraph" },
    { BlockType::SceneBreak, "scene_break", "Scene Break" },
    { BlockType::AvRow, "av_row", "Shot Row" },
} };

// Copied from rows at compile time, so the list of types can't drift from the table.
constexpr std::array<BlockType, 19> types = [] {
    std::array<BlockType, 19> out {};
    for (std::size_t i = 0; i < rows.size(); ++i)
        out[i] = rows[i].type;
    return out;
}();

BlockTypeRow const& row(BlockType type)
{
    return rows[static_cast<std::size_t>(type)];
}

}

std::span<BlockType const> all_block_types()
{
    return types;
}

std::string_view block_type_id(BlockType type)
{
    return row(type).id;
}

std::string_view block_type_name(BlockType type)
{
    return row(type).name;
}

std::optional<BlockType> block_type_from_id(std::string_view id)
{
    // The match is exact, so an id in another letter case gives nullopt.
    for (auto const& candidate : rows) {
        if (candidate.id == id)
            return candidate.type;
    }
    return std::nullopt;
}

bool is_printed(BlockType type)
{
    return type != BlockType::Section && type != BlockType::Synopsis && type != BlockType::Note
        && type != BlockType::PageBreak;
}

}
