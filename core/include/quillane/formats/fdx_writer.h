#pragma once

#include <quillane/project/read_result.h>
#include <quillane/script/document.h>

#include <string>

namespace quillane::formats {

/// The document as a Final Draft file: its printed elements with styles, dual dialogue, scene
/// numbers, page breaks and revision marks, the title page when it has a title, and the revision
/// sets. Sections, synopses, hidden notes and the prose and AV types are not written. Only screen
/// formats export; others give "Final Draft export is for screenplays and teleplays.".
project::ReadResult<std::string> write_fdx(script::Document const&);

}
