/*
 * Builds a long feature script out of fixed word lists, the same on each run, for benchmarks that
 * need a whole document. Scenes are added in batches, and the script is laid out after each batch
 * until it is long enough. A scene's number alone decides its places, speakers, lines and planted
 * faults, so nothing is random. Two accessors each keep one finished script, clean or with faults,
 * for the life of the program.
 */
#pragma once

#include <quillane/layout/pagination.h>
#include <quillane/script/document.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

// A feature script of realistic scenes, for the benchmarks that lay out, export or edit a whole script.
namespace quillane::bench {

using script::BlockType;

// The list lengths are 6, 4, 8 and 8, and the other choices turn on the scene number modulo 2, 3
// and 4. Without planted faults, the texts therefore repeat after 24 scenes: scene 24 reads like
// scene 0, with new ids.
inline std::array<char const*, 6> const places { "KITCHEN", "STAIRWELL", "HARBOUR OFFICE", "CAR", "ROOFTOP", "DINER" };
inline std::array<char const*, 4> const names { "LENA", "THEO", "MARGUERITE", "DOC" };
inline std::array<char const*, 8> const actions {
    "Rain needles the window. Lena stands at the sink, a chipped mug in both hands, watching the street below.",
    "Theo bursts in, soaked, a paper bag clutched to his chest. He kicks the door shut behind him.",
    "A long beat. Somewhere below, a dog barks twice and stops.",
    "She sets the mug down very carefully, as if it might go off. Then she turns. Her face gives nothing away. "
    "Not yet.",
    "The kettle starts to scream.",
    "He empties the bag on the table: keys, a torn photograph, a harbour pass with someone else's name on it.",
    "Marguerite watches them both from the doorway, arms folded, coat still on.",
    "Nobody moves.",
};
inline std::array<char const*, 8> const lines {
    "You said ten minutes.",
    "I said ten minutes if the bridge was open. The bridge was not open. Nothing in this city is ever open when "
    "you need it to be.",
    "Where did you get that?",
    "Does it matter?",
    "It matters to the man whose name is on it. It matters to me. And it is going to matter a great deal to "
    "whoever comes looking for it tonight, so yes, Theo, it matters.",
    "Fine. The harbour office. Third drawer down, under the tide tables.",
    "You broke in.",
    "I let myself in. There's a difference. A small one, admittedly.",
};

// Raises the caller's counter before using it, so ids start at b_1. One counter must serve a whole
// script, or ids would repeat.
inline script::BlockPtr block(int& counter, BlockType type, std::string text, std::optional<std::string> extension = {})
{
    auto out = std::make_shared<script::Block>();
    out->id = "b_" + std::to_string(++counter);
    out->type = type;
    out->text = std::move(text);
    out->extension = std::move(extension);
    return out;
}

/// Whether a script carries the faults a format check finds.
enum class Faults { None, Planted };

// With planted faults, every 25th scene has a heading with a double hyphen, a lower-case extension,
// a parenthetical with a period, a "We see" and a misspelt cue.
inline void add_scene(script::Blocks& blocks, int& counter, int scene, Faults faults)
{
    // Steps through a list by scene number and wraps at its end. For scene 7, offset 0 gives the
    // place 7 % 6 = 1, STAIRWELL.
    auto pick = [&](auto const& list, int offset) { return list[static_cast<std::size_t>(scene + offset) % list.size()]; };
    // True for scenes 7, 32, 57 and so on, when faults are wanted.
    bool const faulty = faults == Faults::Planted && scene % 25 == 7;
    // Every third scene, from scene 0, is outdoors, and odd scenes are at night. Scene 7 with
    // faults gives INT. STAIRWELL -- NIGHT.
    blocks.push_back(block(counter, BlockType::SceneHeading,
        std::string(scene % 3 ? "INT. " : "EXT. ") + pick(places, 0) + (faulty ? " -- NIGHT" : scene % 2 ? " - NIGHT" : " - DAY")));
    blocks.push_back(block(counter, BlockType::Action, (faulty ? "We see it. " : "") + std::string(pick(actions, 0))));
    blocks.push_back(block(counter, BlockType::Action, pick(actions, 3)));
    // Four exchanges over four names, so without faults each character speaks once a scene. The
    // one parenthetical falls in the second exchange and the one extension in the third.
    for (int exchange = 0; exchange < 4; ++exchange) {
        std::optional<std::string> extension;
        if (exchange == 2)
            extension = faulty ? "o.s." : "O.S.";
        // The misspelt cue replaces whichever name was due, so it does not always stand for
        // MARGUERITE.
        std::string name = faulty && exchange == 3 ? "MARGERITE" : pick(names, exchange);
        blocks.push_back(block(counter, BlockType::Character, name, extension));
        if (exchange == 1)
            blocks.push_back(block(counter, BlockType::Parenthetical, faulty ? "(Not looking up.)" : "(not looking up)"));
        blocks.push_back(block(counter, BlockType::Dialogue, pick(lines, exchange * 3)));
    }
    blocks.push_back(block(counter, BlockType::Action, pick(actions, 5)));
    if (scene % 4 == 3)
        blocks.push_back(block(counter, BlockType::Transition, "CUT TO:"));
}

// A feature script of realistic scenes, grown until it runs to 165 pages.
inline script::DocumentPtr script_of_165_pages(Faults faults = Faults::None)
{
    auto document = std::make_shared<script::Document>();
    document->id = "doc_bench";
    int counter = 0;
    int scene = 0;
    while (true) {
        // Laying out the script costs more as it grows, so it is checked once in 20 scenes. The
        // result may therefore run past 165 pages, by less than one batch.
        for (int i = 0; i < 20; ++i)
            add_scene(document->blocks, counter, scene++, faults);
        if (layout::paginate(document).pages.size() >= 165)
            return document;
    }
}

/// The same 165-page script on every call.
inline script::DocumentPtr const& long_script()
{
    // The first call builds the script and lays it out many times, so make it before a timed loop.
    // All callers share this one document; a benchmark that edits should work on a copy.
    static script::DocumentPtr const document = script_of_165_pages();
    return document;
}

/// The same 165-page script with planted faults on every call.
inline script::DocumentPtr const& long_script_with_faults()
{
    // Cached apart from the script without faults. The planted faults change some texts, so the
    // two need not break into pages alike.
    static script::DocumentPtr const document = script_of_165_pages(Faults::Planted);
    return document;
}

}
