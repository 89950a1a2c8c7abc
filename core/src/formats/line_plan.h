#pragma once

#include <quillane/formats/compare.h>

// The alignment of two block lists by position, before it is written out as lines: what merging a
// new draft needs to carry ids and notes over from one block to its counterpart.
namespace quillane::formats::detail {

struct PlannedLine {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    ChangeMark mark = ChangeMark::Same;
    std::size_t old_index = none;
    std::size_t new_index = none;
};

std::vector<PlannedLine> plan_lines(std::span<script::BlockPtr const> old_blocks, std::span<script::BlockPtr const> new_blocks);

}
