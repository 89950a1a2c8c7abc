#pragma once

#include <quillane/script/document.h>

#include <string>
#include <string_view>
#include <vector>

// How long a two-column commercial runs: for a spot, the running time plays the part of the page
// count.
namespace quillane::layout {

/// The words an announcer speaks in an AUDIO text: lines of sound, music, titles and pauses ("SFX:",
/// "MUSIC:" …) are skipped, a speaker label ("ANNCR (V.O.):") and every parenthesised part are left
/// out, and runs of letters, digits and apostrophes are counted.
int spoken_words(std::string_view audio);

/// A row's `seconds` when set, otherwise two and a half words a second, rounded up, at least 2.
double row_seconds(script::Block const&);

struct RowTiming {
    script::BlockPtr row;
    double start = 0;
    double seconds = 0;
};

struct Timing {
    std::vector<RowTiming> rows;
    double total = 0;
};

/// Every shot row in order, each starting where the rows before it end.
Timing timing(script::Document const&);

/// Whole seconds as minutes and two-digit seconds, without minutes under one: ":05", "1:35".
std::string time_text(double seconds);

}
