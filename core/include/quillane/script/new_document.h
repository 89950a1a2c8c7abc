#pragma once

#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <optional>
#include <string>
#include <vector>

namespace quillane::script {

/// A block with a new id ("b_…"), the type and text; set other fields on the result before sharing it.
Block new_block(IdMaker&, BlockType, std::string text = {});

/// A document with a new id ("doc_…"), the format, blocks and title page.
DocumentPtr new_document(IdMaker&, FormatId, Blocks blocks = {}, TitlePage title_page = {});

/// A row of a two-column AV script: VIDEO in `text`, AUDIO in `audio`, `seconds` only when given.
BlockPtr new_av_row(IdMaker&, std::string video, std::string audio = {}, std::optional<double> seconds = {});

/// A commercial whose title page holds only the title; without rows it gets one empty row.
DocumentPtr new_spot_document(IdMaker&, SpotInfo, std::optional<Blocks> rows = {}, std::string title = "Untitled spot");

/// What File > New gives: a :30 spot with one empty row for a commercial, one empty chapter heading
/// for prose, one empty scene heading for every other format.
DocumentPtr blank_document(IdMaker&, FormatId);

}
