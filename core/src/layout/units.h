#pragma once

#include "block_lines.h"

#include <quillane/layout/format_metrics.h>
#include <quillane/script/block.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace quillane::layout {

/// One block inside a unit, with the lines it prints.
struct UnitBlock {
    script::BlockPtr block;
    std::size_t index = 0;
    Role role = Role::Element;
    Placement placement;
    std::shared_ptr<BlockLines const> lines;
};

enum class UnitKind {
    /// A page break: nothing printed, a new page started.
    Empty,
    Single,
    /// A cue and the dialogue and parentheticals after it.
    Speech,
    /// Dual dialogue or a commercial's shot row: two columns side by side.
    Columns,
};

/// What pagination places as a whole: a block, a speech, or a two-column row.
struct Unit {
    UnitKind kind = UnitKind::Single;
    bool new_page = false;
    bool keep_with_next = false;
    bool splittable = false;
    int space_before = 0;
    /// Blocks of the unit (the left column of a two-column unit), as positions in `Units::blocks`.
    std::size_t begin = 0;
    std::size_t end = 0;
    /// The right column of a two-column unit.
    std::size_t right_begin = 0;
    std::size_t right_end = 0;
    int height = 0;
};

struct Units {
    std::vector<Unit> units;
    std::vector<UnitBlock> blocks;
};

/// The blocks [begin, end) grouped into units: hidden blocks dropped, speeches gathered, dual
/// dialogue paired, shot rows in two columns.
Units build_units(script::Blocks const&, std::size_t begin, std::size_t end, FormatMetrics const&, BlockLinesMemo&);

/// The rows of a run of unit blocks: every line, with the blank after each line at double spacing.
int column_height(std::vector<UnitBlock> const&, std::size_t begin, std::size_t end);

}
