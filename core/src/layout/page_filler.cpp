/*
 * Builds pages row by row from units of blocks. For each unit, fill decides whether it fits, can
 * be split or must wait for the next page; the unit then becomes rows, and every row goes through
 * push, which records block pages, row counts and the page's revision. The open page lives in
 * m_page until close_page moves it into the pagination. The last page stays open after fill, so
 * that another fill can go on with it, and the caller must close it at the end.
 */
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

// No block is set, so these lines don't count as the place where a block is printed.
LineCell made_up_cell(LineKind kind, std::string_view text, UnitBlock const& cue)
{
    LineCell cell;
    cell.kind = kind;
    cell.text = text;
    cell.metrics = cue.placement.metrics;
    return cell;
}

}

PageFiller::PageFiller(Pagination& out, int lines_per_page, BlockLinesMemo& memo, std::vector<int>& rows_by_block)
    : m_out(out)
    , m_lines_per_page(lines_per_page)
    , m_memo(memo)
    , m_rows_by_block(rows_by_block)
{
    m_page.reserve(static_cast<std::size_t>(lines_per_page) + 2);
}

void PageFiller::fill(Units const& units)
{
    for (std::size_t k = 0; k < units.units.size(); ++k) {
        Unit const& unit = units.units[k];
        // A new-page heading right after "ACT ONE" stays on the act's page.
        bool has_lines = unit.kind != UnitKind::Empty && unit.height > 0;
        // The exception needs a unit that prints something: an empty unit asking for a new page
        // closes the act's page as well.
        if (unit.new_page && !(has_lines && m_only_blanks_and_act_breaks))
            close_page();
        if (unit.kind == UnitKind::Empty)
            continue;
        // Space before a unit is dropped at the top of a page.
        int space_before = used() == 0 ? 0 : unit.space_before;
        if (!fits(units, k, space_before)) {
            // With 55 lines to a page, 50 used and a space of 1, room is 4. A speech with a
            // one-row cue can then print the cue, two rows of text and "(MORE)".
            int room = m_lines_per_page - used() - space_before;
            if (unit.splittable && room > 0) {
                if (auto split = find_split(unit, units, room)) {
                    print_split(unit, units, *split, space_before);
                    continue;
                }
            }
            // The unit moves whole to a new page. One taller than a page is carried on by
            // print_rows.
            close_page();
            space_before = 0;
        }
        print_blanks(space_before);
        unit_rows(m_rows, unit, units);
        print_rows(m_rows, unit.kind == UnitKind::Speech ? &units.blocks[unit.begin] : nullptr);
    }
}

// A unit kept with the next needs room for the next unit's space and up to two of its lines too.
bool PageFiller::fits(Units const& units, std::size_t unit_position, int space_before) const
{
    Unit const& unit = units.units[unit_position];
    // A heading of one row with a space of 2, kept with a unit that has a space of 1 and several
    // rows, needs 2 + 1 + 1 + 2 = 6 lines. Only the unit right after it is looked at, not a whole
    // chain of kept units.
    int needed = space_before + unit.height;
    if (unit.keep_with_next && unit_position + 1 < units.units.size()) {
        Unit const& next = units.units[unit_position + 1];
        if (!next.new_page && next.kind != UnitKind::Empty) {
            needed += next.space_before;
            if (next.kind == UnitKind::Columns) {
                needed += std::min(2, next.height);
            } else {
                // Only the next unit's first block is measured, plus one row if another block
                // follows, so a one-row cue with its speech counts as two.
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
        if (may_split(block.type)) {
            int after = unit.height - before - height;
            for (auto const& cut : m_memo.cuts(*block.block, block.role, block.placement)) {
                int head = before + cut.head_rows;
                int tail = cut.tail_rows + after;
                // For a one-row cue, eight rows of dialogue and a room of 6, the head may hold at
                // most 5 rows with the cue. Cuts after two to four rows of dialogue qualify, and
                // the later one replaces the earlier.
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
    auto pieces = split_block(**cut_block.block, cut_block.placement, split.offset);
    // The rows printed below point at the pieces' styles, so the pagination has to keep both
    // pieces alive.
    m_out.storage.push_back(pieces.head);
    m_out.storage.push_back(pieces.tail);
    UnitBlock const* cue = unit.kind == UnitKind::Speech ? &units.blocks[unit.begin] : nullptr;

    m_rows.clear();
    for (std::size_t b = unit.begin; b < split.block; ++b)
        add_column(m_rows, units.blocks[b], *units.blocks[b].lines);
    add_column(m_rows, cut_block, *pieces.head);
    print_blanks(space_before);
    // The head is known to fit with its "(MORE)", so it prints without a cue and the mark is added
    // by hand. The tail gets the cue, as it may itself run over a page.
    print_rows(m_rows, nullptr);
    if (cue)
        print_more(*cue);
    close_page();
    if (cue)
        print_continued_cue(*cue);

    m_tail.clear();
    add_column(m_tail, cut_block, *pieces.tail);
    for (std::size_t b = split.block + 1; b < unit.end; ++b)
        add_column(m_tail, units.blocks[b], *units.blocks[b].lines);
    print_rows(m_tail, cue);
}

void PageFiller::add_column(Rows& rows, UnitBlock const& block, BlockLines const& lines)
{
    Row row;
    row.counts_for = static_cast<std::int32_t>(block.index);
    row.revision_rank = block.revision_rank;
    row.revision = block.revision;
    row.line.kind = LineKind::Text;
    row.line.block = block.block->get();
    row.line.block_index = block.index;
    row.line.metrics = block.placement.metrics;
    Row blank;
    blank.counts_for = row.counts_for;
    std::size_t count = lines.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        row.line.text = lines.lines[i];
        row.line.styles = lines.styles.empty() || lines.styles[i].empty() ? nullptr : &lines.styles[i];
        rows.push_back(row);
        // Spacing rows stand only between lines and count toward the block: three lines at a
        // spacing of 2 make five rows.
        if (i + 1 < count) {
            for (int spacing = 1; spacing < lines.line_spacing; ++spacing)
                rows.push_back(blank);
        }
    }
}

void PageFiller::unit_rows(Rows& rows, Unit const& unit, Units const& units)
{
    rows.clear();
    for (std::size_t b = unit.begin; b < unit.end; ++b)
        add_column(rows, units.blocks[b], *units.blocks[b].lines);
    if (unit.kind != UnitKind::Columns)
        return;
    m_right.clear();
    for (std::size_t b = unit.right_begin; b < unit.right_end; ++b)
        add_column(m_right, units.blocks[b], *units.blocks[b].lines);
    // The shorter left column is filled up with blank rows. These count for no block yet, so they
    // take the right-hand block below; a row with text on both sides counts only for the left one.
    if (m_right.size() > rows.size())
        rows.resize(m_right.size());
    for (std::size_t i = 0; i < m_right.size(); ++i) {
        Row& row = rows[i];
        Row const& right = m_right[i];
        row.line.right = static_cast<LineCell const&>(right.line);
        if (row.counts_for < 0)
            row.counts_for = right.counts_for;
        // The higher revision rank wins the row, and on a tie the left one stays.
        if (right.revision_rank > row.revision_rank) {
            row.revision_rank = right.revision_rank;
            row.revision = right.revision;
        }
    }
}

void PageFiller::print_blanks(int count)
{
    for (int i = 0; i < count; ++i) {
        // Blanks may themselves fill the page, so room is checked before each one.
        if (used() >= m_lines_per_page)
            close_page();
        push(Row {});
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
        push(rows[r]);
    }
}

void PageFiller::print_more(UnitBlock const& cue)
{
    Row more;
    // Assigns only the cell part of the line. The row counts for no block, so "(MORE)" adds
    // nothing to a scene's eighths.
    more.line.LineCell::operator=(made_up_cell(LineKind::More, messages::more, cue));
    push(more);
}

void PageFiller::print_continued_cue(UnitBlock const& cue)
{
    std::string text;
    // A cue printed on several lines is joined with spaces, so that the repeated cue takes a
    // single row.
    for (auto const& line : cue.lines->lines) {
        if (!text.empty())
            text += ' ';
        text += line;
    }
    text += messages::continued;
    auto stored = std::make_shared<std::string const>(std::move(text));
    m_out.storage.push_back(stored);
    Row contd;
    contd.line.LineCell::operator=(made_up_cell(LineKind::Contd, *stored, cue));
    push(contd);
}

void PageFiller::push(Row const& row)
{
    Line const& line = row.line;
    // The open page gets this index when it closes, so it can be recorded beforehand. Only a
    // block's first row sets its page; a block running on to the next page keeps the earlier one.
    std::size_t page = m_out.pages.size();
    if (line.block && !m_out.block_page[line.block_index])
        m_out.block_page[line.block_index] = page;
    if (line.right && line.right->block && !m_out.block_page[line.right->block_index])
        m_out.block_page[line.right->block_index] = page;
    if (row.counts_for >= 0)
        ++m_rows_by_block[static_cast<std::size_t>(row.counts_for)];
    // Only a higher rank replaces the page's revision, so among equals the first printed stays,
    // and rank 0 never marks a page.
    if (row.revision_rank > m_page_revision_rank) {
        m_page_revision_rank = row.revision_rank;
        m_page_revision = row.revision;
    }
    if (m_only_blanks_and_act_breaks) {
        bool blank = line.kind == LineKind::Blank && !line.right;
        if (!blank && !(line.block && line.block->type == BlockType::ActBreak))
            m_only_blanks_and_act_breaks = false;
    }
    m_page.push_back(line);
}

void PageFiller::close_page()
{
    if (m_page.empty())
        return;
    Page page;
    page.index = m_out.pages.size();
    page.lines = std::move(m_page);
    m_page = {};
    m_page.reserve(static_cast<std::size_t>(m_lines_per_page) + 2);
    if (m_page_revision)
        page.revision = *m_page_revision;
    m_out.pages.push_back(std::move(page));
    m_page.clear();
    // Everything tracked for the open page starts afresh here; a revision left over would mark the
    // next page too.
    m_only_blanks_and_act_breaks = true;
    m_page_revision_rank = 0;
    m_page_revision = nullptr;
}

}
