#include "page_filler.h"

#include <quillane/layout/messages.h>

#include <algorithm>

namespace quillane::layout {

using script::BlockType;

namespace {

bool may_split(BlockType type)
{
    return type == BlockType::Dialogue || type == BlockType::Action || type == BlockType::Paragraph;
}

bool is_blank_row(Line const& line)
{
    return line.kind == blank_kind && !line.right;
}

LineCell made_up_cell(std::string_view kind, std::string_view text, UnitBlock const& cue)
{
    LineCell cell;
    cell.kind = kind;
    cell.text = text;
    cell.left = cue.placement.metrics->left;
    cell.width = cue.placement.metrics->width;
    cell.align = cue.placement.metrics->align;
    cell.underline = cue.placement.metrics->underline;
    return cell;
}

}

LineCell blank_cell()
{
    LineCell cell;
    cell.kind = blank_kind;
    return cell;
}

PageFiller::PageFiller(Pagination& out, int lines_per_page, BlockLinesMemo& memo, std::vector<int>& rows_by_block)
    : m_out(out)
    , m_lines_per_page(lines_per_page)
    , m_memo(memo)
    , m_rows_by_block(rows_by_block)
{
}

void PageFiller::fill(Units const& units)
{
    for (auto const& block : units.blocks)
        m_out.storage.push_back(block.lines);
    for (std::size_t k = 0; k < units.units.size(); ++k) {
        Unit const& unit = units.units[k];
        // A new-page heading right after "ACT ONE" stays on the act's page.
        bool has_lines = unit.kind != UnitKind::Empty && unit.height > 0;
        if (unit.new_page && !(has_lines && m_only_blanks_and_act_breaks))
            close_page();
        if (unit.kind == UnitKind::Empty)
            continue;
        int space_before = used() == 0 ? 0 : unit.space_before;
        if (!fits(unit, units, k, space_before)) {
            int room = m_lines_per_page - used() - space_before;
            if (unit.splittable && room > 0) {
                if (auto split = find_split(unit, units, room)) {
                    print_split(unit, units, *split, space_before);
                    continue;
                }
            }
            close_page();
            space_before = 0;
        }
        print_blanks(space_before);
        print_rows(unit_rows(unit, units), unit.kind == UnitKind::Speech ? &units.blocks[unit.begin] : nullptr);
    }
}

// A unit kept with the next needs room for the next unit's space and up to two of its lines too.
bool PageFiller::fits(Unit const& unit, Units const& units, std::size_t unit_position, int space_before) const
{
    int needed = space_before + unit.height;
    if (unit.keep_with_next && unit_position + 1 < units.units.size()) {
        Unit const& next = units.units[unit_position + 1];
        if (!next.new_page && next.kind != UnitKind::Empty) {
            needed += next.space_before;
            if (next.kind == UnitKind::Columns) {
                needed += std::min(2, next.height);
            } else {
                int first = units.blocks[next.begin].lines->height() + (next.end - next.begin > 1 ? 1 : 0);
                needed += std::min(2, first);
            }
        }
    }
    return used() + needed <= m_lines_per_page;
}

// The last acceptable cut puts the most text on this page: the head fits (with a line kept for
// "(MORE)" under a speech), and at least two lines stay on each side, the cue not counting.
std::optional<PageFiller::Split> PageFiller::find_split(Unit const& unit, Units const& units, int room)
{
    bool speech = unit.kind == UnitKind::Speech;
    int reserve = speech ? 1 : 0;
    int cue_rows = speech ? units.blocks[unit.begin].lines->height() : 0;
    std::optional<Split> best;
    int before = 0;
    for (std::size_t b = unit.begin; b < unit.end; ++b) {
        UnitBlock const& block = units.blocks[b];
        int height = block.lines->height();
        if (may_split(block.block->type)) {
            int after = unit.height - before - height;
            for (auto const& cut : m_memo.cuts(block.block, block.role, block.placement)) {
                int head = before + cut.head_rows;
                int tail = cut.tail_rows + after;
                if (head + reserve <= room && head - cue_rows >= 2 && tail >= 2)
                    best = Split { b, cut.byte_offset };
            }
        }
        before += height;
    }
    return best;
}

void PageFiller::print_split(Unit const& unit, Units const& units, Split split, int space_before)
{
    UnitBlock const& cut_block = units.blocks[split.block];
    auto pieces = split_block(*cut_block.block, cut_block.placement, split.offset);
    m_out.storage.push_back(pieces.head);
    m_out.storage.push_back(pieces.tail);
    UnitBlock const* cue = unit.kind == UnitKind::Speech ? &units.blocks[unit.begin] : nullptr;

    Rows head;
    for (std::size_t b = unit.begin; b < split.block; ++b)
        add_column(head, units.blocks[b], *units.blocks[b].lines);
    add_column(head, cut_block, *pieces.head);
    print_blanks(space_before);
    print_rows(head, nullptr);
    if (cue)
        print_more(*cue);
    close_page();
    if (cue)
        print_continued_cue(*cue);

    Rows tail;
    add_column(tail, cut_block, *pieces.tail);
    for (std::size_t b = split.block + 1; b < unit.end; ++b)
        add_column(tail, units.blocks[b], *units.blocks[b].lines);
    print_rows(tail, cue);
}

void PageFiller::add_column(Rows& rows, UnitBlock const& block, BlockLines const& lines) const
{
    ElementMetrics const& metrics = *block.placement.metrics;
    std::string_view kind = script::block_type_id(block.block->type);
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        Row row;
        row.counts_for = block.index;
        row.line.kind = kind;
        row.line.text = lines.lines[i];
        row.line.block = block.block.get();
        row.line.block_index = block.index;
        row.line.left = metrics.left;
        row.line.width = metrics.width;
        row.line.align = metrics.align;
        row.line.underline = metrics.underline;
        if (!lines.styles.empty())
            row.line.styles = lines.styles[i];
        rows.push_back(row);
        if (i + 1 < lines.lines.size()) {
            for (int blank = 1; blank < lines.line_spacing; ++blank)
                rows.push_back({ Line { blank_cell(), std::nullopt }, block.index });
        }
    }
}

PageFiller::Rows PageFiller::unit_rows(Unit const& unit, Units const& units) const
{
    Rows rows;
    for (std::size_t b = unit.begin; b < unit.end; ++b)
        add_column(rows, units.blocks[b], *units.blocks[b].lines);
    if (unit.kind != UnitKind::Columns)
        return rows;
    Rows right;
    for (std::size_t b = unit.right_begin; b < unit.right_end; ++b)
        add_column(right, units.blocks[b], *units.blocks[b].lines);
    if (right.size() > rows.size())
        rows.resize(right.size(), Row { Line { blank_cell(), std::nullopt }, std::nullopt });
    for (std::size_t i = 0; i < right.size(); ++i) {
        rows[i].line.right = static_cast<LineCell const&>(right[i].line);
        if (!rows[i].counts_for)
            rows[i].counts_for = right[i].counts_for;
    }
    return rows;
}

void PageFiller::print_blanks(int count)
{
    for (int i = 0; i < count; ++i) {
        if (used() >= m_lines_per_page)
            close_page();
        push(Line { blank_cell(), std::nullopt }, std::nullopt);
    }
}

void PageFiller::print_rows(Rows const& rows, UnitBlock const* speech_cue)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int remaining = static_cast<int>(rows.size() - r);
        int left_on_page = m_lines_per_page - used();
        // A speech known not to fit counts its page full one line early, for the "(MORE)".
        if (speech_cue && used() > 0 && remaining > left_on_page && left_on_page <= 1) {
            if (left_on_page == 1)
                print_more(*speech_cue);
            close_page();
            print_continued_cue(*speech_cue);
        } else if (left_on_page <= 0) {
            close_page();
        }
        push(rows[r].line, rows[r].counts_for);
    }
}

void PageFiller::print_more(UnitBlock const& cue)
{
    push(Line { made_up_cell(more_kind, messages::more, cue), std::nullopt }, std::nullopt);
}

void PageFiller::print_continued_cue(UnitBlock const& cue)
{
    std::string text;
    for (auto const& line : cue.lines->lines) {
        if (!text.empty())
            text += ' ';
        text += line;
    }
    text += messages::continued;
    auto stored = std::make_shared<std::string const>(std::move(text));
    m_out.storage.push_back(stored);
    push(Line { made_up_cell(contd_kind, *stored, cue), std::nullopt }, std::nullopt);
}

void PageFiller::push(Line const& line, std::optional<std::size_t> counts_for)
{
    std::size_t page = m_out.pages.size();
    if (line.block && !m_out.block_page[line.block_index])
        m_out.block_page[line.block_index] = page;
    if (line.right && line.right->block && !m_out.block_page[line.right->block_index])
        m_out.block_page[line.right->block_index] = page;
    if (counts_for)
        ++m_rows_by_block[*counts_for];
    if (!is_blank_row(line) && line.kind != script::block_type_id(BlockType::ActBreak))
        m_only_blanks_and_act_breaks = false;
    m_page.push_back(line);
}

void PageFiller::close_page()
{
    if (m_page.empty())
        return;
    Page page;
    page.index = m_out.pages.size();
    page.lines = std::move(m_page);
    m_out.pages.push_back(std::move(page));
    m_page.clear();
    m_only_blanks_and_act_breaks = true;
}

}
