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
    UnitBuilder(FormatMetrics const& format, BlockLinesMemo& memo)
        : m_format(format)
        , m_memo(memo)
    {
    }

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

    void add_block(script::BlockPtr const& block, std::size_t index, Role role)
    {
        Placement where = placement(block->type, role);
        m_units.blocks.push_back({ block, index, role, where, m_memo.lines(block, role, where) });
    }

    Units& units() { return m_units; }

private:
    FormatMetrics const& m_format;
    BlockLinesMemo& m_memo;
    Units m_units;
};

}

int column_height(std::vector<UnitBlock> const& blocks, std::size_t begin, std::size_t end)
{
    int rows = 0;
    for (std::size_t i = begin; i < end; ++i)
        rows += blocks[i].lines->height();
    return rows;
}

Units build_units(script::Blocks const& all, std::size_t begin, std::size_t end, FormatMetrics const& format,
    BlockLinesMemo& memo)
{
    UnitBuilder builder(format, memo);
    Units& out = builder.units();

    // Hidden blocks go first, so that a hidden note inside a speech doesn't break it.
    std::vector<std::size_t> shown;
    shown.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        BlockType type = all[i]->type;
        if (type == BlockType::PageBreak || !element_metrics(format, type).hidden)
            shown.push_back(i);
    }

    for (std::size_t s = 0; s < shown.size(); ++s) {
        std::size_t index = shown[s];
        script::BlockPtr const& block = all[index];
        ElementMetrics const& metrics = element_metrics(format, block->type);
        Unit unit;
        unit.begin = out.blocks.size();

        if (block->type == BlockType::PageBreak) {
            unit.kind = UnitKind::Empty;
            unit.new_page = true;
            unit.end = unit.begin;
            out.units.push_back(unit);
            continue;
        }

        if (block->type == BlockType::AvRow && format.av_columns) {
            unit.kind = UnitKind::Columns;
            builder.add_block(block, index, Role::Video);
            unit.end = out.blocks.size();
            unit.right_begin = unit.end;
            builder.add_block(block, index, Role::Audio);
            unit.right_end = out.blocks.size();
            unit.space_before = format.av_columns->video.space_before;
            unit.new_page = metrics.new_page;
            unit.height = std::max(column_height(out.blocks, unit.begin, unit.end),
                column_height(out.blocks, unit.right_begin, unit.right_end));
            out.units.push_back(unit);
            continue;
        }

        if (block->type == BlockType::Character) {
            std::size_t last = s;
            while (last + 1 < shown.size() && in_speech(all[shown[last + 1]]->type))
                ++last;
            bool dual = block->dual.value_or(false) && !out.units.empty() && out.units.back().kind == UnitKind::Speech;
            if (dual) {
                // The speech before becomes the left column; both are laid out again at dual widths.
                Unit& pair = out.units.back();
                std::vector<UnitBlock> left(out.blocks.begin() + static_cast<std::ptrdiff_t>(pair.begin),
                    out.blocks.begin() + static_cast<std::ptrdiff_t>(pair.end));
                out.blocks.resize(pair.begin);
                for (auto const& earlier : left)
                    builder.add_block(earlier.block, earlier.index, Role::DualLeft);
                pair.end = out.blocks.size();
                pair.right_begin = pair.end;
                for (std::size_t k = s; k <= last; ++k)
                    builder.add_block(all[shown[k]], shown[k], Role::DualRight);
                pair.right_end = out.blocks.size();
                pair.kind = UnitKind::Columns;
                pair.splittable = false;
                pair.height = std::max(column_height(out.blocks, pair.begin, pair.end),
                    column_height(out.blocks, pair.right_begin, pair.right_end));
                s = last;
                continue;
            }
            unit.kind = UnitKind::Speech;
            for (std::size_t k = s; k <= last; ++k)
                builder.add_block(all[shown[k]], shown[k], Role::Element);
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
        builder.add_block(block, index, Role::Element);
        unit.end = out.blocks.size();
        unit.space_before = metrics.space_before;
        unit.new_page = metrics.new_page;
        unit.keep_with_next = kept_with_next(block->type);
        unit.splittable = block->type == BlockType::Action || block->type == BlockType::Paragraph;
        unit.height = column_height(out.blocks, unit.begin, unit.end);
        out.units.push_back(unit);
    }
    return std::move(out);
}

}
