#pragma once

#include <quillane/script/beat.h>
#include <quillane/script/block.h>
#include <quillane/script/format_id.h>
#include <quillane/script/note.h>
#include <quillane/script/page_lock.h>
#include <quillane/script/spot.h>
#include <quillane/script/title_page.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillane::script {

/// The script: its format, title page and blocks, with the notes, beats and dictionary that travel
/// with it. Documents are immutable and shared (`DocumentPtr`); an operation that changes nothing
/// hands back the very pointer it was given, so identity tells changed from unchanged.
struct Document {
    std::string id;
    FormatId format = FormatId::Feature;
    TitlePage title_page;
    Blocks blocks;
    std::optional<SpotInfo> spot;
    std::optional<PageLock> page_lock;
    std::optional<std::vector<RevisionEntry>> revisions;
    std::optional<std::vector<std::string>> dictionary;
    /// The notes (`comments` in files).
    std::optional<std::vector<Note>> comments;
    std::optional<std::vector<Beat>> beats;
};

using DocumentPtr = std::shared_ptr<const Document>;

namespace document_limits {
inline constexpr std::size_t id = 128;
inline constexpr std::size_t blocks = 50'000;
inline constexpr std::size_t revisions = 64;
inline constexpr std::size_t dictionary = 5'000;
inline constexpr std::size_t dictionary_word = 64;
}

/// Two documents hold the same content: blocks compared by value, not by identity.
bool same_content(Document const&, Document const&);

/// The position of the block with that id, or nothing.
std::optional<std::size_t> find_block(Blocks const&, std::string_view id);

}
