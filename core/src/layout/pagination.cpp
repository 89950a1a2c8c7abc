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

void paginate_locked(script::Document const& document, FormatMetrics const& format, BlockLinesMemo& memo,
    PageFiller& filler, Pagination& out)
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
        filler.fill(build_units(document.blocks, segment.start, end, format, memo));
        filler.close_page();
        std::span<Page const> added(out.pages.data() + first, out.pages.size() - first);
        if (added.empty()) {
            for (auto const& page : segment.pages)
                carried.insert(carried.end(), page.labels.begin(), page.labels.end());
            continue;
        }
        auto segment_labels = segment_page_labels(segment, added, document.blocks);
        segment_labels.front().insert(segment_labels.front().begin(), carried.begin(), carried.end());
        carried.clear();
        for (auto& page_labels : segment_labels)
            labels.push_back(std::move(page_labels));
    }
    if (!labels.empty())
        labels.back().insert(labels.back().end(), carried.begin(), carried.end());
    label_locked_pages(out.pages, labels);
}

void mark_revisions(std::vector<Page>& pages, std::optional<std::vector<script::RevisionEntry>> const& history)
{
    for (auto& page : pages) {
        int latest = 0;
        std::string const* colour = nullptr;
        auto consider = [&](LineCell const& cell) {
            if (!cell.block || !cell.block->revision)
                return;
            int rank = revision_rank(*cell.block->revision);
            if (rank > latest) {
                latest = rank;
                colour = &*cell.block->revision;
            }
        };
        for (auto const& line : page.lines) {
            consider(line);
            if (line.right)
                consider(*line.right);
        }
        if (!colour)
            continue;
        page.revision = *colour;
        if (!history)
            continue;
        // Second Green may repeat; the latest entry of the colour dates the page.
        for (auto it = history->rbegin(); it != history->rend(); ++it) {
            if (it->color == *colour) {
                page.revision_header = revision_header_text(*it);
                break;
            }
        }
    }
}

std::vector<SceneLength> scene_lengths(script::Blocks const& blocks, std::vector<int> const& rows_by_block, int lines_per_page)
{
    std::vector<SceneLength> scenes;
    std::vector<int> rows;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->type == BlockType::SceneHeading) {
            scenes.push_back({ i, 1 });
            rows.push_back(0);
        }
        if (!rows.empty())
            rows.back() += rows_by_block[i];
    }
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        int eighths = (rows[s] * 8 + lines_per_page - 1) / lines_per_page;
        scenes[s].eighths = eighths < 1 ? 1 : eighths;
    }
    return scenes;
}

}

Pagination paginate_with_memo(script::Document const& document, BlockLinesMemo& memo, PageLockUse lock_use)
{
    memo.start_run(document.format);
    FormatMetrics const& format = format_metrics(document.format);
    Pagination out;
    out.blocks = document.blocks;
    out.lines_per_page = lines_per_page(format.page);
    out.block_page.assign(document.blocks.size(), std::nullopt);
    std::vector<int> rows_by_block(document.blocks.size(), 0);
    PageFiller filler(out, out.lines_per_page, memo, rows_by_block);

    bool locked = lock_use == PageLockUse::Follow && document.page_lock && !document.page_lock->pages.empty();
    if (locked) {
        paginate_locked(document, format, memo, filler, out);
    } else {
        filler.fill(build_units(document.blocks, 0, document.blocks.size(), format, memo));
        filler.close_page();
        number_pages(out.pages);
    }
    mark_revisions(out.pages, document.revisions);
    out.scene_eighths = scene_lengths(document.blocks, rows_by_block, out.lines_per_page);
    return out;
}

Pagination paginate(script::Document const& document)
{
    BlockLinesMemo memo;
    return paginate_with_memo(document, memo, PageLockUse::Follow);
}

Pagination paginate_ignoring_lock(script::Document const& document)
{
    BlockLinesMemo memo;
    return paginate_with_memo(document, memo, PageLockUse::Ignore);
}

std::optional<std::size_t> Pagination::page_of(std::string_view block_id) const
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->id == block_id)
            return block_page[i];
    }
    return std::nullopt;
}

}
