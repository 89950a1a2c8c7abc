#pragma once

#include <quillane/script/document.h>

#include <initializer_list>
#include <string>

namespace quillane::testing {

/// A block with a fixed id, for documents written out in a test.
inline script::BlockPtr block(std::string id, script::BlockType type, std::string text = {})
{
    return std::make_shared<script::Block const>(script::Block { .id = std::move(id), .type = type, .text = std::move(text) });
}

inline script::DocumentPtr document(std::initializer_list<script::BlockPtr> blocks,
    script::FormatId format = script::FormatId::Feature)
{
    script::Document made;
    made.id = "doc_test";
    made.format = format;
    made.blocks.assign(blocks.begin(), blocks.end());
    return std::make_shared<script::Document const>(std::move(made));
}

/// The block ids in order, separated by blanks: "s1 a1 s2".
inline std::string ids_of(script::Document const& made)
{
    std::string out;
    for (auto const& entry : made.blocks) {
        if (!out.empty())
            out += ' ';
        out += entry->id;
    }
    return out;
}

}
