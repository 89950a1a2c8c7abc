#pragma once

#include <quillane/text/json_limits.h>

#include <string>
#include <string_view>

// Editorial notes on the cut, as the files editing systems import as timeline markers.
namespace quillane::post {

/// "{by}: {text}" (the text alone without `by`), runs of vertical bars and white space made one
/// blank, trimmed, at most 240 characters: a bar would end the marker's field in the EDL.
std::string marker_text(text::OrderedJson const& note);

/// An EDL of timeline markers for DaVinci Resolve: title and FCM lines, then per note with a valid
/// timecode, in timecode order, an event line and a marker line. CR LF between lines, none at the end.
std::string markers_edl(text::OrderedJson const& notes, std::string_view project_title);

/// Tab-separated locators for Avid Media Composer, one CR LF-ended line per note with a valid timecode.
std::string locators_text(text::OrderedJson const& notes);

}
