#pragma once

#include <quillane/environment.h>
#include <quillane/pdf/document.h>
#include <quillane/text/json_limits.h>

#include <string>
#include <string_view>

// The music cue sheet distributors and performing rights organisations ask for.
namespace quillane::post {

/// Every cue in order of its in timecode (invalid ones last): number, title, writers, use, timing and
/// clearance, as CSV.
std::string cue_sheet_csv(text::OrderedJson const& cues);

/// The cue sheet as a landscape US Letter report: one row per cue, labels repeated on each page, and
/// the count and total length at the end.
Bytes cue_sheet_pdf(text::OrderedJson const& cues, std::string_view project_title, Environment&,
    pdf::Compression = pdf::Compression::Flate);

}
