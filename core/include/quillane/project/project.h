#pragma once

#include <quillane/project/later_list.h>
#include <quillane/project/previs.h>
#include <quillane/project/read_result.h>
#include <quillane/script/document.h>
#include <quillane/text/json_limits.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::project {

/// The parts of a project file: the script document and the planning data built on it.
struct Project {
    script::DocumentPtr document;
    Previs previs;
    /// The production and budget records, as their readers made them.
    text::OrderedJson production;
    text::OrderedJson budget;
    /// None when the file has no later list: opening it keeps the current one.
    std::optional<LaterList> later;
};

/// Why a project file was refused. Text that isn't JSON at all gets the general sentence; every
/// other refusal names its reason.
struct ProjectReadError {
    enum class Kind { Unreadable, Refused };
    Kind kind;
    std::string reason;
};

/// Reads the text of a ".quillane" file. Checks, in order: at most 50 MiB, JSON, `app` is
/// "quillane" (`version` is not looked at), then the document, previs and later list through their
/// readers. Production and budget pass their own readers, which never refuse (missing ones come
/// back as their empty records), and paperwork of older files moves into the budget record.
ReadResult<Project, ProjectReadError> read_project(std::string_view text);

/// The sentence for a refused file, e.g. "Could not open Draft.quillane: Two blocks share an id".
std::string could_not_open(std::string_view file_name, ProjectReadError const&);

/// The project file's text: one line of JSON with `app`, `version`, `document`, `previs`,
/// `production`, `budget` and `later` in that order (an empty list when there is none).
std::string project_text(Project const&);

/// The project as a JSON value, with the keys of `project_text`.
text::OrderedJson project_json(Project const&);

}
