/*
 * Groups a range of script blocks into the units that pagination places. build_units first reads
 * each block's facts through a memo and lists the shown blocks, then walks that list and turns it
 * into units, with a builder fetching the lines at the width of each role. Units refer to their
 * blocks by positions in one shared list. The memo's start_run must come before build_units, with
 * a count that covers the end of the range.
 */
#include "revision_colours.h"
#include "units.h"

#include <algorithm>

namespace quillane::layout {

using script::BlockType;

namespace {

bool kept_with_next(BlockType type)
{
    return type == BlockType::SceneHeading || type == BlockType::Transition || type == BlockType::ActBreak
        || type == BlockType::Shot;
}

bool in_speech(BlockType type)
{
    return type == BlockType::Dialogue || type == BlockType::Parenthetical;
}

class UnitBuilder {
public:
    UnitBuilder(FormatMetrics const& format, BlockLinesMemo& memo, std::vector<std::shared_ptr<void const>>& keep,
        Units& units)
        : m_format(format)
        , m_memo(memo)
        , m_keep(keep)
        , m_units(units)
    {
    }

    // The video and audio roles read av_columns unchecked, so they may be asked for only when the
    // format has those columns. The block type plays no part in choosing their metrics.
    Placement placement(BlockType type, Role role) const
    {
        ElementMetrics const* metrics = nullptr;
        switch (role) {
        case Role::Element:
            metrics = &element_metrics(m_format, type);
            break;
        case Role::DualLeft:
            metrics = &dual_metrics(DualSide::Left, type);
            break;
        case Role::DualRight:
            metrics = &dual_metrics(DualSide::Right, type);
            break;
        case Role::Video:
            metrics = &m_format.av_columns->video;
            break;
        case Role::Audio:
            metrics = &m_format.av_columns->audio;
            break;
        }
        return { metrics, chars_per_line(m_format.page, metrics->width) };
    }

    // Stores the address of the caller's block pointer, so the block list must not move while the
    // units are in use.
    void add_block(script::BlockPtr const& block, std::size_t index, BlockFacts const& facts, Role role)
    {
        UnitBlock added;
        added.block = &block;
        added.index = static_cast<std::uint32_t>(index);
        added.type = facts.type;
        added.role = role;
        added.revision_rank = facts.revision_rank;
        added.revision = facts.revision;
        added.placement = placement(facts.type, role);
        auto const& lines = m_memo.lines(block, role, added.placement);
        // Shared ownership goes into keep because the unit block holds just a raw pointer to the
        // lines.
        m_keep.push_back(lines);
        added.lines = lines.get();
        m_units.blocks.push_back(added);
    }

private:
    FormatMetrics const& m_format;
    BlockLinesMemo& m_memo;
    std::vector<std::shared_ptr<void const>>& m_keep;
    Units& m_units;
};

}

// The last run's facts become the ones to search, and the current list starts again with empty
// entries. References from facts() are good for one run, as later runs reuse both lists.
void BlockFactsMemo::start_run(std::size_t count)
{
    m_previous.swap(m_current);
    m_current.assign(count, Known {});
    m_shift = 0;
}

// An edit inserts or deletes a block or two: after a miss the memo looks one place either side and
// follows the shift from there.
BlockFacts const& BlockFactsMemo::facts(std::size_t position, script::Block const& block)
{
    // The position must be below the count given to start_run. A second request in the same run,
    // as when a speech is paired, is answered here.
    Known& current = m_current[position];
    if (current.block == &block)
        return current.facts;
    // Signed arithmetic lets a shift of -1 at position 0 be turned down. Blocks match by address,
    // not by content, so a changed block has to arrive as a new object to be read again.
    auto known_at = [&](std::ptrdiff_t shift) {
        auto at = static_cast<std::ptrdiff_t>(position) + shift;
        return at >= 0 && static_cast<std::size_t>(at) < m_previous.size()
            && m_previous[static_cast<std::size_t>(at)].block == &block;
    };
    // With a block inserted at position 3, the old block 3 now sits at 4: shifts 0 and 1 miss
    // there, -1 finds it, and the blocks after it are found with -1 at the first try.
    for (std::ptrdiff_t shift : { m_shift, m_shift + 1, m_shift - 1 }) {
        if (known_at(shift)) {
            m_shift = shift;
            current = m_previous[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + shift)];
            return current.facts;
        }
    }
    current.block = &block;
    current.facts.type = block.type;
    current.facts.dual = block.dual.value_or(false);
    current.facts.revision_rank = 0;
    current.facts.revision = nullptr;
    // A rank of 0 counts as no revision and leaves the pointer null. Otherwise it points into the
    // block itself, which must outlive the facts and the units that copy them.
    if (block.revision) {
        current.facts.revision_rank = revision_rank(*block.revision);
        if (current.facts.revision_rank > 0)
            current.facts.revision = &*block.revision;
    }
    return current.facts;
}

int column_height(std::vector<UnitBlock> const& blocks, std::size_t begin, std::size_t end)
{
    int rows = 0;
    for (std::size_t i = begin; i < end; ++i)
        rows += blocks[i].lines->height();
    return rows;
}

void build_units(script::Blocks const& all, std::size_t begin, std::size_t end, FormatMetrics const& format,
    BlockLinesMemo& memo, std::vector<std::shared_ptr<void const>>& keep, Units& out)
{
    out.units.clear();
    out.blocks.clear();
    out.headings.clear();
    out.shown.clear();
    UnitBuilder builder(format, memo, keep, out);

    // Hidden blocks go first, so that a hidden note inside a speech doesn't break it.
    auto& shown = out.shown;
    // These point into the memo's current list, which keeps its size until the next start_run, so
    // they hold through the second loop.
    auto& facts = out.shown_facts;
    facts.clear();
    for (std::size_t i = begin; i < end; ++i) {
        BlockFacts const& known = out.facts.facts(i, *all[i]);
        if (known.type == BlockType::SceneHeading)
            out.headings.push_back(i);
        if (known.type == BlockType::PageBreak || !element_metrics(format, known.type).hidden) {
            shown.push_back(i);
            facts.push_back(&known);
        }
    }

    for (std::size_t s = 0; s < shown.size(); ++s) {
        std::size_t index = shown[s];
        script::BlockPtr const& block = all[index];
        BlockFacts const& known = *facts[s];
        ElementMetrics const& metrics = element_metrics(format, known.type);
        Unit unit;
        unit.begin = out.blocks.size();

        if (known.type == BlockType::PageBreak) {
            unit.kind = UnitKind::Empty;
            unit.new_page = true;
            unit.end = unit.begin;
            out.units.push_back(unit);
            continue;
        }

        // Without column metrics in the format the row falls through to a single unit. With them
        // the same block is added twice, once for each column, and the longer side sets the
        // height: 5 and 3 rows make 5.
        if (known.type == BlockType::AvRow && format.av_columns) {
            unit.kind = UnitKind::Columns;
            builder.add_block(block, index, known, Role::Video);
            unit.end = out.blocks.size();
            unit.right_begin = unit.end;
            builder.add_block(block, index, known, Role::Audio);
            unit.right_end = out.blocks.size();
            unit.space_before = format.av_columns->video.space_before;
            unit.new_page = metrics.new_page;
            unit.height = std::max(column_height(out.blocks, unit.begin, unit.end),
                column_height(out.blocks, unit.right_begin, unit.right_end));
            out.units.push_back(unit);
            continue;
        }

        if (known.type == BlockType::Character) {
            // Finds the last shown block of the speech. Dialogue with no cue before it doesn't get
            // here and becomes a single unit.
            std::size_t last = s;
            while (last + 1 < shown.size() && in_speech(facts[last + 1]->type))
                ++last;
            // Only a speech directly before can take a partner. Of three speeches in a row with
            // the last two marked dual, the first two pair up and the third starts a new speech,
            // since the pair's kind is now Columns.
            bool dual = known.dual && !out.units.empty() && out.units.back().kind == UnitKind::Speech;
            if (dual) {
                // The speech before becomes the left column; both are laid out again at dual widths.
                Unit& pair = out.units.back();
                // Copied out first, because the resize below drops these entries and add_block
                // then writes over their place.
                std::vector<UnitBlock> left(out.blocks.begin() + static_cast<std::ptrdiff_t>(pair.begin),
                    out.blocks.begin() + static_cast<std::ptrdiff_t>(pair.end));
                out.blocks.resize(pair.begin);
                for (auto const& earlier : left)
                    builder.add_block(*earlier.block, earlier.index, out.facts.facts(earlier.index, **earlier.block), Role::DualLeft);
                pair.end = out.blocks.size();
                pair.right_begin = pair.end;
                for (std::size_t k = s; k <= last; ++k)
                    builder.add_block(all[shown[k]], shown[k], *facts[k], Role::DualRight);
                pair.right_end = out.blocks.size();
                // The pair keeps the left speech's space before and page start; the right cue's
                // own are not read.
                pair.kind = UnitKind::Columns;
                pair.splittable = false;
                pair.height = std::max(column_height(out.blocks, pair.begin, pair.end),
                    column_height(out.blocks, pair.right_begin, pair.right_end));
                s = last;
                continue;
            }
            unit.kind = UnitKind::Speech;
            for (std::size_t k = s; k <= last; ++k)
                builder.add_block(all[shown[k]], shown[k], *facts[k], Role::Element);
            unit.end = out.blocks.size();
            unit.splittable = true;
            unit.space_before = metrics.space_before;
            unit.new_page = metrics.new_page;
            unit.height = column_height(out.blocks, unit.begin, unit.end);
            out.units.push_back(unit);
            s = last;
            continue;
        }

        unit.kind = UnitKind::Single;
        builder.add_block(block, index, known, Role::Element);
        unit.end = out.blocks.size();
        unit.space_before = metrics.space_before;
        unit.new_page = metrics.new_page;
        unit.keep_with_next = kept_with_next(known.type);
        unit.splittable = known.type == BlockType::Action || known.type == BlockType::Paragraph;
        unit.height = column_height(out.blocks, unit.begin, unit.end);
        out.units.push_back(unit);
    }
}

}
