#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillane::script {

/// A field an update sets or clears: nothing leaves the field alone, an empty inner value removes it.
template<typename T>
using FieldChange = std::optional<std::optional<T>>;

/// The fields an "update" merges over a block; fields left out stay as they are.
struct BlockChanges {
    std::optional<std::string> id;
    std::optional<BlockType> type;
    std::optional<std::string> text;
    /// An empty list removes the styles.
    std::optional<StyleRuns> styles;
    FieldChange<std::string> extension;
    FieldChange<bool> dual;
    FieldChange<std::string> scene_number;
    FieldChange<bool> omitted;
    FieldChange<int> depth;
    FieldChange<std::string> revision;
    FieldChange<std::string> audio;
    FieldChange<double> seconds;
};

struct BlockUpdate {
    std::string block_id;
    BlockChanges changes;
};

struct BlockDelete {
    std::string block_id;
};

struct BlockInsert {
    /// Nothing inserts first.
    std::optional<std::string> after_id;
    BlockPtr block;
};

using BlockEdit = std::variant<BlockUpdate, BlockDelete, BlockInsert>;

/// The block with the changes merged over it; the block itself when they change nothing.
BlockPtr apply_changes(BlockPtr const&, BlockChanges const&);

/// A document after an edit list, or the sentence of the edit that failed.
struct EditOutcome {
    DocumentPtr document;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Applies the edits in order, each seeing the ones before it. Only an insert after a block no one
/// has fails ("insert: block {id} not found"), and then nothing of the list is kept. The input
/// itself comes back when no edit changed anything.
EditOutcome apply_edits(DocumentPtr const&, std::vector<BlockEdit> const&);

}
