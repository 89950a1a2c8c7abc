/*
 * Offers the rest of a scene heading or character name while it is being typed, using what the
 * script already holds. offer_completion puts the typed text in upper case and picks the source by
 * block type; the first candidate that fits wins.
 */
#include <quillane/script/completion.h>
#include <quillane/script/scene_heading.h>
#include <quillane/script/speeches.h>
#include <quillane/text/letter_case.h>

#include <set>

namespace quillane::script {

namespace {

bool completes(std::string_view candidate, std::string_view typed)
{
    // Must be strictly longer, so a text that is already complete gets no offer.
    return candidate.size() > typed.size() && candidate.substr(0, typed.size()) == typed;
}

std::optional<std::string> complete_heading(Document const& document, std::string_view typed)
{
    std::set<std::string> seen;
    for (BlockPtr const& block : document.blocks) {
        if (block->type != BlockType::SceneHeading)
            continue;
        std::string heading = text::to_upper(block->text);
        // Cuts at the first " - ", so "INT. KITCHEN - DAY" is offered as "INT. KITCHEN".
        if (auto dash = heading.find(" - "); dash != std::string::npos)
            heading.resize(dash);
        // The heading is recorded before it is compared, so a repeated one is skipped without
        // being parsed again.
        if (!seen.insert(heading).second || !completes(heading, typed))
            continue;
        if (parse_heading(heading).location)
            return heading;
    }
    return std::nullopt;
}

}

std::optional<std::string> offer_completion(Document const& document, BlockType type, std::string_view text)
{
    // An empty text is a prefix of any name, so without this the first one would be offered at
    // once.
    if (text.empty())
        return std::nullopt;
    std::string typed = text::to_upper(text);
    if (type == BlockType::SceneHeading)
        return complete_heading(document, typed);
    if (type != BlockType::Character)
        return std::nullopt;
    for (std::string const& name : cue_names(document)) {
        if (completes(name, typed))
            return name;
    }
    return std::nullopt;
}

}
