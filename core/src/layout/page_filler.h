#pragma once

#include "block_lines.h"
#include "units.h"

#include <quillane/layout/pagination.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillane::layout {

/// Pours units onto pages of a fixed number of lines, as a typist would: keeping headings with
/// what follows, splitting speeches and action between sentences, and carrying long speeches on
/// with "(MORE)" and "NAME (CONT'D)". Counts the rows each block prints, for eighths of a page.
class PageFiller {
public:
    PageFiller(Pagination& out, int lines_per_page, BlockLinesMemo& memo, std::vector<int>& rows_by_block);

    void fill(Units const&);

    /// Closes the page being filled; the next line opens a new one. An empty page is never kept.
    void close_page();

private:
    struct Row {
        Line line;
        /// The block whose printed rows this row counts toward, or −1.
        std::int32_t counts_for = -1;
        int revision_rank = 0;
        std::string const* revision = nullptr;
    };
    using Rows = std::vector<Row>;

    struct Split {
        std::size_t block = 0;
        std::size_t offset = 0;
    };

    bool fits(Units const&, std::size_t unit_position, int space_before) const;
    std::optional<Split> find_split(Unit const&, Units const&, int room);
    void print_split(Unit const&, Units const&, Split, int space_before);

    static void add_column(Rows&, UnitBlock const&, BlockLines const&);
    void unit_rows(Rows&, Unit const&, Units const&);
    void print_blanks(int count);
    /// Prints rows, closing full pages on the way; a speech that doesn't fit on the rest of the page
    /// gets "(MORE)" at the foot and its cue again at the top of the next page.
    void print_rows(Rows const&, UnitBlock const* speech_cue);
    void print_more(UnitBlock const& cue);
    void print_continued_cue(UnitBlock const& cue);
    void push(Row const&);
    int used() const { return static_cast<int>(m_page.size()); }

    Pagination& m_out;
    int m_lines_per_page;
    BlockLinesMemo& m_memo;
    std::vector<int>& m_rows_by_block;
    std::vector<Line> m_page;
    bool m_only_blanks_and_act_breaks = true;
    int m_page_revision_rank = 0;
    std::string const* m_page_revision = nullptr;
    // Reused from unit to unit, so that a run allocates rows only while they grow.
    Rows m_rows;
    Rows m_right;
    Rows m_tail;
};

}
