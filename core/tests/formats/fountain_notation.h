#pragma once

#include <quillane/script/document.h>

#include <string>
#include <vector>

// Blocks written compactly, one string each, so a failing test prints what it got in the notation
// of what it expected: ".EXT. DOCK - NIGHT #12#" a heading, "!Rain." action, "@LENA (V.O.) ^" a cue,
// "_(beat)" a parenthetical, "=Hello." dialogue, ">CUT TO:" a transition, "><THE END" centred,
// "~la la" a lyric, "##Sequence" a section of depth 2, "+Synopsis" a synopsis, "[[note]]" a note,
// "===" a page break. Styles follow in braces: "!Run now {b0-3 i4-7}".
namespace quillane::testing {

inline std::string style_notation(script::StyleRuns const& runs)
{
    if (runs.empty())
        return {};
    std::string out = " {";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        auto const& run = runs[i];
        if (i)
            out += ' ';
        if (run.bold)
            out += 'b';
        if (run.italic)
            out += 'i';
        if (run.underline)
            out += 'u';
        out += std::to_string(run.start) + "-" + std::to_string(run.end);
    }
    return out + "}";
}

inline std::string block_notation(script::Block const& block)
{
    using script::BlockType;
    std::string out;
    switch (block.type) {
    case BlockType::SceneHeading:
        out = "." + block.text;
        if (block.scene_number)
            out += " #" + *block.scene_number + "#";
        break;
    case BlockType::Action:
        out = "!" + block.text;
        break;
    case BlockType::Character:
        out = "@" + block.text;
        if (block.extension)
            out += " (" + *block.extension + ")";
        if (block.dual.value_or(false))
            out += " ^";
        break;
    case BlockType::Parenthetical:
        out = "_" + block.text;
        break;
    case BlockType::Dialogue:
        out = "=" + block.text;
        break;
    case BlockType::Transition:
        out = ">" + block.text;
        break;
    case BlockType::Centered:
        out = "><" + block.text;
        break;
    case BlockType::Lyric:
        out = "~" + block.text;
        break;
    case BlockType::Section:
        out = std::string(static_cast<std::size_t>(block.depth.value_or(0)), '#') + block.text;
        break;
    case BlockType::Synopsis:
        out = "+" + block.text;
        break;
    case BlockType::Note:
        out = "[[" + block.text + "]]";
        break;
    case BlockType::PageBreak:
        out = "===" + block.text;
        break;
    default:
        out = "?" + block.text;
        break;
    }
    return out + style_notation(block.styles);
}

inline std::vector<std::string> notation(script::Document const& document)
{
    std::vector<std::string> out;
    for (auto const& block : document.blocks)
        out.push_back(block_notation(*block));
    return out;
}

}
