/*
 * Keeps page labels stable once pages are locked, in three steps that run in order. The locked
 * page list is first matched to the current blocks and cut into segments; after a segment is laid
 * out, its locked labels are assigned to the new pages; last, each page's label text is made from
 * what it carries. Labels whose block or page can't be found move to a neighbouring page, so none
 * is dropped.
 */
#include "locked_pages.h"

#include <quillane/layout/page_numbers.h>

#include <string_view>
#include <unordered_map>

namespace quillane::layout {

using script::BlockType;

namespace {

void append(std::vector<std::string>& to, std::vector<std::string>& from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

// Lines without a block, such as blanks or "(MORE)", are passed over; on a line with two columns
// the left one is asked first. A page of such lines alone has no opening block.
std::optional<std::size_t> opening_block(Page const& page)
{
    for (auto const& line : page.lines) {
        if (line.block)
            return line.block_index;
        if (line.right && line.right->block)
            return line.right->block_index;
    }
    return std::nullopt;
}

bool has_line_of(Page const& page, std::vector<std::size_t> const& blocks)
{
    auto among = [&](LineCell const& cell) {
        if (!cell.block)
            return false;
        for (auto b : blocks) {
            if (b == cell.block_index)
                return true;
        }
        return false;
    };
    for (auto const& line : page.lines) {
        if (among(line) || (line.right && among(*line.right)))
            return true;
    }
    return false;
}

}

std::vector<LockedSegment> locked_segments(script::PageLock const& lock, script::Blocks const& blocks)
{
    // The keys are views of the blocks' ids, so the blocks must outlive the map. If an id occurs
    // twice, its first position wins.
    std::unordered_map<std::string_view, std::size_t> positions;
    positions.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i)
        positions.emplace(blocks[i]->id, i);

    std::vector<LockedSegment> segments;
    std::vector<std::string> pending;
    for (auto const& locked : lock.pages) {
        auto found = positions.find(locked.first_block_id);
        if (found == positions.end()) {
            pending.push_back(locked.label);
            continue;
        }
        std::size_t position = found->second;
        bool continued = locked.continued.value_or(false);
        // Segment starts must rise, so a page that continues, or whose block isn't past the last
        // start, opens no segment. If the last one starts at block 5, a continued page at 7
        // becomes its further page, while a page at 5 that isn't continued only adds its label to
        // the page before.
        if (!segments.empty() && (continued || position <= segments.back().start)) {
            LockedSegment& segment = segments.back();
            if (continued && position >= segment.start) {
                LockedSegmentPage page;
                append(page.labels, pending);
                page.labels.push_back(locked.label);
                page.opens_with = position;
                segment.pages.push_back(std::move(page));
            } else {
                auto& labels = segment.pages.back().labels;
                append(labels, pending);
                labels.push_back(locked.label);
            }
            continue;
        }
        LockedSegment segment;
        // The first segment starts at 0 wherever its locked block now stands, so that text added
        // before that block is laid out too.
        segment.start = segments.empty() ? 0 : position;
        LockedSegmentPage page;
        append(page.labels, pending);
        page.labels.push_back(locked.label);
        page.opens_with = position;
        segment.pages.push_back(std::move(page));
        segments.push_back(std::move(segment));
    }
    if (!pending.empty()) {
        // With every locked block gone, the whole script is one segment whose first page carries
        // all the labels.
        if (segments.empty())
            segments.push_back({ 0, { LockedSegmentPage {} } });
        append(segments.back().pages.back().labels, pending);
    }
    return segments;
}

std::vector<std::vector<std::string>> segment_page_labels(
    LockedSegment const& segment, std::span<Page const> pages, script::Blocks const& blocks)
{
    std::vector<std::vector<std::string>> labels(pages.size());
    if (pages.empty())
        return labels;
    labels[0] = segment.pages.front().labels;
    std::size_t last_mapped = 0;
    for (std::size_t p = 1; p < segment.pages.size(); ++p) {
        auto const& locked = segment.pages[p];
        // A continued speech opens with its cue's line again, so the cue belongs to the page too.
        std::vector<std::size_t> opens_with;
        if (locked.opens_with) {
            std::size_t b = *locked.opens_with;
            opens_with.push_back(b);
            // Steps back to the first block that is neither dialogue nor a parenthetical: dialogue
            // at 7 after a parenthetical at 6 and a cue at 5 gives 7, 6 and 5.
            while (b > 0 && (blocks[b]->type == BlockType::Dialogue || blocks[b]->type == BlockType::Parenthetical)) {
                --b;
                opens_with.push_back(b);
            }
        }
        std::optional<std::size_t> target;
        // The search starts after the last page matched, so labels keep their order. A page that
        // opens with one of the blocks is preferred to an earlier one that merely has a line of
        // them.
        for (std::size_t i = last_mapped + 1; i < pages.size() && !target; ++i) {
            auto opening = opening_block(pages[i]);
            for (auto b : opens_with) {
                if (opening == b)
                    target = i;
            }
        }
        for (std::size_t i = last_mapped + 1; i < pages.size() && !target; ++i) {
            if (has_line_of(pages[i], opens_with))
                target = i;
        }
        auto& to = labels[target.value_or(last_mapped)];
        to.insert(to.end(), locked.labels.begin(), locked.labels.end());
        if (target)
            last_mapped = *target;
    }
    return labels;
}

void label_locked_pages(std::span<Page> pages, std::vector<std::vector<std::string>> const& labels)
{
    // Expects one label list per page. Lists of "12" and "13", then two empty ones, give "12-13.",
    // "13A." and "13B.": inserted pages follow the last label of the range, and the letters
    // restart at each labelled page. Pages before any labelled one are numbered by position.
    std::optional<std::string> last_label;
    std::size_t inserted = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        auto const& own = labels[i];
        if (!own.empty()) {
            pages[i].label = page_label(own.size() == 1 ? own.front() : own.front() + "-" + own.back());
            last_label = own.back();
            inserted = 0;
        } else if (last_label) {
            pages[i].label = *last_label + insert_letters(++inserted) + ".";
        } else {
            pages[i].label = page_label(std::to_string(i + 1));
        }
    }
}

}
