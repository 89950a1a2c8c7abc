#pragma once

#include <quillane/formats/compare.h>
#include <quillane/production/production.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <vector>

// Bringing a new draft of the script into a project whose planning refers to the open draft's scenes.
namespace quillane::formats {

/// One scene of the new-draft summary.
struct DraftChange {
    /// Same, changed, added or cut.
    ChangeMark kind = ChangeMark::Same;
    std::string scene_id;
    std::optional<std::string> number;
    /// In capitals.
    std::string heading;
    /// How many breakdown tags the scene carries.
    std::size_t tags = 0;
    /// Names of tags whose words are no longer found in the scene.
    std::vector<std::string> lost_tags;
};

struct MergedDraft {
    script::DocumentPtr document;
    text::OrderedJson production;
    std::vector<DraftChange> changes;
};

/// The merge, or the sentence saying why it could not be made (nothing changes then).
struct MergeOutcome {
    std::optional<MergedDraft> merged;
    std::string error;
};

/// The new draft with the open one's ids, scene numbers, notes and beats carried over scene by
/// scene, and the production record's tags and review marks moved onto it. Nothing (and no error)
/// when either document has no scene. The merged document has passed the document reader.
MergeOutcome merge_new_draft(script::Document const& open, script::Document const& incoming,
    text::OrderedJson const& production, script::IdMaker&);

/// The changes as the new-draft dialog reads them (`kind`, `sceneId`, `number`, `heading`, `tags`,
/// `lostTags`).
Json changes_json(std::vector<DraftChange> const&);

/// Whether the production record holds planning that a new draft should keep: tags, scene
/// breakdowns, shots or schedules.
bool has_production_work(text::OrderedJson const& production);

}
