#pragma once

#include <quillane/project/read_result.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <string_view>

namespace quillane::formats {

/// A Final Draft file read into a new document of the given format: its elements, styles, dual
/// dialogue, scene numbers, page breaks, revision marks and title page. Elements and paragraph
/// types the script model has no place for are skipped. A file that can't be read gives the sentence
/// to show, such as "Not a readable Final Draft file (Unclosed <Content>).".
project::ReadResult<script::DocumentPtr> parse_fdx(std::string_view text, script::FormatId, script::IdMaker&);

/// `parse_fdx` for a file from outside: refuses one larger than a script may be before reading
/// it, and passes the result through the document reader, so that a document the program can't
/// hold (a text over the block limit, too many blocks) is refused with that reader's sentence.
project::ReadResult<script::DocumentPtr> import_fdx(std::string_view text, script::FormatId, script::IdMaker&);

}
