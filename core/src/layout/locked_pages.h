#pragma once

#include <quillane/layout/pagination.h>
#include <quillane/script/block.h>
#include <quillane/script/page_lock.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Under a page lock the script is laid out in segments, one per locked page boundary that still
// exists, so that text added before a boundary never pushes past it: it makes A-pages instead.
namespace quillane::layout {

struct LockedSegmentPage {
    std::vector<std::string> labels;
    /// The block whose line opened the locked page (for the segment's further pages).
    std::optional<std::size_t> opens_with;
};

struct LockedSegment {
    /// The first block of the segment; the segment runs to the next segment's start.
    std::size_t start = 0;
    std::vector<LockedSegmentPage> pages;
};

/// The segments of the locked page list, in block order. Pages whose first block is gone lend their
/// labels to the next page that is still there.
std::vector<LockedSegment> locked_segments(script::PageLock const&, script::Blocks const&);

/// The locked labels each of a segment's new pages carries: the first page those of the first locked
/// page, and each further locked page the labels of the page its blocks now open (or, failing that,
/// are on). Pages added by new text carry none.
std::vector<std::vector<std::string>> segment_page_labels(
    LockedSegment const&, std::span<Page const> pages, script::Blocks const&);

/// Labels every page from the locked labels it carries: "12.", "12-13." for several, and after a
/// labelled page the pages without labels "12A.", "12B." …
void label_locked_pages(std::span<Page> pages, std::vector<std::vector<std::string>> const& labels);

}
