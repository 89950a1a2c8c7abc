#pragma once

#include <quillane/environment.h>
#include <quillane/production/categories.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/script/document.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The breakdown: tags of elements in scenes, the element catalogue, categories, flags, suggestions
// and the review of rewrites. Every operation takes the production record and answers a new one; an
// operation with nothing to do answers its input unchanged. Offsets count UTF-16 code units.
namespace quillane::production {

inline constexpr std::size_t max_tags = 5'000;
inline constexpr std::size_t max_selected_name = 120;

/// The script an operation reads: the document and its scene list.
struct ScriptView {
    script::Document const& document;
    SceneList const& scenes;
};

/// "props:vintage revolver": the category, a colon and the name collapsed, trimmed, lower case.
std::string element_key(std::string_view category, std::string_view name);

/// The name with white-space runs collapsed and trimmed.
std::string collapse_name(std::string_view name);

/// What a tagging operation did: the new record, the tags added and those the 5,000-tag limit left out.
struct Tagged {
    OrderedJson production;
    std::size_t added = 0;
    std::size_t left_out = 0;
};

struct Selection {
    std::string block_id;
    std::size_t start = 0;
    std::size_t end = 0;
};

/// Tags the selected words in the scene that holds the block, then what comes with them; with
/// `all_scenes`, also every other scene that mentions them.
Tagged tag_selection(OrderedJson const&, ScriptView, Selection const&, std::string_view category, bool all_scenes,
    Environment&);

/// Adds a tag without a block position; with `every_scene`, tags every other scene that mentions it.
Tagged tag_by_name(OrderedJson const&, ScriptView, std::string_view scene_id, std::string_view category,
    std::string_view name, bool every_scene, Environment&);

/// Tags the first mention of the name (or an alias) in every scene not yet tagged with it.
Tagged tag_everywhere(OrderedJson const&, ScriptView, std::string_view category, std::string_view name, Environment&);

OrderedJson remove_tag(OrderedJson const&, std::string_view tag_id);
OrderedJson remove_everywhere(OrderedJson const&, std::string_view category, std::string_view name);

/// A positive quantity is stored rounded, zero or nothing removes it; the note is stored trimmed.
OrderedJson set_quantity_and_note(OrderedJson const&, std::string_view tag_id, std::optional<double> quantity,
    std::optional<std::string> note);

/// Takes out a tag's block and range, keeping its quantity and note ("Keep it").
OrderedJson keep_tag_without_position(OrderedJson const&, std::string_view tag_id);

/// Creates the element when there is none for the key, merges the fields and removes every field
/// given as nothing or empty text. Fields that fail the element's rule refuse the change.
OrderedJson update_element(OrderedJson const&, std::string_view category, std::string_view name,
    OrderedJson const& fields, Environment&);

OrderedJson merge_elements(OrderedJson const&, std::string_view category, std::vector<std::string> const& names,
    std::string_view target, Environment&);
OrderedJson rename_element(OrderedJson const&, std::string_view category, std::string_view old_name,
    std::string_view new_name, Environment&);
OrderedJson move_element(OrderedJson const&, std::string_view from, std::string_view name, std::string_view to);

struct ElementRef {
    std::string category;
    std::string name;
};

/// Adds a "comes with" link; with `tag_existing`, tags the linked element in every scene that already
/// tags the first.
Tagged link_elements(OrderedJson const&, ElementRef const& element, ElementRef const& linked, bool tag_existing,
    Environment&);
OrderedJson unlink_elements(OrderedJson const&, ElementRef const& element, ElementRef const& linked);

/// The catalogue entry of one element key, derived and never stored.
struct CatalogueEntry {
    std::string category;
    std::string name;
    std::optional<OrderedJson> record;
    /// Positions in the scene list, in script order.
    std::vector<std::size_t> scenes;
    int eighths = 0;
    std::optional<std::int64_t> quantity;
    /// Cast only: the stored number, or the one assigned.
    std::optional<std::string> number;
    bool number_assigned = false;
};

std::vector<CatalogueEntry> catalogue(OrderedJson const&, SceneList const&, std::optional<std::string_view> category = {});

struct CategoryAdded {
    OrderedJson production;
    std::string id;
};

CategoryAdded add_category(OrderedJson const&, std::string_view label, std::string_view color);
OrderedJson change_category(OrderedJson const&, std::string_view id, std::optional<std::string_view> label,
    std::optional<std::string_view> color, std::optional<bool> hidden);
OrderedJson move_category(OrderedJson const&, std::string_view id, std::int64_t position);
OrderedJson remove_category(OrderedJson const&, std::string_view id);
/// "Standard names, colours and order": only the custom categories are kept.
OrderedJson reset_categories(OrderedJson const&);

struct TagRange {
    std::size_t start = 0;
    std::size_t end = 0;
};

struct Suggestion {
    std::string scene_id;
    std::string category;
    std::string name;
    std::optional<std::string> block_id;
    std::optional<TagRange> range;
    /// "known", "caps" or "speaking".
    std::string reason;
};

std::vector<Suggestion> suggest_tags(ScriptView, OrderedJson const&);

/// Tags each suggestion not yet tagged in its scene, then what comes with them, up to the limit.
Tagged accept_suggestions(OrderedJson const&, std::vector<Suggestion> const&, Environment&);

struct FlagSuggestion {
    std::string scene_id;
    std::string flag;
    std::string words;
};

std::vector<FlagSuggestion> suggest_flags(ScriptView, OrderedJson const&);

/// The flags of a scene: set by hand, from tags in stunts, animals or weapons, and from the elements
/// tagged there, in standard order.
std::vector<std::string> scene_flags(OrderedJson const&, std::string_view scene_id);

/// Set adds the flag and clears its dismissal; clear does the reverse.
OrderedJson set_flag(OrderedJson const&, std::string_view scene_id, std::string_view flag, bool on);

/// FNV-1a over the scene's blocks, in base 36.
std::string scene_fingerprint(script::Document const&, std::string_view scene_id);

OrderedJson mark_checked(OrderedJson const&, script::Document const&, std::string_view scene_id);

struct Review {
    std::vector<std::string> changed_scenes;
    std::vector<std::string> lost_tags;
    std::vector<std::string> orphan_tags;
};

Review review_rewrites(script::Document const&, OrderedJson const&);

/// The scene's tags grouped by category in category order, each group sorted by name.
OrderedJson tags_of_scene(OrderedJson const&, std::string_view scene_id);

struct TagMark {
    std::string tag_id;
    std::string category;
    std::size_t start = 0;
    std::size_t end = 0;
};

/// The spans of the block's text to colour, in order of position.
std::vector<TagMark> tag_marks(script::Block const&, OrderedJson const&);

/// The same from the tags placed in that block, already picked out.
std::vector<TagMark> tag_marks(script::Block const&, std::vector<OrderedJson const*> const& tags);

}
