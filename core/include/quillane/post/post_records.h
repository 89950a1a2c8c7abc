#pragma once

#include <quillane/production/production.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::post {

using production::OrderedJson;

/// A record added by hand to a post list, or the sentence that says why nothing changed.
struct AddedRecord {
    OrderedJson production;
    std::optional<std::string> refusal;
    std::string id;
};

/// Appends a record made of `fields` with a new id to `editNotes`, `vfxShots`, `musicCues`, `deliverables`,
/// `credits` or `festivals`, each in the id shape its list keeps; any id among the fields is ignored. A
/// record its list's rule refuses, or another list, changes nothing.
AddedRecord add_post_record(OrderedJson const& production, std::string_view collection, OrderedJson const& fields,
    script::IdMaker&);

}
