/*
 * Reads a script and offers tags and flags scene by scene, without changing the production. Tag
 * suggestions come from names already tagged or listed as elements, from runs of capitals and from
 * the characters who speak; one set of keys spans these sources, so whichever offers an item first
 * wins. Flag suggestions come from the scene's setting and time and from a fixed word matcher,
 * less the flags already present or dismissed. Offsets are UTF-16 units, and matches in
 * case-folded text are applied to the original, so both must line up unit for unit.
 */
#include "production/breakdown_support.h"

#include <quillane/production/flags.h>
#include <quillane/text/case_fold.h>
#include <quillane/text/character_class.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;
using detail::list;
using script::BlockType;

// Half of a surrogate pair is not a character by itself, so the tests below rule it out before
// asking the text library about a unit.
bool is_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool is_letter_or_digit(char16_t unit)
{
    return !is_surrogate(unit) && (text::is_letter(unit) || text::is_digit(unit) || detail::is_word_unit(unit));
}

bool is_capital(char16_t unit)
{
    return !is_surrogate(unit) && text::is_upper_case_letter(unit);
}

bool is_apostrophe(char16_t unit)
{
    return unit == u'\'' || unit == u'\u2019';
}

bool in(std::u16string_view word, std::initializer_list<std::u16string_view> words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether the word occurs in the candidate bounded by characters that are not letters or digits.
bool contains_word(std::u16string_view candidate, std::u16string_view word)
{
    // The search moves on by one unit after a rejected hit: in SCAR CAR the hit at 1 fails because
    // S precedes it, and the one at 5 passes.
    for (std::size_t at = candidate.find(word); at != std::u16string_view::npos; at = candidate.find(word, at + 1)) {
        std::size_t end = at + word.size();
        if ((at == 0 || !is_letter_or_digit(candidate[at - 1])) && (end == candidate.size() || !is_letter_or_digit(candidate[end])))
            return true;
    }
    return false;
}

bool contains_any(std::u16string_view candidate, std::initializer_list<std::u16string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&](auto word) { return contains_word(candidate, word); });
}

constexpr std::initializer_list<std::u16string_view> sound_words { u"BANG", u"BOOM", u"CRASH", u"SLAM", u"THUD", u"CRACK",
    u"SNAP", u"POP", u"RING", u"RINGS", u"RINGING", u"BUZZ", u"BUZZES", u"BEEP", u"BEEPS", u"HONK", u"HONKS", u"SCREAM",
    u"SCREAMS", u"GUNSHOT", u"GUNSHOTS", u"EXPLOSION", u"KNOCK", u"KNOCKS", u"THUNDER", u"SIREN", u"SIRENS", u"CLICK",
    u"CLICKS", u"WHOOSH", u"SPLASH", u"SHATTER", u"SHATTERS", u"RUMBLE", u"HISS", u"BARK", u"BARKS" };

// The first group that matches decides, so the order of the tests is part of the result. GUARD DOG
// is background, because GUARD is tried before DOG, and CAR CRASH is a vehicle, because a sound
// word must make up the whole candidate. Whatever matches nothing falls to props.
std::string_view category_of_caps(std::u16string_view candidate)
{
    if (contains_any(candidate, { u"MAN", u"MEN", u"WOMAN", u"WOMEN", u"GIRL", u"GIRLS", u"BOY", u"BOYS", u"KID", u"KIDS",
            u"CHILD", u"CHILDREN", u"OFFICER", u"OFFICERS", u"COP", u"COPS", u"GUARD", u"GUARDS", u"BYSTANDER", u"BYSTANDERS",
            u"CROWD", u"PEDESTRIAN", u"PEDESTRIANS", u"NURSE", u"DOCTOR", u"WAITER", u"WAITRESS", u"DRIVER", u"SOLDIER",
            u"SOLDIERS", u"STRANGER", u"TEEN", u"TEENS", u"PATRON", u"PATRONS" }))
        return "background";
    if (in(candidate, sound_words))
        return "sound";
    if (contains_any(candidate, { u"GUN", u"GUNS", u"PISTOL", u"REVOLVER", u"RIFLE", u"SHOTGUN", u"KNIFE", u"KNIVES",
            u"SWORD", u"BLADE", u"MACHETE", u"GLOCK", u"COLT", u"AK47", u"AK-47", u"BOW", u"CROSSBOW" }))
        return "weapons";
    if (contains_any(candidate, { u"CAR", u"CARS", u"TRUCK", u"PICKUP", u"VAN", u"SUV", u"SEDAN", u"BUS", u"TAXI", u"CAB",
            u"MOTORCYCLE", u"BIKE", u"BOAT", u"HELICOPTER", u"PLANE", u"COP CAR", u"POLICE CAR", u"CRUISER", u"AMBULANCE",
            u"TRAIN" }))
        return "vehicles";
    if (contains_any(candidate, { u"DOG", u"DOGS", u"CAT", u"CATS", u"HORSE", u"HORSES", u"BIRD", u"BIRDS", u"COW", u"SNAKE",
            u"ALLIGATOR", u"GATOR", u"CHICKEN", u"CHICKENS" }))
        return "animals";
    return "props";
}

bool is_skipped(std::u16string_view candidate, std::vector<std::u16string> const& character_names)
{
    if (candidate.size() < 3 || text::is_digit(candidate[0]))
        return true;
    if (in(candidate, { u"CONTINUED", u"CONT'D", u"CONT\u2019D", u"MORE", u"V.O.", u"O.S.", u"O.C.", u"INT", u"EXT", u"DAY",
            u"NIGHT", u"LATER", u"CONTINUOUS", u"FADE IN", u"FADE OUT", u"CUT TO", u"THE END", u"POV", u"ANGLE ON",
            u"CLOSE ON", u"INSERT", u"BACK TO SCENE", u"SUPER", u"TITLE", u"FLASHBACK", u"END FLASHBACK", u"MONTAGE",
            u"SERIES OF SHOTS", u"BEAT", u"I", u"A", u"OK", u"TV", u"FBI", u"CIA", u"USA", u"NYC", u"LA" }))
        return true;
    if (std::any_of(candidate.begin(), candidate.end(), is_apostrophe))
        return true;
    // Only the first word is compared here. A run that opens with a preposition, article, pronoun
    // or the like is dropped whole, so THE GUN goes while GUN alone stays.
    std::size_t first_end = 0;
    while (first_end < candidate.size() && !text::is_white_space(candidate[first_end]))
        ++first_end;
    std::u16string_view first = candidate.substr(0, first_end);
    if (in(first, { u"IN", u"ON", u"AT", u"TO", u"INTO", u"ONTO", u"OF", u"FROM", u"WITH", u"WITHOUT", u"BY", u"FOR", u"AND",
            u"OR", u"BUT", u"THE", u"A", u"AN", u"IS", u"ARE", u"WAS", u"WERE", u"BE", u"HE", u"SHE", u"THEY", u"WE", u"YOU",
            u"IT", u"HIS", u"HER", u"THEIR", u"NOT", u"NO", u"ALL", u"JUST", u"NOW", u"THEN", u"STILL" }))
        return true;
    // A single word with one of these endings is dropped, as RUNNING is, unless it is a listed
    // sound such as RINGING. Runs of several words are not tested, so BURNING CAR stays.
    if (first_end == candidate.size() && !in(candidate, sound_words)
        && (candidate.ends_with(u"ED") || candidate.ends_with(u"ING") || candidate.ends_with(u"LY")))
        return true;
    // Speakers are offered as cast by suggest_tags(), so they are kept out here; the names must
    // come in upper case to match. JOHN is dropped when JOHN SMITH speaks anywhere in the script,
    // since it is part of that name, and JOHN SMITH when JOHN speaks, since the name and a space
    // open it.
    for (auto const& name : character_names) {
        if (name.empty())
            continue;
        if (candidate == name || name.find(candidate) != std::u16string::npos
            || (candidate.size() > name.size() && candidate.starts_with(name) && candidate[name.size()] == u' '))
            return true;
    }
    return false;
}

// A line written in capitals throughout (more than 12 letters, over 60% capitals) offers no candidates.
bool written_in_capitals(std::u16string_view text)
{
    std::size_t letters = 0;
    std::size_t capitals = 0;
    for (char16_t unit : text) {
        if (is_surrogate(unit) || !text::is_letter(unit))
            continue;
        ++letters;
        if (is_capital(unit))
            ++capitals;
    }
    // Whole numbers avoid a fraction: with 13 letters, 8 capitals pass (80 over 78) and 7 do not;
    // with 20 letters, 12 are exactly 60% and fail.
    return letters > 12 && capitals * 10 > letters * 6;
}

bool is_caps_word_unit(char16_t unit)
{
    return is_capital(unit) || (!is_surrogate(unit) && text::is_digit(unit)) || is_apostrophe(unit) || unit == u'&'
        || unit == u'.' || unit == u'-';
}

struct Candidate {
    std::size_t start;
    std::size_t end;
};

// Runs of capitalised words, found as a backtracking pattern would: the most words, and in the last
// one the longest part that no letter or digit follows.
std::vector<Candidate> capital_runs(std::u16string_view text)
{
    std::vector<Candidate> out;
    std::size_t at = 0;
    auto letter_or_digit_at = [&](std::size_t i) { return i < text.size() && is_letter_or_digit(text[i]); };
    while (at < text.size()) {
        // A run cannot start inside a word or right after an apostrophe, so the S of a possessive
        // is not taken as a new word.
        bool boundary = at == 0 || !(is_letter_or_digit(text[at - 1]) || is_apostrophe(text[at - 1]));
        if (!boundary || !is_capital(text[at])) {
            ++at;
            continue;
        }
        std::optional<std::size_t> match_end;
        std::size_t word_start = at;
        while (true) {
            if (word_start >= text.size() || !is_capital(text[word_start]))
                break;
            std::size_t end = word_start + 1;
            while (end < text.size() && is_caps_word_unit(text[end]))
                ++end;
            // A word needs two units, so a lone capital ends the run or keeps it from starting: A
            // GUN gives GUN.
            if (end - word_start < 2)
                break;
            std::optional<std::size_t> best;
            // Shortens the word from its end until no letter or digit follows, but not below two
            // units. In AK-47s the cut falls back past 47 to AK, where a hyphen follows; in CARs
            // no cut works and the word is refused.
            for (std::size_t cut = end; cut >= word_start + 2; --cut) {
                if (!letter_or_digit_at(cut)) {
                    best = cut;
                    break;
                }
            }
            if (!best)
                break;
            // The run so far is kept even if the next word fails: OLD CARs gives OLD.
            match_end = best;
            // A word that had to be shortened ends the run, because what follows the cut is not
            // white space.
            if (*best != end)
                break;
            std::size_t next = end;
            while (next < text.size() && text::is_white_space(text[next]))
                ++next;
            if (next == end || next == text.size())
                break;
            word_start = next;
        }
        if (!match_end) {
            ++at;
            continue;
        }
        std::size_t end = *match_end;
        // Closing full stops, apostrophes and hyphens are left out of the reported span, but the
        // scan resumes at the untrimmed end. The opening capital stops the trimming, so a span is
        // never empty.
        std::size_t cut = end;
        while (cut > at && (text[cut - 1] == u'.' || is_apostrophe(text[cut - 1]) || text[cut - 1] == u'-'))
            --cut;
        out.push_back({ at, cut });
        at = end;
    }
    return out;
}

// What a matched text stands for. The matcher carries the entry's index, so an entry may be
// overwritten but must not move.
struct KnownName {
    std::string category;
    std::string name;
};

// Relies on starts holding, for each block, the index of the block that opens its scene. A scene's
// blocks lie together, so the walk ends at the first block with another start.
std::vector<std::size_t> scene_block_positions(script::Blocks const& blocks, std::vector<std::optional<std::size_t>> const& starts,
    std::size_t start)
{
    std::vector<std::size_t> out;
    for (std::size_t i = start; i < blocks.size() && starts[i] == start; ++i)
        out.push_back(i);
    return out;
}

}

std::vector<Suggestion> suggest_tags(ScriptView script, OrderedJson const& production)
{
    std::unordered_set<std::string> taken;
    auto key_of = [](std::string_view scene, std::string_view category, std::string_view name) {
        return std::string(scene) + "\n" + element_key(category, name);
    };
    for (auto const& tag : list(production, "tags"))
        taken.insert(key_of(field(tag, "sceneId"), field(tag, "category"), field(tag, "name")));

    auto const& blocks = script.document.blocks;
    std::vector<std::u16string> character_names;
    for (auto const& block : blocks) {
        if (block->type == BlockType::Character)
            character_names.push_back(text::to_utf16(text::to_upper(text::trim(block->text))));
    }
    std::sort(character_names.begin(), character_names.end());
    character_names.erase(std::unique(character_names.begin(), character_names.end()), character_names.end());

    // Later sources replace earlier ones for the same text; one matcher serves every block.
    std::vector<KnownName> known;
    std::unordered_map<std::string, std::size_t> known_by_text;
    // Maps lower-cased text to an entry. A repeated text overwrites the entry at its old index
    // rather than adding one, so an element listed under props replaces the weapons category that
    // a tag gave the same name.
    auto know = [&](std::string const& name, std::string const& category, std::string const& element_name) {
        std::string lower = text::to_lower(name);
        auto [it, added] = known_by_text.emplace(lower, known.size());
        if (added)
            known.push_back({ category, element_name });
        else
            known[it->second] = { category, element_name };
    };
    for (auto const& tag : list(production, "tags")) {
        std::string const& category = field(tag, "category");
        if (category != "cast" && category != "notes")
            know(field(tag, "name"), category, field(tag, "name"));
    }
    for (auto const& element : list(production, "elements")) {
        std::string const& category = field(element, "category");
        if (category == "notes")
            continue;
        know(field(element, "name"), category, field(element, "name"));
        // An alias leads to the element's own name, so the suggestion carries that name and not
        // the words found in the script.
        if (element.contains("aliases")) {
            for (auto const& alias : element["aliases"])
                know(alias.get<std::string>(), category, field(element, "name"));
        }
    }
    detail::TermMatcher matcher;
    for (auto const& [lower, index] : known_by_text)
        matcher.add(lower, index, 3);

    std::vector<Suggestion> out;
    // The insert fails both for tags the production already has and for suggestions made earlier
    // in this call, so one set rules out both. The key is built before the suggestion is moved
    // from.
    auto suggest = [&](Suggestion suggestion) {
        if (taken.insert(key_of(suggestion.scene_id, suggestion.category, suggestion.name)).second)
            out.push_back(std::move(suggestion));
    };
    auto starts = scene_starts(blocks);
    for (auto const& scene : script.scenes) {
        for (std::size_t i : scene_block_positions(blocks, starts, scene.block_index)) {
            auto const& block = *blocks[i];
            bool searched = block.type == BlockType::Action || block.type == BlockType::Dialogue
                || block.type == BlockType::Parenthetical || block.type == BlockType::Shot || block.type == BlockType::AvRow;
            if (!searched)
                continue;
            std::u16string original = text::to_utf16(block.text);
            if (!matcher.empty()) {
                std::vector<std::pair<TagRange, std::size_t>> found;
                // One hit per entry is enough for a block, so the first reported is kept. A name
                // and its alias are separate entries with the same element name; suggest() drops
                // the second.
                std::unordered_set<std::size_t> seen;
                matcher.find(text::fold_case(original), [&](std::size_t start, std::size_t end, std::size_t index) {
                    if (seen.insert(index).second)
                        found.push_back({ { start, end }, index });
                    return true;
                });
                for (auto const& [range, index] : found)
                    suggest({ scene.id, known[index].category, known[index].name, block.id, range, "known" });
            }
            // Known names are sought in all the searched block types, but runs of capitals only in
            // Action and AvRow blocks.
            if ((block.type != BlockType::Action && block.type != BlockType::AvRow) || written_in_capitals(original))
                continue;
            for (auto const& run : capital_runs(original)) {
                std::u16string_view candidate = std::u16string_view(original).substr(run.start, run.end - run.start);
                if (is_skipped(candidate, character_names))
                    continue;
                std::string words = text::to_utf8(candidate);
                // Keeps the first capital and lowers the rest: POLICE CAR becomes Police car. A
                // run opens with a capital that is no surrogate, so cutting after one unit cannot
                // split a pair.
                std::string name = text::to_utf8(candidate.substr(0, 1)) + text::to_lower(text::to_utf8(candidate.substr(1)));
                suggest({ scene.id, std::string(category_of_caps(candidate)), name, block.id, TagRange { run.start, run.end },
                    "caps" });
            }
        }
        // These suggestions point to no single place in the text, so block and range stay empty.
        // They follow the scene's block suggestions, and a speaker already tagged as cast is
        // dropped by suggest().
        for (auto const& name : scene.speaking)
            suggest({ scene.id, "cast", name, std::nullopt, std::nullopt, "speaking" });
    }
    return out;
}

namespace {

// The order in which a block's patterns are tried, which is the order of its suggestions.
constexpr std::string_view pattern_order[] { "minors", "stunts", "animals", "weapons", "intimacy", "nudity", "fire_smoke",
    "water", "heights", "vehicles", "crowd" };

// Adds each pairing: two firsts and two seconds make four terms, such as crash into and crashes
// through.
void add_phrases(detail::TermMatcher& matcher, std::size_t flag, std::vector<std::string> const& firsts,
    std::initializer_list<std::string_view> seconds)
{
    for (auto const& first : firsts) {
        for (auto second : seconds)
            matcher.add(first + " " + std::string(second), flag, 1);
    }
}

// Built on the first call and shared by later ones; C++ makes the initialisation of a local static
// thread-safe. Each term carries the position of its flag, which suggest_flags() uses as an index.
// The ids are looked up without a check, so each one written here must be known to
// flag_position().
detail::TermMatcher const& flag_matcher()
{
    static detail::TermMatcher const matcher = [] {
        detail::TermMatcher m;
        auto words = [&](std::string_view flag, std::initializer_list<std::string_view> list) {
            for (auto word : list)
                m.add(word, *flag_position(flag), 1);
        };
        auto phrases = [&](std::string_view flag, std::vector<std::string> const& firsts,
                           std::initializer_list<std::string_view> seconds) { add_phrases(m, *flag_position(flag), firsts, seconds); };
        words("minors", { "baby", "babies", "infant", "toddler", "child", "children", "kid", "kids", "boy", "girl", "son",
                            "daughter", "teen", "teenager", "newborn" });
        words("stunts", { "fight", "fights", "fighting", "brawl", "punch", "punches", "punched", "tackle", "tackles",
                            "tackled", "hit by" });
        phrases("stunts", { "crash", "crashes" }, { "into", "through" });
        phrases("stunts", { "thrown" }, { "to", "into", "across", "against", "through", "off" });
        phrases("stunts", { "fall", "falls" }, { "down", "off", "from", "through", "to the floor", "to the ground" });
        phrases("stunts", { "leap", "leaps" }, { "from", "off", "onto", "over", "out" });
        phrases("stunts", { "dive", "dives" }, { "into", "for", "under", "out" });
        phrases("stunts", { "slam", "slams" }, { "him", "her", "them", "into", "against" });
        words("animals", { "dog", "dogs", "puppy", "cat", "cats", "horse", "horses", "bird", "birds", "snake", "cow", "cows",
                             "chicken", "chickens", "alligator", "gator", "rat", "rats", "fish" });
        words("weapons", { "gun", "guns", "pistol", "revolver", "rifle", "shotgun", "knife", "knives", "sword", "machete",
                             "blade", "gunshot", "gunshots", "gunfire" });
        // Two verbs, four articles or pronouns and three nouns make 24 phrases, such as fires his
        // weapon. Fire by itself is listed under fire_smoke.
        for (std::string_view fire : { "fire", "fires" }) {
            for (std::string_view article : { "a", "the", "his", "her" })
                phrases("weapons", { std::string(fire) + " " + std::string(article) }, { "gun", "shot", "weapon" });
        }
        phrases("weapons", { "shoots" }, { "him", "her", "them", "at" });
        words("intimacy", { "kiss", "kisses", "kissing", "make love", "makes love", "sex", "in bed together", "undress",
                              "undresses", "straddles" });
        words("nudity", { "naked", "nude", "topless", "bare chest", "bare skin", "bare body" });
        words("fire_smoke", { "fire", "fires", "flame", "flames", "burning", "burns", "smoke", "smoking", "cigarette",
                                "cigar", "blaze", "explosion", "explodes", "candle", "candles", "torch" });
        words("water", { "pool", "ocean", "lake", "river", "swim", "swims", "swimming", "underwater", "drown", "drowns",
                           "drowning", "bathtub", "rain", "storm", "waves" });
        words("heights", { "roof", "rooftop", "ledge", "cliff", "balcony", "ladder", "scaffold", "bridge rail" });
        words("vehicles", { "car chase", "chase", "swerve", "swerves", "screeches", "crashes into", "peels out" });
        phrases("vehicles", { "speed", "speeds" }, { "off", "away", "down" });
        phrases("vehicles", { "drive", "drives" }, { "fast", "off" });
        words("crowd", { "crowd", "crowds", "mob", "protester", "protesters", "audience", "packed", "hundreds of", "dozens of" });
        return m;
    }();
    return matcher;
}

// "(12)": an age from 1 to 17 in parentheses.
std::optional<TagRange> age_in_parentheses(std::u16string_view text)
{
    for (std::size_t open = text.find(u'('); open != std::u16string_view::npos; open = text.find(u'(', open + 1)) {
        std::size_t at = open + 1;
        int value = 0;
        std::size_t digits = 0;
        // Stops after three digits, so a long number cannot overflow the value; the test below
        // then refuses more than two. (05) counts as 5, while (0) and (18) are out of range and
        // the next parenthesis is tried.
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && digits < 3) {
            value = value * 10 + (text[at] - u'0');
            ++at;
            ++digits;
        }
        if (digits > 0 && digits <= 2 && at < text.size() && text[at] == u')' && value >= 1 && value <= 17)
            return TagRange { open, at + 1 };
    }
    return std::nullopt;
}

// The pointer leads into production, so it holds only while that object lives and is not changed.
// Null means the scene has no breakdown, which the caller treats as nothing dismissed.
OrderedJson const* breakdown_of(OrderedJson const& production, std::string_view scene_id)
{
    for (auto const& breakdown : list(production, "sceneBreakdowns")) {
        if (field(breakdown, "sceneId") == scene_id)
            return &breakdown;
    }
    return nullptr;
}

}

// For each scene, blocked starts with the flags that are present or dismissed and grows as flags
// are offered. A flag is thus suggested at most once per scene, with words from the first block
// that shows it.
std::vector<FlagSuggestion> suggest_flags(ScriptView script, OrderedJson const& production)
{
    std::vector<FlagSuggestion> out;
    auto const& blocks = script.document.blocks;
    auto starts = scene_starts(blocks);
    auto const& matcher = flag_matcher();
    auto const all = flags();
    std::size_t const night_exterior = *flag_position("night_exterior");
    std::size_t const minors = *flag_position("minors");
    auto present = detail::flags_by_scene(production);
    for (auto const& scene : script.scenes) {
        std::vector<bool> blocked(all.size(), false);
        if (auto found = present.find(scene.id); found != present.end()) {
            // Bit i stands for position i in flags(), so a mask of 5 blocks positions 0 and 2. A
            // 32-bit unsigned int has room for at most 32 flags.
            for (std::size_t i = 0; i < all.size(); ++i)
                blocked[i] = found->second & (1u << i);
        }
        if (auto const* breakdown = breakdown_of(production, scene.id); breakdown && breakdown->contains("dismissedFlags")) {
            for (auto const& flag : (*breakdown)["dismissedFlags"])
                blocked[*flag_position(flag.get<std::string>())] = true;
        }
        auto offer = [&](std::size_t flag, std::string words) {
            if (blocked[flag])
                return;
            blocked[flag] = true;
            out.push_back({ scene.id, std::string(all[flag].id), std::move(words) });
        };
        // Any setting other than exactly INT counts, and the time need only contain NIGHT in any
        // letter case, so Midnight qualifies as well. A scene without a time does not get this
        // flag. The test runs before the blocks are read, so its suggestion leads the scene's
        // list.
        if (scene.setting != "INT" && scene.time && text::to_upper(*scene.time).find("NIGHT") != std::string::npos)
            offer(night_exterior, scene.heading);
        for (std::size_t i : scene_block_positions(blocks, starts, scene.block_index)) {
            auto const& block = *blocks[i];
            // Headings are read too: a scene on a roof is at height whether its action says so or not.
            bool searched = block.type == BlockType::SceneHeading || block.type == BlockType::Action
                || block.type == BlockType::Parenthetical || block.type == BlockType::Character
                || block.type == BlockType::Shot || block.type == BlockType::AvRow;
            if (!searched)
                continue;
            // The line break keeps the last word of the text and the first of the audio from
            // running together. Offsets may go past the text, since a flag suggestion carries
            // words and no range.
            std::u16string original = text::to_utf16(block.type == BlockType::AvRow ? block.text + "\n" + block.audio.value_or("") : block.text);
            std::vector<std::optional<TagRange>> first(all.size());
            matcher.find(text::fold_case(original), [&](std::size_t start, std::size_t end, std::size_t flag) {
                if (!first[flag])
                    first[flag] = TagRange { start, end };
                return true;
            });
            // An age replaces a word only when it starts earlier: in a girl (12) the word girl
            // stays, while in MAYA (12) the age is what is quoted.
            if (auto age = age_in_parentheses(original); age && (!first[minors] || age->start < first[minors]->start))
                first[minors] = age;
            // Flags found in one block are offered in this fixed order, not in the order of their
            // words in the text. A flag missing from the list would be matched but not offered.
            // The quote is cut from the original, so its capitals are kept.
            for (std::string_view id : pattern_order) {
                std::size_t flag = *flag_position(id);
                if (first[flag])
                    offer(flag, text::to_utf8(std::u16string_view(original).substr(first[flag]->start, first[flag]->end - first[flag]->start)));
            }
        }
    }
    return out;
}

}
