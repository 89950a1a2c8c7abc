#pragma once

#include <quillane/production/production.h>

#include <optional>
#include <string>
#include <string_view>

// The changes every production view makes: put, remove or append one record of a collection, or
// change some of its fields. Each answers the new record, or the input itself when nothing changes.
// A record is checked by its collection's rule first, so nothing an update stores is dropped when the
// record is read again; one that fails is refused with a sentence and nothing changes.
namespace quillane::production {

struct UpdateResult {
    /// The new record, or the input itself when nothing changed or the change was refused.
    OrderedJson record;
    /// The sentence for a refused change.
    std::optional<std::string> refusal;
};

/// Whether the production record has such a collection (`tags`, `contacts`, `sceneBreakdowns` …).
bool is_collection(std::string_view collection);

/// Puts a record in place of the one with its id (the scene id for scene breakdowns), or at the end
/// when there is none.
UpdateResult put_record(OrderedJson const& production, std::string_view collection, OrderedJson const& record);

/// Removes the record with that id; an unknown id changes nothing.
OrderedJson remove_record(OrderedJson const& production, std::string_view collection, std::string_view id);

/// Merges the fields into the record with that id: a field given as null or empty text is removed
/// (required texts are kept, set to empty), the others replace. A scene breakdown left with nothing
/// but its scene id is removed; one that doesn't exist yet is made.
UpdateResult update_fields(OrderedJson const& production, std::string_view collection, std::string_view id,
    OrderedJson const& fields);

}
