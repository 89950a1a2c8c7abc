/*
 * Turns a script block into the lines it prints in a given role, finds where its text may be cut
 * between sentences, and makes the two halves of such a cut. The memo keeps lines and cuts from
 * one layout run to the next. Each run has to begin with start_run, which makes the last run's
 * requests the list that lines() checks first; cuts() shares the same entries but leaves that
 * order alone.
 */
#include "block_lines.h"
#include "characters.h"
#include "line_styles.h"

#include <quillane/layout/messages.h>
#include <quillane/layout/sentence_breaks.h>
#include <quillane/layout/wrap.h>
#include <quillane/script/character_cue.h>
#include <quillane/text/letter_case.h>

#include <iterator>

namespace quillane::layout {

using script::BlockType;

namespace {

bool may_split(BlockType type)
{
    return type == BlockType::Dialogue || type == BlockType::Action || type == BlockType::Paragraph;
}

std::string as_printed(std::string_view text, Placement placement)
{
    return placement.metrics->uppercase ? text::to_upper(text) : std::string(text);
}

// A spacing below 1 counts as 1, so the row counts can't shrink below the number of lines.
int line_spacing_of(Placement placement)
{
    return placement.metrics->line_spacing < 1 ? 1 : placement.metrics->line_spacing;
}

}

int rows_for(std::size_t lines, int line_spacing)
{
    // The formula leaves out the blank after the last line: 3 lines at spacing 2 take 3 * 2 - 1 =
    // 5 rows. For no lines at that spacing it would give -1, hence the early return.
    if (lines == 0)
        return 0;
    return static_cast<int>(lines) * line_spacing - (line_spacing - 1);
}

int BlockLines::height() const
{
    return rows_for(lines.size(), line_spacing);
}

std::string printed_text(script::Block const& block, Role role)
{
    switch (role) {
    case Role::Audio:
        return block.audio.value_or("");
    case Role::Video:
        return block.text;
    case Role::Element:
        if (block.type == BlockType::SceneHeading && block.omitted.value_or(false))
            return std::string(messages::omitted);
        [[fallthrough]];
    case Role::DualLeft:
    case Role::DualRight:
        if (block.type == BlockType::Character)
            return script::cue_text(block.text, block.extension);
        return block.text;
    }
    return block.text;
}

std::shared_ptr<BlockLines const> lay_out_block(script::Block const& block, Role role, Placement placement)
{
    auto out = std::make_shared<BlockLines>();
    out->lines = wrap(as_printed(printed_text(block, role), placement), static_cast<std::size_t>(placement.chars));
    out->line_spacing = line_spacing_of(placement);
    // Styles belong to block.text, while the audio column prints block.audio, so they are not
    // mapped there.
    if (role != Role::Audio && !block.styles.empty())
        out->styles = map_styles(block.text, block.styles, placement.metrics->uppercase, out->lines);
    return out;
}

std::vector<SentenceCut> sentence_cuts(script::Block const& block, Placement placement)
{
    std::vector<SentenceCut> cuts;
    if (!may_split(block.type))
        return cuts;
    int spacing = line_spacing_of(placement);
    auto chars = static_cast<std::size_t>(placement.chars);
    for (SentenceBreak const& cut : sentence_breaks(block.text, chars, placement.metrics->uppercase))
        cuts.push_back({ cut.byte_offset, rows_for(cut.head_lines, spacing), rows_for(cut.tail_lines, spacing) });
    return cuts;
}

// The offset is a byte position in block.text, as sentence_cuts reports it; one past the end makes
// substr throw.
SplitLines split_block(script::Block const& block, Placement placement, std::size_t byte_offset)
{
    std::string_view text = block.text;
    auto head = std::make_shared<BlockLines>();
    auto tail = std::make_shared<BlockLines>();
    auto chars = static_cast<std::size_t>(placement.chars);
    head->lines = wrap(as_printed(trim_blanks(text.substr(0, byte_offset)), placement), chars);
    tail->lines = wrap(as_printed(trim_blanks(text.substr(byte_offset)), placement), chars);
    head->line_spacing = tail->line_spacing = line_spacing_of(placement);
    if (!block.styles.empty()) {
        // Both halves are mapped as one run of lines, so a style can carry on over the cut, and
        // the lists are then shared out by line count. With 4 head lines and 3 tail lines, the
        // first 4 of 7 lists go to the head.
        std::vector<std::string> both = head->lines;
        both.insert(both.end(), tail->lines.begin(), tail->lines.end());
        auto styles = map_styles(block.text, block.styles, placement.metrics->uppercase, both);
        auto middle = styles.begin() + static_cast<std::ptrdiff_t>(head->lines.size());
        head->styles.assign(std::make_move_iterator(styles.begin()), std::make_move_iterator(middle));
        tail->styles.assign(std::make_move_iterator(middle), std::make_move_iterator(styles.end()));
    }
    return { std::move(head), std::move(tail) };
}

void BlockLinesMemo::start_run(script::FormatId format)
{
    // The key holds neither format nor placement, so lines wrapped for another format would be
    // found again as if they fitted. The two request lists hold raw pointers into the entries and
    // have to be emptied with them.
    if (m_format != format) {
        m_entries.clear();
        m_previous.clear();
        m_current.clear();
        m_format = format;
    }
    // Sweeping walks every entry, so it waits until the forgotten ones are as many as the used.
    if (m_entries.size() > 2 * m_current.size() + 256) {
        // This runs before the swap and the new run number, so m_run is still the last run. At
        // m_run 7, entries last used in run 5 or earlier go; those of 6 and 7 stay, which keeps
        // the pointers in m_current valid for the swap below.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second->run + 1 < m_run)
                it = m_entries.erase(it);
            else
                ++it;
        }
    }
    m_previous.swap(m_current);
    m_current.clear();
    m_shift = 0;
    ++m_run;
}

// The entry holds the block as well as its lines. That keeps the block alive, so its address,
// which is the key, can't pass to a different block. The placement matters only when the entry is
// made; a later request with another one gets the old lines.
BlockLinesMemo::Entry& BlockLinesMemo::search(script::BlockPtr const& block, Role role, Placement placement)
{
    auto [it, added] = m_entries.try_emplace(Key { block.get(), role });
    if (added) {
        it->second = std::make_unique<Entry>();
        it->second->block = block;
        it->second->role = role;
        it->second->lines = lay_out_block(*block, role, placement);
    }
    return *it->second;
}

// The returned reference points into the entry, so it should not be kept beyond the next
// start_run, which may erase it.
std::shared_ptr<BlockLines const> const& BlockLinesMemo::lines(script::BlockPtr const& block, Role role, Placement placement)
{
    std::size_t sequence = m_current.size();
    auto guess = static_cast<std::ptrdiff_t>(sequence) + m_shift;
    Entry* entry = nullptr;
    if (guess >= 0 && static_cast<std::size_t>(guess) < m_previous.size()) {
        Entry* candidate = m_previous[static_cast<std::size_t>(guess)];
        if (candidate->block.get() == block.get() && candidate->role == role)
            entry = candidate;
    }
    if (!entry) {
        entry = &search(block, role, placement);
        // Only an entry used in the last run has a place worth comparing. If it stood at 12 then
        // and is asked for as 10 now, the shift becomes 2 and request 11 is looked up at 13.
        if (entry->run + 1 == m_run)
            m_shift = static_cast<std::ptrdiff_t>(entry->sequence) - static_cast<std::ptrdiff_t>(sequence);
    }
    entry->run = m_run;
    entry->sequence = sequence;
    m_current.push_back(entry);
    return entry->lines;
}

std::vector<SentenceCut> const& BlockLinesMemo::cuts(script::BlockPtr const& block, Role role, Placement placement)
{
    Entry& found = search(block, role, placement);
    // An empty result is stored too, so a block without cuts is not examined again.
    if (!found.cuts)
        found.cuts = sentence_cuts(*block, placement);
    return *found.cuts;
}

}
