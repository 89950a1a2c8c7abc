/*
 * Splits a document into speeches, each a character cue with the dialogue and parentheticals right
 * after it, and answers questions about who speaks. speeches_of and dialogue_statistics work on
 * that split, while cue_names and other_speaker read the blocks directly. Names are compared
 * through name_key, so a new query should use it too.
 */
#include <quillane/script/character_cue.h>
#include <quillane/script/speeches.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/white_space_runs.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <map>
#include <set>

namespace quillane::script {

namespace {

bool is_speech_line(BlockType type)
{
    return type == BlockType::Dialogue || type == BlockType::Parenthetical;
}

}

std::vector<Speech> speeches(Document const& document)
{
    std::vector<Speech> out;
    Blocks const& blocks = document.blocks;
    // Null until the first heading, so a speech before it has no scene and an empty heading.
    BlockPtr scene;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        BlockPtr const& block = blocks[i];
        if (block->type == BlockType::SceneHeading) {
            scene = block;
            continue;
        }
        if (block->type != BlockType::Character)
            continue;
        Speech speech;
        speech.scene = scene;
        if (scene)
            speech.heading = text::to_upper(scene->text);
        speech.cue = block;
        speech.cue_index = i;
        // Moves the outer index past the lines it takes, but only peeks at the block that ends the
        // speech. With a cue at 4, lines at 5 and 6 and an action at 7, the outer loop goes on at
        // 7.
        while (i + 1 < blocks.size() && is_speech_line(blocks[i + 1]->type)) {
            ++i;
            speech.lines.push_back(blocks[i]);
            // Parentheticals are kept as lines but add no words.
            if (blocks[i]->type == BlockType::Dialogue)
                speech.words += text::count_words(blocks[i]->text);
        }
        out.push_back(std::move(speech));
    }
    return out;
}

std::vector<Speech> speeches_of(Document const& document, std::string_view name)
{
    std::string key = name_key(name);
    std::vector<Speech> all = speeches(document);
    std::vector<Speech> out;
    for (Speech& speech : all) {
        if (name_key(speech.cue->text) == key)
            out.push_back(std::move(speech));
    }
    return out;
}

std::vector<DialogueStatistics> dialogue_statistics(Document const& document)
{
    std::vector<DialogueStatistics> out;
    std::map<std::string, std::size_t, std::less<>> index_of_name;
    std::vector<std::set<Block const*>> scenes_of_name;
    for (Speech const& speech : speeches(document)) {
        std::string key = name_key(speech.cue->text);
        // The size is the index the new entry is about to get. For a known name, emplace changes
        // nothing and returns the earlier index.
        auto [it, added] = index_of_name.emplace(key, out.size());
        if (added) {
            out.push_back({ key, 0, 0, 0 });
            scenes_of_name.emplace_back();
        }
        DialogueStatistics& entry = out[it->second];
        ++entry.speeches;
        entry.words += speech.words;
        // A set, so two speeches in one scene count once. Scenes are told apart by block, not by
        // text; the document keeps those blocks alive.
        if (speech.scene)
            scenes_of_name[it->second].insert(speech.scene.get());
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].scenes = scenes_of_name[i].size();
    // Stable, so names equal in speeches and words stay in order of first appearance.
    std::stable_sort(out.begin(), out.end(), [](DialogueStatistics const& a, DialogueStatistics const& b) {
        if (a.speeches != b.speeches)
            return a.speeches > b.speeches;
        return a.words > b.words;
    });
    return out;
}

std::vector<std::string> cue_names(Document const& document)
{
    // UTF-8 order would differ: U+1D400 starts with the unit D835 and so sorts before U+FF21 here,
    // but after it by bytes.
    std::set<std::u16string> keys;
    for (BlockPtr const& block : document.blocks) {
        if (block->type != BlockType::Character)
            continue;
        std::string key = name_key(block->text);
        if (!key.empty())
            keys.insert(text::to_utf16(key));
    }
    // Ordered as the web compares strings: by UTF-16 code units.
    std::vector<std::string> out;
    for (std::u16string const& key : keys)
        out.push_back(text::to_utf8(key));
    return out;
}

// Walks back from the given block, itself included, to the nearest name that differs from the
// latest one. After ANNA, BEN, BEN it returns ANNA.
std::optional<std::string> other_speaker(Document const& document, std::size_t block_index)
{
    Blocks const& blocks = document.blocks;
    if (block_index >= blocks.size())
        return std::nullopt;
    std::optional<std::string> latest;
    // Tests before it decrements, so the unsigned index reaches 0 without wrapping.
    for (std::size_t i = block_index + 1; i-- > 0;) {
        Block const& block = *blocks[i];
        // Speakers of an earlier scene don't count.
        if (block.type == BlockType::SceneHeading)
            break;
        if (block.type != BlockType::Character)
            continue;
        std::string key = name_key(block.text);
        // A cue still being typed names nobody yet.
        if (key.empty())
            continue;
        if (!latest)
            latest = std::move(key);
        else if (key != *latest)
            return key;
    }
    return std::nullopt;
}

}
