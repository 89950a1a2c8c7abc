/*
 * Holds a short screenplay in Fountain's plain-text form and offers it either as raw text or
 * parsed by the Fountain reader as a feature.
 */
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/sample_script.h>

namespace quillane::formats {

namespace {

// A raw string, so line breaks and blank lines reach the reader exactly as typed. The title page
// fields must stay at the very start, with a blank line after them.
constexpr std::string_view sample = R"(Title: The Last Round
Credit: Written by
Author: Mara Quill
Draft date: First draft

EXT. CANAL TOWPATH - NIGHT

Fog lies low on the water. A row of old gas lamps runs along the towpath, most of them dark.

ODILE (60s), a lamplighter's pole over one shoulder, works her way down the line. Each lamp she touches blooms amber.

We see a narrowboat slide out of the fog. At the tiller stands DESMOND (70s), wrapped in a coat older than the boat.

DESMOND
You're late tonight.

ODILE
(Not looking up.)
The wind keeps blowing them out.

DESMOND
Last round?

ODILE
Last round. They switch the whole canal to electric on Monday.

DESMUND
Then I'd better see it done *properly*.

He cuts the engine. The boat drifts alongside her, keeping pace.

CUT TO:

ext. lock keeper's cottage -- night

The towpath ends at a small cottage beside the lock gates. One lamp is left, the tallest.

Odile raises the pole. The flame catches, wavers, holds.

DESMOND (o.s.)
Forty years, and you never missed one.

She lowers the pole and looks back down the line of lights, all of them burning.

ODILE
Not one.

FADE OUT.
)";

}

// The view points at static storage and stays valid for the whole run.
std::string_view sample_script_text()
{
    return sample;
}

script::DocumentPtr read_sample_script(script::IdMaker& ids)
{
    return read_fountain(sample, ids, script::FormatId::Feature);
}

}
