/*
 * Holds the page measures of every script format: where each kind of block stands, how wide it is,
 * its case, alignment and spacing. The screen formats, stage play and audio drama share one base
 * table and replace some rows of it; novels and commercials have tables of their own. The tables
 * are built together on first use and then only read. Lookups by format and block type fall back
 * to a usable default, and small functions turn inches into lines and characters.
 */
#include <quillane/layout/format_metrics.h>

#include <cmath>
#include <span>
#include <vector>

namespace quillane::layout {

namespace {

using script::BlockType;
using script::FormatId;

// One table line. Its place in a table is free, because set() files it by block type.
struct Row {
    BlockType type;
    ElementMetrics metrics;
};

// Left and width are in inches. The two flags stand side by side, uppercase before underline, and
// swapping them would compile without complaint.
ElementMetrics element(double left, double width, Align align, bool uppercase, bool underline, int space_before)
{
    ElementMetrics m;
    m.left = left;
    m.width = width;
    m.align = align;
    m.uppercase = uppercase;
    m.underline = underline;
    m.space_before = space_before;
    return m;
}

// Like the other with_ helpers, this takes a copy and returns it changed, so the calls can be
// nested: a page break is both hidden and starts a new page.
ElementMetrics with_new_page(ElementMetrics m)
{
    m.new_page = true;
    return m;
}

ElementMetrics with_hidden(ElementMetrics m)
{
    m.hidden = true;
    return m;
}

ElementMetrics with_line_spacing(ElementMetrics m, int spacing)
{
    m.line_spacing = spacing;
    return m;
}

ElementMetrics with_first_line_indent(ElementMetrics m, double inches)
{
    m.first_line_indent = inches;
    return m;
}

constexpr auto L = Align::Left;
constexpr auto C = Align::Center;
constexpr auto R = Align::Right;

// Feature, short film and single-camera television; the other screen formats change a few rows.
std::vector<Row> const& screen_rows()
{
    // Action runs from 1.5 to 7.5 inches, and the right-aligned transition, 6 plus 1.5, ends on
    // the same edge.
    static std::vector<Row> const rows {
        { BlockType::SceneHeading, element(1.5, 6, L, true, false, 1) },
        { BlockType::Action, element(1.5, 6, L, false, false, 1) },
        { BlockType::Character, element(3.7, 3.3, L, true, false, 1) },
        { BlockType::Parenthetical, element(3.1, 2.4, L, false, false, 0) },
        { BlockType::Dialogue, element(2.5, 3.5, L, false, false, 0) },
        { BlockType::Transition, element(6, 1.5, R, true, false, 1) },
        { BlockType::Shot, element(1.5, 6, L, true, false, 1) },
        { BlockType::Centered, element(1.5, 6, C, false, false, 1) },
        { BlockType::Lyric, element(2.5, 3.5, L, false, false, 0) },
        { BlockType::PageBreak, with_new_page(with_hidden(element(1.5, 6, L, false, false, 0))) },
        { BlockType::ActBreak, with_new_page(element(1.5, 6, C, true, true, 0)) },
        { BlockType::ActEnd, element(1.5, 6, C, true, true, 2) },
        { BlockType::Section, with_hidden(element(1.5, 6, L, false, false, 1)) },
        { BlockType::Synopsis, with_hidden(element(1.5, 6, L, false, false, 1)) },
        { BlockType::Note, with_hidden(element(1.5, 6, L, false, false, 0)) },
    };
    return rows;
}

// A row replaces the whole entry for its type; nothing is merged. A row that changes one value has
// to repeat all the others, including new_page or line spacing.
void set(FormatMetrics& metrics, std::span<Row const> rows)
{
    for (auto const& row : rows)
        metrics.elements[static_cast<std::size_t>(row.type)] = row.metrics;
}

FormatMetrics screen(FormatId id, std::initializer_list<Row> changes)
{
    FormatMetrics metrics;
    metrics.format = id;
    set(metrics, screen_rows());
    set(metrics, std::span<Row const>(changes.begin(), changes.size()));
    return metrics;
}

// Doesn't start from the screen table, so a type not listed here has no entry. As Action isn't
// listed either, element_metrics gives such a type its general fallback. At 12 characters an inch,
// the 6.5-inch text width holds 78 characters.
FormatMetrics novel()
{
    FormatMetrics metrics;
    metrics.format = FormatId::Novel;
    metrics.page.font = "Times New Roman";
    metrics.page.lines_per_inch = 3;
    metrics.page.chars_per_inch = 12;
    set(metrics,
        std::vector<Row> {
            { BlockType::ChapterHeading, with_new_page(element(1, 6.5, C, false, false, 0)) },
            { BlockType::Paragraph, with_first_line_indent(element(1, 6.5, L, false, false, 0), 0.5) },
            { BlockType::SceneBreak, element(1, 6.5, C, false, false, 0) },
            { BlockType::Section, with_hidden(element(1, 6.5, L, false, false, 0)) },
            { BlockType::Synopsis, with_hidden(element(1, 6.5, L, false, false, 0)) },
            { BlockType::Note, with_hidden(element(1, 6.5, L, false, false, 0)) },
        });
    return metrics;
}

FormatMetrics commercial()
{
    FormatMetrics metrics;
    metrics.format = FormatId::Commercial;
    set(metrics,
        std::vector<Row> {
            { BlockType::AvRow, element(1, 3.1, L, false, false, 1) },
            { BlockType::Note, with_hidden(element(1, 6.5, L, false, false, 0)) },
            { BlockType::Section, with_hidden(element(1, 6.5, L, false, false, 1)) },
        });
    // The columns run from 1 to 4.1 and from 4.4 to 7.5 inches, with 0.3 between them. The first
    // has the same measures as the AvRow entry above, so a change to one usually concerns the
    // other.
    metrics.av_columns = AvColumns { element(1, 3.1, L, false, false, 1), element(4.4, 3.1, L, false, false, 1) };
    return metrics;
}

// The order has to follow the numeric values of FormatId, because format_metrics uses the id as an
// index. An entry out of place would hand one format the measures of another, and a missing one
// would leave a default-made entry at the end.
std::array<FormatMetrics, 8> make_all()
{
    return {
        screen(FormatId::Feature, {}),
        screen(FormatId::Short, {}),
        screen(FormatId::TvSingleCam, {}),
        screen(FormatId::TvMultiCam,
            {
                { BlockType::SceneHeading, with_new_page(element(1.5, 6, L, true, true, 0)) },
                { BlockType::Action, element(1.5, 6, L, true, false, 1) },
                { BlockType::Character, element(4.2, 3.3, L, true, false, 1) },
                { BlockType::Parenthetical, element(3.5, 2, L, false, false, 0) },
                { BlockType::Dialogue, with_line_spacing(element(3, 3.5, L, false, false, 0), 2) },
            }),
        screen(FormatId::StagePlay,
            {
                { BlockType::SceneHeading, element(1.5, 6, C, true, true, 1) },
                { BlockType::Action, element(3.5, 4, L, false, false, 1) },
                { BlockType::Character, element(4, 3, L, true, false, 1) },
                { BlockType::Dialogue, element(1.5, 6, L, false, false, 0) },
            }),
        screen(FormatId::AudioDrama,
            {
                { BlockType::SceneHeading, element(1.5, 6, L, true, true, 2) },
                { BlockType::Action, element(1.5, 6, L, true, false, 1) },
                { BlockType::Character, element(1.5, 3, L, true, false, 1) },
                { BlockType::Parenthetical, element(2.5, 4, L, false, false, 0) },
                { BlockType::Dialogue, element(2.5, 5, L, false, false, 0) },
                { BlockType::Transition, element(1.5, 6, L, true, true, 1) },
            }),
        novel(),
        commercial(),
    };
}

}

std::string_view align_text(Align align)
{
    switch (align) {
    case Align::Center:
        return "center";
    case Align::Right:
        return "right";
    // Left leaves the switch and shares the final return, which also serves any value outside the
    // enumeration.
    case Align::Left:
        break;
    }
    return "left";
}

FormatMetrics const& format_metrics(FormatId id)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The index is not checked against the array's size.
    static std::array<FormatMetrics, 8> const all = make_all();
    return all[static_cast<std::size_t>(id)];
}

// Tries the type's own entry, then the format's Action, then a fixed element with the measures of
// the screen Action. A type without an entry in the audio drama thus prints in capitals, as Action
// does there.
ElementMetrics const& element_metrics(FormatMetrics const& metrics, BlockType type)
{
    if (auto const& own = metrics.elements[static_cast<std::size_t>(type)])
        return *own;
    if (auto const& action = metrics.elements[static_cast<std::size_t>(BlockType::Action)])
        return *action;
    static ElementMetrics const fallback = element(1.5, 6, L, false, false, 1);
    return fallback;
}

// The small epsilon keeps 3.3 inches at 10 characters an inch at 33, not 32.99… rounded down.
int lines_per_page(PageGeometry const& page)
{
    // A line that fits only in part is not counted. With 11 inches of height, margins of 1 and 1,
    // and 6 lines an inch, the result is 54.
    return static_cast<int>(std::floor((page.height_in - page.margin_top - page.margin_bottom) * page.lines_per_inch + 1e-9));
}

int chars_per_line(PageGeometry const& page, double width_in)
{
    int chars = static_cast<int>(std::floor(width_in * page.chars_per_inch + 1e-9));
    // At least one character, so that wrapping has a width to work with: 0.05 inches at 10 an inch
    // would otherwise give 0.
    return chars < 1 ? 1 : chars;
}

// These measures are the same for every format. Each right-hand element is its left-hand one moved
// 3.1 inches over, with the width unchanged. The left dialogue ends at 1.5 + 2.9 = 4.4 and the
// right one begins at 4.6, leaving 0.2 inches between the speakers.
ElementMetrics const& dual_metrics(DualSide side, BlockType type)
{
    static ElementMetrics const left_cue = element(2.4, 2, L, true, false, 0);
    static ElementMetrics const left_parenthetical = element(1.8, 2.3, L, false, false, 0);
    static ElementMetrics const left_dialogue = element(1.5, 2.9, L, false, false, 0);
    static ElementMetrics const right_cue = element(5.5, 2, L, true, false, 0);
    static ElementMetrics const right_parenthetical = element(4.9, 2.3, L, false, false, 0);
    static ElementMetrics const right_dialogue = element(4.6, 2.9, L, false, false, 0);
    bool left = side == DualSide::Left;
    if (type == BlockType::Character)
        return left ? left_cue : right_cue;
    if (type == BlockType::Parenthetical)
        return left ? left_parenthetical : right_parenthetical;
    // Every type other than a cue or a parenthetical gets the dialogue column.
    return left ? left_dialogue : right_dialogue;
}

}
