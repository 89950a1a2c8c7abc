/*
 * Builds blocks and documents for the revision tests and turns results back into plain strings
 * that are easy to compare. Blocks are made first and gathered into a script; the helpers that add
 * a mark or a history work on copies, so one block or document can serve several variants in a
 * test.
 */
#pragma once

#include <quillane/script/document.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Small scripts written inline, with ids chosen by the test so expectations can name blocks.
namespace quillane::script::testing {

// The tweak runs last, so it can override the id, type or text as well as set further fields.
// After that the block is shared as const and can't be edited in place.
inline BlockPtr block(BlockType type, std::string id, std::string text = {}, std::function<void(Block&)> const& tweak = {})
{
    Block out;
    out.id = std::move(id);
    out.type = type;
    out.text = std::move(text);
    if (tweak)
        tweak(out);
    return std::make_shared<Block const>(std::move(out));
}

inline BlockPtr heading(std::string id, std::optional<std::string> number = {}, std::string text = "INT. ROOM - DAY")
{
    // The lambda holds number by reference, which works because block() calls it before returning.
    return block(BlockType::SceneHeading, std::move(id), std::move(text), [&](Block& b) { b.scene_number = number; });
}

inline BlockPtr action(std::string id, std::string text = "Something happens.")
{
    return block(BlockType::Action, std::move(id), std::move(text));
}

// The original keeps its own mark. The copy has the same id, so the two are versions of one block.
inline BlockPtr marked(BlockPtr const& original, std::string colour)
{
    auto copy = std::make_shared<Block>(*original);
    copy->revision = std::move(colour);
    return copy;
}

// The history and the page lock are left at their defaults, and every script gets the same
// document id.
inline DocumentPtr script(Blocks blocks, FormatId format = FormatId::Feature)
{
    auto out = std::make_shared<Document>();
    out->id = "doc_test";
    out->format = format;
    out->blocks = std::move(blocks);
    return out;
}

// Replaces the whole history instead of adding to it; the other fields, including a page lock, are
// copied over.
inline DocumentPtr with_revisions(DocumentPtr const& document, std::vector<RevisionEntry> revisions)
{
    auto out = std::make_shared<Document>(*document);
    out->revisions = std::move(revisions);
    return out;
}

inline std::vector<std::string> block_ids(Document const& document)
{
    std::vector<std::string> out;
    for (BlockPtr const& b : document.blocks)
        out.push_back(b->id);
    return out;
}

/// The scene number of every heading, "-" where there is none.
inline std::vector<std::string> scene_numbers(Document const& document)
{
    std::vector<std::string> out;
    for (BlockPtr const& b : document.blocks) {
        if (b->type == BlockType::SceneHeading)
            out.push_back(b->scene_number.value_or("-"));
    }
    return out;
}

/// Each block's id and revision mark, "id:colour", or the bare id when unmarked.
inline std::vector<std::string> marks(Document const& document)
{
    std::vector<std::string> out;
    for (BlockPtr const& b : document.blocks)
        out.push_back(b->revision ? b->id + ":" + *b->revision : b->id);
    return out;
}

}
