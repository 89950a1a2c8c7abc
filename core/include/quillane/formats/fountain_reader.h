#pragma once

#include <quillane/script/document.h>
#include <quillane/script/format_id.h>
#include <quillane/script/ids.h>

#include <string_view>

namespace quillane::formats {

/// Reads a Fountain screenplay into a new document of the given format, with fresh ids. It never
/// fails: any text gives a document, which the caller checks with the document reader.
///
/// **Example**
///     read_fountain("Title: Night Shift\n\nEXT. DOCK - NIGHT\n\nRain.", ids);
///     // title "Night Shift"; a scene heading and an action
script::DocumentPtr read_fountain(std::string_view text, script::IdMaker& ids,
    script::FormatId format = script::FormatId::Feature);

}
