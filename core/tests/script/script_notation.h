/*
 * Builds small scripts for tests out of plain Block values. The helpers each return a Block that
 * can still be changed, and doc copies these into shared constant blocks, filling in missing ids
 * as it goes. PrintTo sits in the namespace of StyleRun because GoogleTest finds it there by
 * argument type.
 */
#pragma once

#include <quillane/script/document.h>

#include <initializer_list>
#include <ostream>
#include <memory>
#include <string>

// Scripts written compactly in tests: doc({ heading("INT. KITCHEN - NIGHT"), cue("LENA"), line("Hi.") }).
// Blocks get the ids "b0", "b1", … in order unless one is given.
namespace quillane::script {

// Failures print runs as "b0-5 i3-4".
inline void PrintTo(StyleRun const& run, std::ostream* out)
{
    *out << (run.bold ? "b" : "") << (run.italic ? "i" : "") << (run.underline ? "u" : "") << run.start << '-' << run.end;
}

}

namespace quillane::script::notation {

// An id left empty here is a request for doc to supply one.
inline Block block(BlockType type, std::string text, std::string id = {})
{
    Block out;
    out.id = std::move(id);
    out.type = type;
    out.text = std::move(text);
    return out;
}

inline Block heading(std::string text) { return block(BlockType::SceneHeading, std::move(text)); }
inline Block action(std::string text) { return block(BlockType::Action, std::move(text)); }
inline Block line(std::string text) { return block(BlockType::Dialogue, std::move(text)); }
inline Block paren(std::string text) { return block(BlockType::Parenthetical, std::move(text)); }
inline Block transition(std::string text) { return block(BlockType::Transition, std::move(text)); }
inline Block page_break() { return block(BlockType::PageBreak, ""); }

inline Block cue(std::string name, std::optional<std::string> extension = {}, std::optional<bool> dual = {})
{
    Block out = block(BlockType::Character, std::move(name));
    out.extension = std::move(extension);
    out.dual = dual;
    return out;
}

inline Block with_styles(Block out, StyleRuns runs)
{
    out.styles = std::move(runs);
    return out;
}

// The values after the range are bold, italic and underline, in that order.
inline StyleRun italic(std::size_t start, std::size_t end) { return { start, end, false, true, false }; }
inline StyleRun bold(std::size_t start, std::size_t end) { return { start, end, true, false, false }; }

inline DocumentPtr doc(std::initializer_list<Block> blocks)
{
    auto out = std::make_shared<Document>();
    out->id = "doc_test";
    std::size_t index = 0;
    for (Block const& each : blocks) {
        // Elements of an initializer list are constant, so the id has to be set on a copy.
        Block copy = each;
        if (copy.id.empty())
            copy.id = "b" + std::to_string(index);
        out->blocks.push_back(std::make_shared<Block const>(std::move(copy)));
        // The index also advances past blocks with their own id: an unnamed third block is "b2"
        // even if the second was named. Avoid giving ids of this form by hand, as they could match
        // a generated one.
        ++index;
    }
    return out;
}

}
