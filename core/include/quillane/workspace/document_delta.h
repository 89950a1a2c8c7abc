#pragma once

#include <quillane/script/document.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillane {

/// How to turn a document the editor shows into another with the least change, by the editor's
/// own rule: the blocks whose ids agree at the start and at the end of both lists are kept, the
/// blocks between them are replaced, and a kept block whose fields differ gets its new fields.
///
/// In JSON (the answer of undo, redo and `workspace.editorDelta`), for TypeScript:
///
///     type DocumentDelta = {
///       base: number;        // the version the delta applies to: the one the editor last saw
///       version: number;     // the version it makes
///       prefix: number;      // blocks kept at the start
///       suffix: number;      // blocks kept at the end (never overlapping the prefix)
///       blocks: Block[];     // the new blocks between, in the document's JSON form
///       changed: { index: number; changes: BlockChanges }[];  // kept blocks whose fields differ,
///                            // by their index in the new list, ascending
///       fields?: Partial<DocumentFields>;  // other document fields that differ (format, titlePage,
///                            // comments…), null for one that went; absent when none did
///     };
///     // The fields that differ, as an update edit carries them: a value for a new or changed
///     // field, null for one that went (styles: the whole new list, or null for none).
///     type BlockChanges = Partial<Record<"type" | "text" | "styles" | "extension" | "dual"
///       | "sceneNumber" | "omitted" | "depth" | "revision" | "audio" | "seconds", unknown>>;
///
/// Applying it: keep previous[0, prefix) and previous[n - suffix, n), put `blocks` between them,
/// then merge each `changed` entry over the block at its index. After an undo of one keystroke in
/// a 3,000-block script, prefix + suffix is 3,000, `blocks` is empty and one kept block changed
/// its text.
struct DocumentDelta {
    std::size_t prefix = 0;
    std::size_t suffix = 0;
    script::Blocks blocks;

    struct KeptChange {
        /// In the new block list.
        std::size_t index;
        script::BlockPtr before;
        script::BlockPtr after;
    };
    std::vector<KeptChange> changed;
    /// The document's other fields that differ, in the document's JSON form; null for none.
    nlohmann::json fields;

    /// The editor has nothing to do.
    bool empty() const { return blocks.empty() && changed.empty() && fields.is_null(); }
};

/// The least change from `previous` to `next`. Blocks are told apart by identity first (a shared
/// block is kept unchanged without a look at its fields), then by id.
///
/// **Example**
///     auto change = delta(*workspace.editor_document(), *workspace.document());
///     Json answer = delta_json(change, workspace.editor_version(), workspace.document_version());
DocumentDelta delta(script::Document const& previous, script::Document const& next);

nlohmann::json delta_json(DocumentDelta const&, std::uint64_t base_version, std::uint64_t version);

/// The fields of `after` that differ from `before`, in the form an update's `changes` takes: a
/// value for a field set or changed, null for one that went; `id` only when it differs.
nlohmann::json block_changes_json(script::Block const& before, script::Block const& after);

}
