#pragma once

#include <quillane/script/style_run.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::layout {

/// The block's styles carried onto its printed lines: the block's non-blank characters are matched
/// in order against the lines' non-blank characters (upper-casing, re-wrapping and made-up words
/// such as "OMITTED" don't disturb them); a blank between two characters takes what both share.
/// One list of runs per line, over the line's UTF-16 code units.
std::vector<script::StyleRuns> map_styles(std::string_view source, script::StyleRuns const& runs, bool uppercase,
    std::span<std::string const> lines);

}
