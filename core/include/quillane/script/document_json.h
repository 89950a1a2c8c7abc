#pragma once

#include <quillane/script/document.h>

#include <nlohmann/json.hpp>

#include <string>

// The document as the project file and the interface see it. Keys keep the order in which the
// document reader rebuilds them, optional fields are left out when absent, and a flag stored as
// false is written as false.
namespace quillane::script {

using OrderedJson = nlohmann::ordered_json;

/// A whole number where the value is one (30, not 30.0), as the web's JSON writes it.
OrderedJson number_json(double);

OrderedJson style_runs_to_json(StyleRuns const&);
OrderedJson block_to_json(Block const&);
OrderedJson title_page_to_json(TitlePage const&);
OrderedJson spot_to_json(SpotInfo const&);
OrderedJson page_lock_to_json(PageLock const&);
OrderedJson revisions_to_json(std::vector<RevisionEntry> const&);
OrderedJson note_to_json(Note const&);
OrderedJson beat_to_json(Beat const&);
OrderedJson document_to_json(Document const&);

/// The document as one line of JSON text; broken UTF-8 from an old file becomes U+FFFD.
std::string document_json_text(Document const&);

}
