#pragma once

#include <quillane/layout/format_metrics.h>
#include <quillane/script/block.h>
#include <quillane/script/format_id.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillane::layout {

/// Where a block is printed: as its own element, in a column of dual dialogue, or in one of the two
/// columns of a commercial.
enum class Role : std::uint8_t {
    Element,
    DualLeft,
    DualRight,
    Video,
    Audio,
};

/// The metrics a block is printed with in its role, and the characters a line holds.
struct Placement {
    ElementMetrics const* metrics = nullptr;
    int chars = 1;
};

/// A block's text as printed in one role: its wrapped lines and the block's styles on each.
struct BlockLines {
    std::vector<std::string> lines;
    /// Empty when the block has no styles, else one list per line.
    std::vector<script::StyleRuns> styles;
    int line_spacing = 1;

    /// Rows taken: each line, and a blank after each but the last at double spacing.
    int height() const;
};

/// Where a block's text may be cut between two sentences, and the rows either side then takes.
struct SentenceCut {
    std::size_t byte_offset = 0;
    int head_rows = 0;
    int tail_rows = 0;
};

/// The text a block prints in a role: the cue with its extension, "OMITTED", the AUDIO column…
std::string printed_text(script::Block const&, Role);

int rows_for(std::size_t lines, int line_spacing);

/// A block's lines in a role, without memo.
std::shared_ptr<BlockLines const> lay_out_block(script::Block const&, Role, Placement);

/// The sentence boundaries of a block whose text may be split (dialogue, action, paragraph).
std::vector<SentenceCut> sentence_cuts(script::Block const&, Placement);

/// The block cut at a sentence boundary: the head and the tail, each trimmed and wrapped, with the
/// block's styles running on from the head into the tail.
struct SplitLines {
    std::shared_ptr<BlockLines const> head;
    std::shared_ptr<BlockLines const> tail;
};
SplitLines split_block(script::Block const&, Placement, std::size_t byte_offset);

/// Remembers each block's lines by the block's identity, so a one-block edit wraps one block again.
/// A run asks for blocks in nearly the same order as the run before, so the memo looks there first
/// and searches only when the order moved (a block inserted or deleted).
class BlockLinesMemo {
public:
    std::shared_ptr<BlockLines const> const& lines(script::BlockPtr const&, Role, Placement);
    std::vector<SentenceCut> const& cuts(script::BlockPtr const&, Role, Placement);

    /// Starts a run for a document of that format. What neither this run nor the last one uses is
    /// forgotten now and then, and everything when the format changed.
    void start_run(script::FormatId);

private:
    struct Key {
        script::Block const* block;
        Role role;
        bool operator==(Key const&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(Key const& key) const
        {
            return std::hash<void const*>()(key.block) ^ (static_cast<std::size_t>(key.role) << 1);
        }
    };
    struct Entry {
        script::BlockPtr block;
        Role role = Role::Element;
        std::shared_ptr<BlockLines const> lines;
        std::optional<std::vector<SentenceCut>> cuts;
        std::uint64_t run = 0;
        /// The entry's place among the requests of its last run.
        std::size_t sequence = 0;
    };

    Entry& search(script::BlockPtr const&, Role, Placement);

    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> m_entries;
    std::vector<Entry*> m_previous;
    std::vector<Entry*> m_current;
    std::ptrdiff_t m_shift = 0;
    std::uint64_t m_run = 0;
    std::optional<script::FormatId> m_format;
};
}
