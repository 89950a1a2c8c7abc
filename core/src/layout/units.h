#pragma once

#include "block_lines.h"

#include <quillane/layout/format_metrics.h>
#include <quillane/script/block.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

namespace quillane::layout {

/// One block inside a unit, with the lines it prints and what pagination reads of it, so that
/// filling pages doesn't go back to the block.
struct UnitBlock {
    /// Into the document's block list.
    script::BlockPtr const* block = nullptr;
    std::uint32_t index = 0;
    script::BlockType type = script::BlockType::Action;
    Role role = Role::Element;
    /// The block's revision colour (for the page's colour), none for white or no revision.
    std::string const* revision = nullptr;
    int revision_rank = 0;
    Placement placement;
    /// Kept alive by the memo during the run and by the pagination's storage after it.
    BlockLines const* lines = nullptr;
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

/// What building units reads of a block, remembered by the block's identity and position so that an
/// unchanged block is not visited again (blocks lie scattered in memory; the reads cost more than
/// the work).
struct BlockFacts {
    script::BlockType type = script::BlockType::Action;
    bool dual = false;
    int revision_rank = 0;
    /// The revision colour when it ranks above white.
    std::string const* revision = nullptr;
};

class BlockFactsMemo {
public:
    /// Starts a run over a document of `count` blocks.
    void start_run(std::size_t count);
    BlockFacts const& facts(std::size_t position, script::Block const&);

private:
    struct Known {
        script::Block const* block = nullptr;
        BlockFacts facts;
    };
    std::vector<Known> m_previous;
    std::vector<Known> m_current;
    std::ptrdiff_t m_shift = 0;
};

struct Units {
    std::vector<Unit> units;
    std::vector<UnitBlock> blocks;
    /// The positions of the scene headings among the blocks, hidden or not.
    std::vector<std::size_t> headings;
    /// The positions of the blocks that print (or break the page), while building.
    std::vector<std::size_t> shown;
    std::vector<BlockFacts const*> shown_facts;
    BlockFactsMemo facts;
};

/// The blocks [begin, end) grouped into units: hidden blocks dropped, speeches gathered, dual
/// dialogue paired, shot rows in two columns. The lines the units print are added to `keep`.
/// `out` is filled afresh; its storage is reused from run to run.
void build_units(script::Blocks const&, std::size_t begin, std::size_t end, FormatMetrics const&, BlockLinesMemo&,
    std::vector<std::shared_ptr<void const>>& keep, Units& out);

/// The rows of a run of unit blocks: every line, with the blank after each line at double spacing.
int column_height(std::vector<UnitBlock> const&, std::size_t begin, std::size_t end);

}
