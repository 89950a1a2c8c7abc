#pragma once

#include <quillane/layout/pagination.h>
#include <quillane/script/document.h>

#include <memory>
#include <string>
#include <vector>

// Scripts for layout tests, written compactly: heading("INT. BAR - NIGHT"), cue("LENA", "V.O."),
// say("Over here."), each block numbered b1, b2, … in order.
namespace quillane::layout::testing {

using script::BlockType;

class Script {
public:
    explicit Script(script::FormatId format = script::FormatId::Feature)
        : m_format(format)
    {
    }

    Script& add(BlockType type, std::string text)
    {
        auto block = std::make_shared<script::Block>();
        block->id = "b" + std::to_string(m_blocks.size() + 1);
        block->type = type;
        block->text = std::move(text);
        m_blocks.push_back(block);
        return *this;
    }

    Script& heading(std::string text) { return add(BlockType::SceneHeading, std::move(text)); }
    Script& action(std::string text) { return add(BlockType::Action, std::move(text)); }
    Script& say(std::string text) { return add(BlockType::Dialogue, std::move(text)); }
    Script& paren(std::string text) { return add(BlockType::Parenthetical, std::move(text)); }
    Script& page_break() { return add(BlockType::PageBreak, ""); }
    Script& cue(std::string name, std::string extension = {})
    {
        add(BlockType::Character, std::move(name));
        if (!extension.empty())
            last().extension = std::move(extension);
        return *this;
    }

    /// The block added last, to set its other fields.
    script::Block& last() { return *m_blocks.back(); }

    script::DocumentPtr document() const
    {
        auto document = std::make_shared<script::Document>();
        document->id = "doc_test";
        document->format = m_format;
        for (auto const& block : m_blocks)
            document->blocks.push_back(block);
        document->revisions = m_revisions;
        document->page_lock = m_lock;
        return document;
    }

    Script& revisions(std::vector<script::RevisionEntry> entries)
    {
        m_revisions = std::move(entries);
        return *this;
    }

    Script& lock(script::PageLock lock)
    {
        m_lock = std::move(lock);
        return *this;
    }

    std::size_t size() const { return m_blocks.size(); }

private:
    script::FormatId m_format;
    std::vector<std::shared_ptr<script::Block>> m_blocks;
    std::optional<std::vector<script::RevisionEntry>> m_revisions;
    std::optional<script::PageLock> m_lock;
};

/// n short lines cut by line feeds, with no sentence mark, so the text never splits.
inline std::string lines(int n, std::string const& stem = "line")
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? "\n" : "") + stem + " " + std::to_string(i);
    return text;
}

/// A sentence of `words` words of `length` characters (the last ending with its period); with
/// 9 characters and 6 words it fills a 60-character line exactly, with 5 and 6 a 35-character one.
inline std::string sentence(int words, int length, char letter = 'w')
{
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text += ' ';
        text += std::string(static_cast<std::size_t>(length - (i + 1 == words ? 1 : 0)), letter);
    }
    return text + ".";
}

/// `count` such sentences joined by blanks, each with its own letter so a line tells which it is.
inline std::string sentences_text(int count, int words, int length)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? " " : "") + sentence(words, length, static_cast<char>('a' + i % 26));
    return text;
}

/// The page labels in order.
inline std::vector<std::string> labels(Pagination const& pagination)
{
    std::vector<std::string> out;
    for (auto const& page : pagination.pages)
        out.push_back(page.label);
    return out;
}

/// The lines of a page in a short notation: "kind:text", "blank", and "|right" for a right cell.
inline std::vector<std::string> page_text(Page const& page)
{
    std::vector<std::string> out;
    for (auto const& line : page.lines) {
        std::string row = line.kind == LineKind::Blank ? std::string("blank")
                                                       : std::string(line.kind_text()) + ":" + std::string(line.text);
        if (line.right)
            row += " | " + std::string(line.right->kind_text()) + ":" + std::string(line.right->text);
        out.push_back(row);
    }
    return out;
}

}
