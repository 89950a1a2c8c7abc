/*
 * Turns a document into labelled pages. A run resets the scratch buffers, wraps the blocks into
 * units and hands them to one PageFiller, either in a single pass or segment by segment when a
 * page lock is followed. Labels come next, then revision headers and scene lengths, which need the
 * finished pages and the row counts gathered on the way. The plain entry points start from an
 * empty scratch, while paginate_with_memo can reuse earlier wrapping.
 */
#include "locked_pages.h"
#include "page_filler.h"
#include "paginate_with_memo.h"
#include "revision_colours.h"
#include "units.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/layout/pagination.h>

namespace quillane::layout {

namespace {

using script::BlockType;

void number_pages(std::vector<Page>& pages)
{
    for (auto& page : pages)
        page.label = page_label(std::to_string(page.index + 1));
}

void paginate_locked(script::Document const& document, FormatMetrics const& format, LayoutScratch& scratch,
    PageFiller& filler, Pagination& out, std::vector<std::size_t>& headings)
{
    auto segments = locked_segments(*document.page_lock, document.blocks);
    std::vector<std::vector<std::string>> labels;
    // The labels of a segment that prints nothing go on with the next page, like those of a
    // locked page whose blocks are gone.
    std::vector<std::string> carried;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        LockedSegment const& segment = segments[s];
        std::size_t end = s + 1 < segments.size() ? segments[s + 1].start : document.blocks.size();
        filler.close_page();
        std::size_t first = out.pages.size();
        build_units(document.blocks, segment.start, end, format, scratch.memo, out.storage, scratch.units);
        headings.insert(headings.end(), scratch.units.headings.begin(), scratch.units.headings.end());
        filler.fill(scratch.units);
        filler.close_page();
        // The page is closed first so that the segment's last page counts here too. The span
        // points into out.pages and must be used before the next segment adds pages, which may
        // move them.
        std::span<Page const> added(out.pages.data() + first, out.pages.size() - first);
        if (added.empty()) {
            for (auto const& page : segment.pages)
                carried.insert(carried.end(), page.labels.begin(), page.labels.end());
            continue;
        }
        auto segment_labels = segment_page_labels(segment, added, document.blocks);
        // If a segment with label 5 printed nothing and this one's first page has 6, that page now
        // gets 5 and 6, in that order.
        segment_labels.front().insert(segment_labels.front().begin(), carried.begin(), carried.end());
        carried.clear();
        for (auto& page_labels : segment_labels)
            labels.push_back(std::move(page_labels));
    }
    // Labels still carried after the last segment have no later page, so they join the last one;
    // if nothing was printed at all, they are dropped.
    if (!labels.empty())
        labels.back().insert(labels.back().end(), carried.begin(), carried.end());
    label_locked_pages(out.pages, labels);
}

// Second Green may repeat in the history; the latest entry of the colour dates the page.
void add_revision_headers(std::vector<Page>& pages, std::optional<std::vector<script::RevisionEntry>> const& history)
{
    if (!history)
        return;
    for (auto& page : pages) {
        if (!page.revision)
            continue;
        for (auto it = history->rbegin(); it != history->rend(); ++it) {
            // The first match going backwards ends the search even when its date can't be read, so
            // the page then has no header rather than an older entry's.
            if (it->color == *page.revision) {
                page.revision_header = revision_header_text(*it);
                break;
            }
        }
    }
}

// A scene runs from its heading to the next one, or to the last block, so headings must be
// ascending indices into rows_by_block. Rows before the first heading belong to no scene.
std::vector<SceneLength> scene_lengths(std::vector<std::size_t> const& headings, std::vector<int> const& rows_by_block,
    int lines_per_page)
{
    std::vector<SceneLength> scenes;
    scenes.reserve(headings.size());
    for (std::size_t s = 0; s < headings.size(); ++s) {
        std::size_t end = s + 1 < headings.size() ? headings[s + 1] : rows_by_block.size();
        int rows = 0;
        for (std::size_t i = headings[s]; i < end; ++i)
            rows += rows_by_block[i];
        // Rounds up: 10 rows on a 55-line page give (80 + 54) / 55 = 2 eighths. A scene with no
        // rows still counts as one.
        int eighths = (rows * 8 + lines_per_page - 1) / lines_per_page;
        scenes.push_back({ headings[s], eighths < 1 ? 1 : eighths });
    }
    return scenes;
}

}

Pagination paginate_with_memo(script::DocumentPtr const& document_ptr, LayoutScratch& scratch, PageLockUse lock_use)
{
    script::Document const& document = *document_ptr;
    scratch.memo.start_run(document.format);
    FormatMetrics const& format = format_metrics(document.format);
    Pagination out;
    out.document = document_ptr;
    scratch.units.facts.start_run(document.blocks.size());
    out.lines_per_page = lines_per_page(format.page);
    out.block_page.assign(document.blocks.size(), std::nullopt);
    auto& rows_by_block = scratch.rows_by_block;
    // The buffer outlives a run, so old counts have to be cleared before this run's rows are
    // counted.
    rows_by_block.assign(document.blocks.size(), 0);
    out.storage.reserve(document.blocks.size() + 64);
    PageFiller filler(out, out.lines_per_page, scratch.memo, rows_by_block);

    std::vector<std::size_t> headings;
    // A lock without pages is treated as no lock.
    bool locked = lock_use == PageLockUse::Follow && document.page_lock && !document.page_lock->pages.empty();
    if (locked) {
        paginate_locked(document, format, scratch, filler, out, headings);
    } else {
        build_units(document.blocks, 0, document.blocks.size(), format, scratch.memo, out.storage, scratch.units);
        headings = scratch.units.headings;
        filler.fill(scratch.units);
        filler.close_page();
        number_pages(out.pages);
    }
    add_revision_headers(out.pages, document.revisions);
    out.scene_eighths = scene_lengths(headings, rows_by_block, out.lines_per_page);
    return out;
}

Pagination paginate(script::DocumentPtr const& document)
{
    LayoutScratch scratch;
    return paginate_with_memo(document, scratch, PageLockUse::Follow);
}

Pagination paginate_ignoring_lock(script::DocumentPtr const& document)
{
    LayoutScratch scratch;
    return paginate_with_memo(document, scratch, PageLockUse::Ignore);
}

std::string_view LineCell::kind_text() const
{
    switch (kind) {
    case LineKind::Text:
        return block ? script::block_type_id(block->type) : std::string_view("blank");
    case LineKind::More:
        return "more";
    case LineKind::Contd:
        return "contd";
    case LineKind::Blank:
        break;
    }
    return "blank";
}

// A block that has no page and an id that isn't in the document both give nothing. If an id occurs
// twice, the first block answers.
std::optional<std::size_t> Pagination::page_of(std::string_view block_id) const
{
    auto const& blocks = document->blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->id == block_id)
            return block_page[i];
    }
    return std::nullopt;
}

}
