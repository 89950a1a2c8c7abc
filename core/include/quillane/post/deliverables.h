#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>

#include <string_view>
#include <vector>

namespace quillane::post {

struct StandardDeliverable {
    std::string_view name;
    std::string_view requirements;
};

/// What most distributors ask for: picture master, DCP, mixes, M&E, captions, cue sheet, chain of title…
std::vector<StandardDeliverable> const& standard_deliverables();

/// "Add the usual list": each standard deliverable whose name is not yet in the list, "to_do", with an
/// id "dl_…". The input itself when all are there.
production::OrderedJson add_usual_deliverables(production::OrderedJson const& production, Environment&);

}
