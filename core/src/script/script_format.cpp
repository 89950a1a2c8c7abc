/*
 * Holds the fixed table of script formats and answers questions about it. The table is built once,
 * on first use, in an order that must match the FormatId values, because script_format uses the id
 * as an index. The two next_on functions search a format's flow lists for the block type that
 * follows a key press, and differ in what they return when there is no step.
 */
#include <quillane/script/script_format.h>

namespace quillane::script {

namespace {

using enum BlockType;

std::vector<BlockType> screen_palette()
{
    return { SceneHeading, Action, Character, Parenthetical, Dialogue, Transition, Shot, Centered, Lyric, Note,
        Section, Synopsis };
}

std::vector<BlockType> television_palette()
{
    return { SceneHeading, Action, Character, Parenthetical, Dialogue, Transition, Shot, Centered, Lyric, ActBreak,
        ActEnd, Note, Section, Synopsis };
}

std::vector<BlockType> prose_palette()
{
    return { ChapterHeading, Paragraph, SceneBreak, Note, Section, Synopsis };
}

// All six screen formats lay out the same fifteen types; only their metrics differ.
std::vector<BlockType> screen_laid_out()
{
    // Starts from the screen palette's twelve types. The television palette already holds ActBreak
    // and ActEnd, which would then be listed twice.
    auto types = screen_palette();
    types.insert(types.end(), { PageBreak, ActBreak, ActEnd });
    return types;
}

// Types without a step here, such as Lyric, stay as they are, because next_on_enter falls back to
// the same type.
std::vector<FlowStep> screen_enter_flow()
{
    return { { SceneHeading, Action }, { Action, Action }, { Character, Dialogue }, { Parenthetical, Dialogue },
        { Dialogue, Character }, { Transition, SceneHeading }, { Shot, Action }, { ActBreak, SceneHeading } };
}

// Tab goes round in two loops: Action, Character, Transition, SceneHeading and back, and Dialogue
// to Parenthetical and back.
std::vector<FlowStep> screen_tab_flow()
{
    return { { Action, Character }, { Character, Transition }, { Transition, SceneHeading }, { SceneHeading, Action },
        { Dialogue, Parenthetical }, { Parenthetical, Dialogue } };
}

ScriptFormat screen(FormatId id, std::string_view name, std::vector<BlockType> palette, UsualLength length,
    std::vector<std::string_view> disabled_rules)
{
    return { id, name, FormatKind::Screen, std::move(palette), screen_laid_out(), screen_enter_flow(),
        screen_tab_flow(), length, std::move(disabled_rules) };
}

// The order of the pushes is part of the contract with script_format. A new format must be added
// at the position of its FormatId value.
std::vector<ScriptFormat> build_formats()
{
    constexpr std::string_view pages = "pages";
    std::vector<ScriptFormat> formats;
    formats.push_back(screen(FormatId::Feature, "Feature screenplay", screen_palette(), { 85, 125, pages },
        { "tv/act-structure" }));
    formats.push_back(screen(FormatId::Short, "Short film", screen_palette(), { 1, 40, pages }, { "tv/act-structure" }));
    formats.push_back(screen(FormatId::TvSingleCam, "TV: single camera", television_palette(), { 25, 65, pages }, {}));
    formats.push_back(screen(FormatId::TvMultiCam, "TV: multi camera", television_palette(), { 40, 60, pages }, {}));
    formats.push_back(screen(FormatId::StagePlay, "Stage play", screen_palette(), { 10, 140, pages },
        { "screen/scene-heading-prefix", "tv/act-structure" }));
    formats.push_back(screen(FormatId::AudioDrama, "Audio drama", screen_palette(), { 10, 70, pages },
        { "screen/scene-heading-prefix", "tv/act-structure" }));
    formats.push_back({ FormatId::Novel, "Novel manuscript", FormatKind::Prose, prose_palette(), prose_palette(),
        { { ChapterHeading, Paragraph }, { Paragraph, Paragraph }, { SceneBreak, Paragraph } }, {},
        UsualLength { 50'000, 120'000, "words" }, {} });
    // Only AvRow is offered, though Note and Section are laid out too. There is no Tab flow and no
    // usual length.
    formats.push_back({ FormatId::Commercial, "Commercial (AV two-column)", FormatKind::Av, { AvRow },
        { AvRow, Note, Section }, { { AvRow, AvRow } }, {}, std::nullopt, {} });
    return formats;
}

}

std::string_view format_kind_text(FormatKind kind)
{
    switch (kind) {
    case FormatKind::Screen:
        return "screen";
    case FormatKind::Prose:
        return "prose";
    case FormatKind::Av:
        return "av";
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new kind lacks a case.
    return "screen";
}

std::span<ScriptFormat const> script_formats()
{
    // Lives until the program ends, so spans and references to it may be kept.
    static std::vector<ScriptFormat> const formats = build_formats();
    return formats;
}

ScriptFormat const& script_format(FormatId id)
{
    return script_formats()[static_cast<std::size_t>(id)];
}

BlockType next_on_enter(ScriptFormat const& format, BlockType type)
{
    for (FlowStep const& step : format.enter_flow) {
        if (step.from == type)
            return step.to;
    }
    return type;
}

// Returns nullopt, not the same type, when Tab has no step. For the novel and the commercial that
// is every type, as their Tab flow is empty.
std::optional<BlockType> next_on_tab(ScriptFormat const& format, BlockType type)
{
    for (FlowStep const& step : format.tab_flow) {
        if (step.from == type)
            return step.to;
    }
    return std::nullopt;
}

}
