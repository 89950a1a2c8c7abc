/*
 * Maps format ids to their texts and back through two arrays that run in parallel.
 */
#include <quillane/script/format_id.h>

#include <array>

namespace quillane::script {

namespace {

constexpr std::array<FormatId, 8> ids { FormatId::Feature, FormatId::Short, FormatId::TvSingleCam,
    FormatId::TvMultiCam, FormatId::StagePlay, FormatId::AudioDrama, FormatId::Novel, FormatId::Commercial };

// The order must match both `ids` and the enum's numeric values, since format_id_text uses the
// value as the index. FormatId::TvSingleCam must be 2 to give "tv-single-cam".
constexpr std::array<std::string_view, 8> texts { "feature", "short", "tv-single-cam", "tv-multi-cam",
    "stage-play", "audio-drama", "novel", "commercial" };

}

std::span<FormatId const> all_format_ids()
{
    return ids;
}

std::string_view format_id_text(FormatId id)
{
    return texts[static_cast<std::size_t>(id)];
}

std::optional<FormatId> format_id_from_text(std::string_view text)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == text)
            return ids[i];
    }
    return std::nullopt;
}

}
