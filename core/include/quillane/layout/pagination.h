#pragma once

#include <quillane/layout/format_metrics.h>
#include <quillane/script/document.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::layout {

enum class LineKind : std::uint8_t {
    /// A line of a block's text.
    Text,
    Blank,
    /// The "(MORE)" under a speech that goes on overleaf.
    More,
    /// The cue repeated with " (CONT'D)" where a speech goes on.
    Contd,
};

/// One printed cell of a row: a line of a block, a blank line, or a line pagination makes up
/// ("(MORE)" and the continued cue). Texts and styles point into the pagination that holds them.
struct LineCell {
    LineKind kind = LineKind::Blank;
    /// The block's position in the document (meaningful only with a block).
    std::uint32_t block_index = 0;
    /// Already in capitals where the element prints them.
    std::string_view text;
    /// The block the line shows; none on blank and made-up lines.
    script::Block const* block = nullptr;
    /// Where the line sits (a made-up line sits where its cue does); none on blank lines.
    ElementMetrics const* metrics = nullptr;
    /// The block's bold, italic and underline over this line's text (UTF-16 code units); none when
    /// the line has no styled text.
    script::StyleRuns const* styles = nullptr;

    /// The block type id ("dialogue"), or "blank", "more" or "contd".
    std::string_view kind_text() const;
    /// Inches from the paper's left edge; 0 for blank lines.
    double left() const { return metrics ? metrics->left : 0; }
    double width() const { return metrics ? metrics->width : 0; }
    Align align() const { return metrics ? metrics->align : Align::Left; }
    bool underline() const { return metrics && metrics->underline; }
};

/// One row of a page; `right` is the right-hand cell of a two-column row (the second speech of dual
/// dialogue, the AUDIO column of a commercial).
struct Line : LineCell {
    std::optional<LineCell> right;
};

struct Page {
    std::size_t index = 0;
    /// The number as printed: empty on the first page, "2.", or under a lock "12A." or "12-13.".
    std::string label;
    std::vector<Line> lines;
    /// The latest colour other than white among the revisions of the page's lines.
    std::optional<std::string> revision;
    /// "BLUE REVISIONS 3/7/26" when the revision history has an entry of the page's colour.
    std::optional<std::string> revision_header;
};

/// A scene's length: the heading's position in the document and eighths of a page (at least 1).
struct SceneLength {
    std::size_t heading_index = 0;
    int eighths = 1;
};

/// The document laid out in printed pages. Immutable once made; the lines point into it, so keep
/// the pagination while its lines are read.
struct Pagination {
    /// The document laid out, kept so that the lines' blocks stay valid.
    script::DocumentPtr document;
    std::vector<Page> pages;
    /// Per block position: the page of the block's first line; nothing for blocks not printed.
    std::vector<std::optional<std::size_t>> block_page;
    /// One entry per scene heading, in document order.
    std::vector<SceneLength> scene_eighths;
    int lines_per_page = 54;
    /// The texts and styles the lines show.
    std::vector<std::shared_ptr<void const>> storage;

    script::Blocks const& blocks() const { return document->blocks; }

    /// The page of the block's first line, by block id.
    std::optional<std::size_t> page_of(std::string_view block_id) const;
};

/// The document laid out in pages: elements at their indents, scene headings kept with what follows,
/// speeches broken with "(MORE)" and "NAME (CONT'D)", and, under a page lock, the locked page
/// numbers with A-pages. The same document always gives the same pages.
///
/// **Example**
///     auto pages = paginate(document);
///     pages.pages.size();  // the page count
Pagination paginate(script::DocumentPtr const&);

/// The pages as they fall without the page lock, numbered in order; locking pages starts here.
Pagination paginate_ignoring_lock(script::DocumentPtr const&);

}
