#pragma once

#include <quillane/text/json_limits.h>

#include <memory>
#include <optional>
#include <string_view>

// The two planning records of a project: the production record (breakdown, people, places, schedules,
// call sheets, shots, takes, post) and the budget record. They are plain data, held as clean JSON
// values: every value from outside passes its reader, which never fails and keeps only what conforms.
namespace quillane::production {

using text::OrderedJson;
/// A record as the workspace holds it: never changed in place, shared until replaced.
using RecordPtr = std::shared_ptr<OrderedJson const>;

/// The empty production record: its twelve collections, each an empty list, and nothing else.
OrderedJson empty_production();

/// The empty budget record: currency "USD", contingency 10 and no lines.
OrderedJson empty_budget();

/// Any value (a project file's `production`, local storage, a co-writer's copy) made into a valid
/// production record. Malformed records are dropped one by one, within fixed limits (the first 5,000
/// of each collection); a value that isn't an object reads as the empty record. Taken by value: hand
/// over a value that is no longer needed and its fields are moved, not copied.
OrderedJson read_production(OrderedJson value);

/// The same for the budget record.
OrderedJson read_budget(OrderedJson value);

/// Puts the members of a production record in the order the reader writes them, so a record an
/// operation made reads back as the same value.
void order_members(OrderedJson& production);

/// Paperwork of older files lived in the production record: moves it into the budget record (the
/// budget's items first, then each item whose id is new) and takes it out of the production record.
/// Both stay as they are when the production record holds no paperwork.
void move_paperwork(OrderedJson& production, OrderedJson& budget);

}
