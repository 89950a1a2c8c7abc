#pragma once

// Reading the script area's door arguments into values, and answering with the changed document.

#include <quillane/op_table.h>
#include <quillane/script/edit_list.h>
#include <quillane/workspace/workspace.h>

#include <string>
#include <variant>
#include <vector>

namespace quillane::script {

/// Style runs as stored files carry them: entries without whole-number `start` ≥ 0 and `end` >
/// `start` are dropped, only flags that are exactly true count.
StyleRuns stored_style_runs(Json const& list);

/// Style runs as a caller may send them: positions rounded down, negatives counted as 0.
StyleRuns loose_style_runs(Json const& list);

/// Whether an inserted block must name its id. The editor's paragraphs may come without one (pasted
/// text); the core then gives them one.
enum class InsertIds { Required, MayBeMissing };

/// The edit list of `document.applyEdits`, or the sentence naming the first edit that can't be read.
/// A block inserted without an id under `InsertIds::MayBeMissing` has an empty id.
std::variant<std::vector<BlockEdit>, std::string> read_edits(Json const& list, InsertIds = InsertIds::Required);

/// Installs the operation's result as one undoable change: `{"unchanged": true}` when it handed back
/// the current document itself, else the new version with `extra`.
Reply answer_change(Workspace&, DocumentPtr const& before, DocumentPtr const& after, Json extra = Json::object(),
    std::string_view group_key = {});

/// The current time as the notes write it.
std::string now_iso(Workspace&);

void add_document_ops(OpTable&);
void add_aids_ops(OpTable&);

}
