#pragma once

#include <quillane/environment.h>
#include <quillane/pdf/document.h>
#include <quillane/production/production.h>
#include <quillane/script/ids.h>

#include <string>
#include <string_view>
#include <vector>

// End credits: drafted from cast and crew, then written for the editor's title tool.
namespace quillane::post {

using production::OrderedJson;

/// Crew departments in the order end credits list them.
std::vector<std::string_view> const& credit_departments();

/// Credit sections (without ids) from the production record: "Cast" in order of first appearance among
/// the speaking names, then each crew department in credit order.
std::vector<OrderedJson> draft_credits(OrderedJson const& production, std::vector<std::string> const& speaking_names);

/// The drafted sections when there are none, else the drafted ones whose heading is missing appended;
/// each new section gets an id "cs_…". The input itself when nothing is added.
OrderedJson add_drafted_credits(OrderedJson const& production, std::vector<std::string> const& speaking_names, script::IdMaker&);

/// Each section's heading in capitals, an empty line and a line per entry ("{role}\t{names}", or the
/// names alone); sections apart by two empty lines.
std::string credits_text(OrderedJson const& sections);

/// The credits centred on US Letter pages; an entry taller than a page goes on over the next.
Bytes credits_pdf(OrderedJson const& sections, std::string_view project_title, Environment&,
    pdf::Compression = pdf::Compression::Flate);

}

#include <quillane/production/scene_list.h>

namespace quillane::post {

/// The speaking names of the scenes that are not omitted, each once, in order of first appearance.
std::vector<std::string> speaking_in_order(production::SceneList const&);

}
