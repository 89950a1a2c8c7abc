/*
 * Edits and lists a script by its scenes: moves a scene, inserts a section, sets a synopsis and
 * builds the outline. A scene has no object of its own; it is the run of blocks that `scene_span`
 * finds, from a heading up to the next heading or section, and its synopsis is the block right
 * after the heading. Edits work on a copy of the block list and return a new document through
 * `with_blocks`, or the same pointer when the request changes nothing or names an unknown id.
 */
#include <quillane/script/new_document.h>
#include <quillane/script/scenes.h>
#include <quillane/script/styles.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>

namespace quillane::script {

namespace {

// Both text limits count UTF-16 units, as they are applied with `cut_utf16`.
constexpr std::size_t section_text_limit = 200;
constexpr std::size_t synopsis_text_limit = 1'000;
constexpr int outline_depth_limit = 3;

bool ends_scene(BlockType type)
{
    return type == BlockType::SceneHeading || type == BlockType::Section;
}

DocumentPtr with_blocks(DocumentPtr const& document, Blocks blocks)
{
    Document changed = *document;
    changed.blocks = std::move(blocks);
    return std::make_shared<Document const>(std::move(changed));
}

// A section's level from its "#" signs, and its text without them.
std::pair<int, std::string> strip_section_marks(std::string const& text)
{
    // `## Arrival` gives level 2 and `Arrival`. At most three signs are taken, so `####x` gives
    // level 3 and keeps `#x`.
    std::size_t marks = 0;
    while (marks < outline_depth_limit && marks < text.size() && text[marks] == '#')
        ++marks;
    if (marks == 0)
        return { 1, text };
    std::u16string rest = text::to_utf16(std::string_view(text).substr(marks));
    std::size_t blanks = 0;
    while (blanks < rest.size() && text::is_white_space(rest[blanks]))
        ++blanks;
    return { static_cast<int>(marks), text::to_utf8(std::u16string_view(rest).substr(blanks)) };
}

}

std::optional<BlockSpan> scene_span(Blocks const& blocks, std::string_view block_id)
{
    auto begin = find_block(blocks, block_id);
    if (!begin)
        return std::nullopt;
    // A section is a span of one block, so moving it leaves the scenes under it where they are.
    if (blocks[*begin]->type == BlockType::Section)
        return BlockSpan { *begin, *begin + 1 };
    std::size_t end = *begin + 1;
    while (end < blocks.size() && !ends_scene(blocks[end]->type))
        ++end;
    return BlockSpan { *begin, end };
}

DocumentPtr move_scene(DocumentPtr const& document, std::string_view block_id, std::optional<std::string_view> target_id)
{
    Blocks const& blocks = document->blocks;
    auto span = scene_span(blocks, block_id);
    if (!span || (target_id && *target_id == block_id))
        return document;
    std::optional<std::size_t> target;
    if (target_id) {
        target = find_block(blocks, *target_id);
        // A target inside the moved span would leave with it: there is nowhere to put the scene.
        if (!target || (*target >= span->begin && *target < span->end))
            return document;
    }

    Blocks rest;
    rest.reserve(blocks.size());
    rest.insert(rest.end(), blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(span->begin));
    rest.insert(rest.end(), blocks.begin() + static_cast<std::ptrdiff_t>(span->end), blocks.end());

    std::size_t position = 0;
    if (target) {
        // `rest` lacks the span, so a target after it has shifted down: with a span from 1 up to 3
        // and a target at 5, the scene goes in at 3. The target itself is pushed back, which puts
        // the scene before it.
        position = *target < span->begin ? *target : *target - (span->end - span->begin);
    } else {
        // With no target the scene goes last, but ahead of page breaks that close the rest of the
        // script.
        position = rest.size();
        while (position > 0 && rest[position - 1]->type == BlockType::PageBreak)
            --position;
    }
    // Putting the span back where it was cut out rebuilds the same order, so no new document is
    // made.
    if (position == span->begin)
        return document;
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(position), blocks.begin() + static_cast<std::ptrdiff_t>(span->begin),
        blocks.begin() + static_cast<std::ptrdiff_t>(span->end));
    return with_blocks(document, std::move(rest));
}

Created insert_section(DocumentPtr const& document, IdMaker& ids, std::string_view text, int depth,
    std::optional<std::string_view> target_id)
{
    std::size_t position = document->blocks.size();
    if (target_id) {
        auto target = find_block(document->blocks, *target_id);
        if (!target)
            return { document, {} };
        position = *target;
    }
    // Clamped before the title is chosen, since the default name depends on the depth.
    depth = std::clamp(depth, block_limits::min_depth, block_limits::max_depth);
    std::string title(text::cut_utf16(text::trim(text), section_text_limit));
    if (title.empty())
        title = depth == 1 ? "Act" : "Sequence";
    Block section = new_block(ids, BlockType::Section, std::move(title));
    section.depth = depth;
    std::string id = section.id;
    Blocks blocks = document->blocks;
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(position), std::make_shared<Block const>(std::move(section)));
    return { with_blocks(document, std::move(blocks)), std::move(id) };
}

DocumentPtr set_synopsis(DocumentPtr const& document, IdMaker& ids, std::string_view heading_id, std::string_view text)
{
    auto heading = find_block(document->blocks, heading_id);
    if (!heading)
        return document;
    // White space is collapsed before the cut, so long runs of it don't use up the limit.
    std::string synopsis(text::cut_utf16(text::trim_start(text::collapse_white_space(text)), synopsis_text_limit));
    bool blank = text::is_blank(synopsis);
    std::size_t next = *heading + 1;
    Blocks blocks = document->blocks;
    if (next < blocks.size() && blocks[next]->type == BlockType::Synopsis) {
        // Blank text means no synopsis: an existing one is removed here, and in the other branch
        // none is inserted.
        if (blank) {
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(next));
        } else {
            BlockPtr replaced = replace_text_keeping_styles(blocks[next], std::move(synopsis));
            // The same pointer back means nothing was replaced, so the document stays as it is.
            if (replaced == blocks[next])
                return document;
            blocks[next] = std::move(replaced);
        }
    } else {
        if (blank)
            return document;
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(next),
            std::make_shared<Block const>(new_block(ids, BlockType::Synopsis, std::move(synopsis))));
    }
    return with_blocks(document, std::move(blocks));
}

std::vector<OutlineEntry> outline_entries(Document const& document)
{
    std::vector<OutlineEntry> entries;
    Blocks const& blocks = document.blocks;
    std::size_t scene_index = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Block const& block = *blocks[i];
        if (block.type == BlockType::Section) {
            auto [marked_depth, text] = strip_section_marks(block.text);
            OutlineEntry entry;
            entry.kind = OutlineEntry::Kind::Section;
            entry.id = block.id;
            // A stored depth wins over the signs in the text and is capped at 3; the signs are
            // stripped from the text either way.
            entry.depth = block.depth ? std::min(outline_depth_limit, *block.depth) : marked_depth;
            entry.text = std::move(text);
            entries.push_back(std::move(entry));
        } else if (block.type == BlockType::SceneHeading && !block.omitted.value_or(false)) {
            OutlineEntry entry;
            entry.kind = OutlineEntry::Kind::Scene;
            entry.id = block.id;
            entry.text = text::to_upper(block.text);
            // Omitted scenes are left out and don't use up an index, so the indexes run 0, 1, 2
            // over the scenes listed.
            entry.index = scene_index++;
            if (i + 1 < blocks.size() && blocks[i + 1]->type == BlockType::Synopsis) {
                entry.synopsis = blocks[i + 1]->text;
                entry.synopsis_id = blocks[i + 1]->id;
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}
