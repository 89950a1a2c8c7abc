#pragma once

#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <string_view>

namespace quillane::formats {

/// The built-in sample: a short screenplay kept as Fountain text, with a few faults planted for the
/// format checker to find (a lower-case heading with a double hyphen, a misspelt cue, a lower-case
/// extension, a parenthetical that starts upper case and ends with a period, and a "We see").
std::string_view sample_script_text();

/// The sample read as a feature screenplay, with fresh ids every time.
script::DocumentPtr read_sample_script(script::IdMaker&);

}
