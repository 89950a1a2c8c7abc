/*
 * Gives scene headings their numbers, either counting from 1 or filling gaps around numbers that
 * must stay. `number_scenes` overwrites, `renumber_scenes` keeps existing numbers and derives new
 * ones from the nearest one above, and `number_scenes_for_lock` picks between them by whether a
 * heading has a number yet. Changed blocks are copied and the rest shared, and an unchanged
 * document comes back as the same pointer.
 */
#include <quillane/script/revision_messages.h>
#include <quillane/script/scene_numbers.h>

#include <cctype>
#include <string>
#include <string_view>
#include <unordered_set>

namespace quillane::script {

namespace {

// A, B … Z, then AA … AZ, BA … up to YZ: 676 suffixes.
constexpr std::size_t suffix_count = 26 + 25 * 26;

// For 25 it gives `Z` and for 26 `AA`. For 675, the last one used, 649 is left, which splits into
// 24 and 25: `YZ`.
std::string suffix(std::size_t i)
{
    if (i < 26)
        return std::string(1, static_cast<char>('A' + i));
    i -= 26;
    return { static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26) };
}

std::string_view leading_digits(std::string_view number)
{
    std::size_t n = 0;
    while (n < number.size() && std::isdigit(static_cast<unsigned char>(number[n])))
        ++n;
    return number.substr(0, n);
}

// An empty number counts as none, so `renumber_scenes` fills such a heading like one without.
bool has_number(Block const& block)
{
    return block.type == BlockType::SceneHeading && block.scene_number && !block.scene_number->empty();
}

DocumentPtr with_blocks(DocumentPtr const& document, Blocks blocks)
{
    auto out = std::make_shared<Document>(*document);
    out->blocks = std::move(blocks);
    return out;
}

BlockPtr with_number(BlockPtr const& block, std::string number)
{
    auto copy = std::make_shared<Block>(*block);
    copy->scene_number = std::move(number);
    return copy;
}

}

DocumentPtr number_scenes(DocumentPtr const& document)
{
    Blocks blocks = document->blocks;
    bool changed = false;
    std::size_t count = 0;
    for (BlockPtr& block : blocks) {
        if (block->type != BlockType::SceneHeading)
            continue;
        std::string number = std::to_string(++count);
        if (block->scene_number == number)
            continue;
        block = with_number(block, std::move(number));
        changed = true;
    }
    return changed ? with_blocks(document, std::move(blocks)) : document;
}

DocumentOutcome renumber_scenes(DocumentPtr const& document)
{
    // The existing numbers are gathered before a new one is given, so a new one can't repeat a
    // number that stands further down.
    std::unordered_set<std::string> used;
    for (BlockPtr const& block : document->blocks) {
        if (has_number(*block))
            used.insert(*block->scene_number);
    }

    Blocks blocks = document->blocks;
    bool changed = false;
    std::string nearest;
    for (BlockPtr& block : blocks) {
        if (block->type != BlockType::SceneHeading)
            continue;
        if (has_number(*block)) {
            nearest = *block->scene_number;
            continue;
        }
        // After `12` the first candidate is `12A`; the next new scene reads 12 from `12A` again
        // and gets `12B`. Before the first number the base is empty, giving `A1`, then `B1`.
        std::string base(leading_digits(nearest));
        std::optional<std::string> taken;
        for (std::size_t i = 0; i < suffix_count && !taken; ++i) {
            std::string candidate = base.empty() ? suffix(i) + "1" : base + suffix(i);
            // A long base leaves room for fewer suffixes: the document reader refuses longer numbers.
            if (candidate.size() <= block_limits::scene_number && !used.count(candidate))
                taken = std::move(candidate);
        }
        // Headings filled so far are dropped with `blocks`; the caller gets the original document
        // and the message.
        if (!taken)
            return { document, revision_messages::out_of_scene_suffixes };
        used.insert(*taken);
        nearest = *taken;
        block = with_number(block, std::move(*taken));
        changed = true;
    }
    return { changed ? with_blocks(document, std::move(blocks)) : document, {} };
}

DocumentOutcome number_scenes_for_lock(DocumentPtr const& document)
{
    for (BlockPtr const& block : document->blocks) {
        if (has_number(*block))
            return renumber_scenes(document);
    }
    return { number_scenes(document), {} };
}

}
