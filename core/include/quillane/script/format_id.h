#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillane::script {

/// The eight script formats, in the order of the File > New menu.
enum class FormatId {
    Feature,
    Short,
    TvSingleCam,
    TvMultiCam,
    StagePlay,
    AudioDrama,
    Novel,
    Commercial,
};

std::span<FormatId const> all_format_ids();

/// The id stored in files, e.g. "tv-single-cam".
std::string_view format_id_text(FormatId);

/// The format with that stored id; nothing for any other text.
std::optional<FormatId> format_id_from_text(std::string_view);

}
