#pragma once

#include <quillane/script/block_type.h>
#include <quillane/script/format_id.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quillane::script {

enum class FormatKind {
    Screen,
    Prose,
    Av,
};

/// "screen", "prose" or "av".
std::string_view format_kind_text(FormatKind);

/// The length a script of the format usually has, for the length check.
struct UsualLength {
    int min = 0;
    int max = 0;
    /// "pages" or "words".
    std::string_view unit;
};

/// One step of an element flow: an element of type `from` leads to one of type `to`.
struct FlowStep {
    BlockType from;
    BlockType to;
};

/// What a script format allows and how its elements follow one another.
// FIXME: the page geometry, the per-type layout metrics and the AV columns come with pagination.
struct ScriptFormat {
    FormatId id;
    std::string_view name;
    FormatKind kind;
    /// The types the element bar offers and Tab steps through, in order.
    std::vector<BlockType> palette;
    /// The types the format lays out on the page.
    std::vector<BlockType> laid_out;
    /// The element Enter starts after each type; a type without a step continues with itself.
    std::vector<FlowStep> enter_flow;
    /// The type an empty element changes to on the first Tab.
    std::vector<FlowStep> tab_flow;
    std::optional<UsualLength> length;
    /// Checker rules that do not run for this format.
    std::vector<std::string_view> disabled_rules;
};

/// The eight formats, in the order of File > New.
std::span<ScriptFormat const> script_formats();

ScriptFormat const& script_format(FormatId);

/// The type of the element Enter starts after an element of `type`.
BlockType next_on_enter(ScriptFormat const&, BlockType type);

/// The type an empty element of `type` becomes on the first Tab, if the flow has a step for it.
std::optional<BlockType> next_on_tab(ScriptFormat const&, BlockType type);

}
