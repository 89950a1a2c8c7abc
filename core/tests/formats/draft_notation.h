#pragma once

#include <quillane/script/document.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillane::testing {

/// A draft written line by line: "#INT. HOUSE - DAY" a heading, "#5|INT. HOUSE - DAY" one numbered 5,
/// "#5*|…" an omitted one, "@BOB" a cue, "=Hi." dialogue, anything else action. Ids are the prefix
/// and the line's position: "o0", "o1"…
inline script::DocumentPtr draft(std::string_view prefix, std::initializer_list<std::string_view> lines)
{
    script::Document made;
    made.id = "doc_test";
    std::size_t at = 0;
    for (std::string_view line : lines) {
        script::Block block;
        block.id = std::string(prefix) + std::to_string(at++);
        if (line.starts_with('#')) {
            block.type = script::BlockType::SceneHeading;
            line.remove_prefix(1);
            if (auto bar = line.find('|'); bar != std::string_view::npos) {
                std::string_view number = line.substr(0, bar);
                if (number.ends_with('*')) {
                    block.omitted = true;
                    number.remove_suffix(1);
                }
                block.scene_number = std::string(number);
                line.remove_prefix(bar + 1);
            }
        } else if (line.starts_with('@')) {
            block.type = script::BlockType::Character;
            line.remove_prefix(1);
        } else if (line.starts_with('=')) {
            block.type = script::BlockType::Dialogue;
            line.remove_prefix(1);
        }
        block.text = std::string(line);
        made.blocks.push_back(std::make_shared<script::Block const>(std::move(block)));
    }
    return std::make_shared<script::Document const>(std::move(made));
}

}
