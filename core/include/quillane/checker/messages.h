/*
 * Supplies the wording of the checker as two kinds of value: fixed sentences are views of string
 * literals, and sentences with a variable part are built by small functions that return a new
 * string. The functions only join text. They insert names, counts and lengths as given, so the
 * caller does the measuring, formatting and choice of case beforehand. Messages are full sentences
 * with a closing period, while fix labels are short phrases without one. Results own their
 * characters, so the arguments may be temporary.
 */
#pragma once

#include <string>
#include <string_view>

// What the format checker tells the writer: each rule's one-line description, the messages of its
// issues and the labels of its fixes, and the sentences of the checker's operations.
namespace quillane::checker::messages {

// Adds straight double quotes around the text and leaves quotes inside it as they are, since the
// result is read by people and not parsed. The copy into a string is needed because a literal and
// a view can't be joined with +.
inline std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Leaves the new text bare, for replacements that stand out by themselves; change_to_quoted marks
// where the replacement starts and ends.
inline std::string change_to(std::string_view text)
{
    return "Change to " + std::string(text);
}

// Goes through quoted, so labels and messages mark script text in the same way.
inline std::string change_to_quoted(std::string_view text)
{
    return "Change to " + quoted(text);
}

inline constexpr std::string_view make_it_action = "Make it action";

namespace descriptions {
// The nested namespace is needed: empty_scene, unbalanced_quotes and adverbs are each declared
// again outside it, as an issue's message. Unqualified, those names mean the message, so a rule's
// description has to be written as descriptions::empty_scene.
inline constexpr std::string_view scene_heading_prefix = "Scene headings start with INT., EXT., INT./EXT. or I/E.";
inline constexpr std::string_view scene_heading_time
    = "Scene headings end with a time of day, separated by a spaced hyphen.";
inline constexpr std::string_view empty_scene
    = "A scene heading should be followed by at least one line of action or dialogue.";
inline constexpr std::string_view location_consistency
    = "The same location should be spelled the same way every time.";
inline constexpr std::string_view extension_format
    = "Character extensions use standard abbreviations: (V.O.), (O.S.), (CONT'D).";
inline constexpr std::string_view character_without_dialogue = "A character cue must be followed by dialogue.";
inline constexpr std::string_view orphan_dialogue = "Dialogue and parentheticals belong under a character cue.";
inline constexpr std::string_view parenthetical_format
    = "Parentheticals are wrapped in parentheses, start lowercase and have no closing period.";
inline constexpr std::string_view dual_dialogue = "Dual dialogue needs a speech directly before it.";
inline constexpr std::string_view character_consistency
    = "Each character's name should be spelled the same way every time.";
inline constexpr std::string_view character_introduction
    = "Introduce each speaking character in CAPS the first time they appear in action.";
inline constexpr std::string_view transition_format
    = "Transitions are in CAPS and end in \"TO:\" (except FADE OUT. and similar).";
inline constexpr std::string_view transition_overuse
    = "A new scene heading already implies a cut; CUT TO: between most scenes adds clutter.";
// The limit of four is plain text here and doesn't follow a change to the rule that measures the
// lines.
inline constexpr std::string_view action_length = "Action paragraphs read best at four lines or fewer.";
inline constexpr std::string_view we_see
    = "\"We see\" and \"we hear\" are usually filler; describe the thing directly.";
inline constexpr std::string_view camera_directions
    = "Spec scripts avoid camera directions; leave shots to the director.";
inline constexpr std::string_view repeated_word = "Catches doubled words like 'the the'.";
inline constexpr std::string_view whitespace = "Removes double spaces and trailing spaces.";
inline constexpr std::string_view adverbs
    = "Several -ly adverbs in one paragraph usually signal a weaker verb choice.";
// The share is written out, not computed, so this text has to change by hand along with the rule's
// threshold.
inline constexpr std::string_view wryly_overuse
    = "Parentheticals on a third or more of speeches can feel like directing the actors.";
inline constexpr std::string_view act_structure
    = "TV scripts mark act breaks (TEASER, ACT ONE...) so they time out against commercial breaks.";
inline constexpr std::string_view length = "Flags drafts well outside the usual length for the format.";
inline constexpr std::string_view unbalanced_quotes = "Every opening quotation mark needs a closing one.";
inline constexpr std::string_view runtime = "The spot's estimated running time should fit its length.";
inline constexpr std::string_view empty_column = "Every row needs a picture, and silent shots need a duration.";
// The two adjacent literals are joined at compile time. The space at the end of the first one
// keeps the sentences apart.
inline constexpr std::string_view audio_labels = "Audio cues use standard labels: SFX:, MUSIC:, ANNCR (V.O.):. "
                                                 "On-screen text belongs in VIDEO as SUPER:.";
}

// screen/scene-heading-prefix
inline std::string use_standard_prefix(std::string_view prefix)
{
    // The period goes after the closing quote because a prefix can end in one of its own: INT.
    // gives "INT.". with both periods kept.
    return "Use the standard prefix " + quoted(prefix) + ".";
}
inline constexpr std::string_view heading_needs_prefix
    = "Scene heading needs INT. or EXT. so production knows where it shoots.";
inline constexpr std::string_view add_int = "Add INT.";
inline constexpr std::string_view add_ext = "Add EXT.";

// screen/scene-heading-time
inline constexpr std::string_view separate_time_of_day = "Separate the time of day with \" - \".";
inline constexpr std::string_view add_time_of_day
    = "Add a time of day (DAY, NIGHT, CONTINUOUS...). The schedule groups scenes by it.";
inline constexpr std::string_view add_day = "Add - DAY";
inline constexpr std::string_view add_night = "Add - NIGHT";

// screen/empty-scene
inline constexpr std::string_view empty_scene = "This scene is empty. Add action, or mark it OMITTED if it was cut.";

// screen/location-consistency
inline std::string location_spelled_differently(std::string_view wrong, std::string_view right)
{
    // The spelling found comes first and the one to use second. Both have the same type, so
    // swapping them compiles and tells the writer to keep the wrong one.
    return quoted(wrong) + " looks like " + quoted(right) + " spelled differently.";
}
inline std::string use_location(std::string_view right)
{
    // Takes the same spelling as the second argument of location_spelled_differently, so that the
    // label offers what the message recommends.
    return "Use " + quoted(right);
}

// screen/extension-format
inline std::string write_extension_as(std::string_view normalised)
{
    // Expects the extension without parentheses, because they are added here: V.O. becomes (V.O.),
    // while (V.O.) would come out with two pairs.
    return "Write the extension as (" + std::string(normalised) + ").";
}
inline std::string change_extension_to(std::string_view normalised)
{
    // Takes the same bare form as write_extension_as, so one normalised value serves both message
    // and label.
    return "Change to (" + std::string(normalised) + ")";
}

// screen/character-without-dialogue
inline constexpr std::string_view cue_without_dialogue = "This character cue has no dialogue under it.";

// screen/orphan-dialogue
inline std::string no_cue_above(std::string_view type)
{
    // The type lands in the middle of the sentence, so it should be a lowercase noun: dialogue
    // gives "This dialogue has no character cue above it."
    return "This " + std::string(type) + " has no character cue above it.";
}

// screen/parenthetical-format
inline std::string write_it_as(std::string_view proper)
{
    // Unlike write_extension_as, this adds no parentheses, so the text must bring its own: (beat)
    // gives "Write it as (beat)."
    return "Write it as " + std::string(proper) + ".";
}
inline std::string start_lowercase(std::string_view lowered)
{
    // Shows the text exactly as passed; the lowering is done by the caller, and the parentheses
    // must already be there.
    return "Parentheticals usually start lowercase: " + std::string(lowered) + ".";
}
inline constexpr std::string_view long_parenthetical
    = "Long parentheticals read as action. Consider moving this into an action line.";

// screen/dual-dialogue
inline constexpr std::string_view dual_without_speech = "Dual dialogue must sit right after another character's speech.";
inline constexpr std::string_view remove_dual = "Remove dual dialogue";

// screen/character-consistency
inline std::string may_be_misspelling(std::string_view name, std::string_view right)
{
    // The doubtful name comes first and the suggested one second, the same order as in
    // location_spelled_differently.
    return quoted(name) + " may be a misspelling of " + quoted(right) + ".";
}
inline std::string rename_to(std::string_view right)
{
    return "Rename to " + std::string(right);
}

// screen/character-introduction
inline std::string speaks_before_introduced(std::string_view name)
{
    return std::string(name) + " speaks before being introduced in CAPS in the action.";
}
inline std::string capitalize_in_intro(std::string_view name)
{
    return "Capitalize " + std::string(name) + " in the intro";
}

// screen/transition-format
inline constexpr std::string_view transition_needs_colon = "Transitions end with a colon.";
// Counterpart of the colon message, for endings such as FADE OUT. that the rule's description
// exempts from TO:.
inline constexpr std::string_view transition_needs_period = "This transition ends with a period.";
inline std::string not_standard_transition(std::string_view text)
{
    return quoted(text) + " is not a standard transition.";
}

// screen/transition-overuse
inline std::string cut_to_overused(std::size_t count, std::size_t scenes)
{
    // The first number is the scenes with a CUT TO: before them and the second is the scenes in
    // all. With 12 and 20 it reads "CUT TO: appears before 12 of 20 scenes."
    return "CUT TO: appears before " + std::to_string(count) + " of " + std::to_string(scenes)
        + " scenes. Modern scripts save transitions for emphasis.";
}
inline constexpr std::string_view remove_all_cut_to = "Remove all CUT TO:";

// screen/action-length
inline std::string action_too_long(std::size_t lines)
{
    return "This action block runs " + std::to_string(lines) + " lines. Break it up so it reads fast.";
}
inline constexpr std::string_view split_paragraph = "Split into two paragraphs";

// style/we-see
inline std::string cut_phrase(std::string_view phrase)
{
    return "Cut " + quoted(phrase) + " and show it directly.";
}
inline std::string remove_phrase(std::string_view phrase)
{
    return "Remove " + quoted(phrase);
}

// style/camera-directions
inline std::string camera_direction(std::string_view direction)
{
    return quoted(direction) + " is a camera direction. Fine in a shooting script; trim it in a spec.";
}

// style/repeated-word
inline std::string word_repeated(std::string_view word)
{
    return quoted(word) + " is repeated.";
}
inline std::string remove_extra_word(std::string_view word)
{
    return "Remove the extra " + quoted(word);
}

// style/whitespace
inline constexpr std::string_view extra_spaces = "Extra spaces.";
inline constexpr std::string_view clean_up_spacing = "Clean up spacing";

// style/adverbs
inline std::string adverbs(std::size_t count, std::string_view words)
{
    // The words arrive as one list, already joined, and the count is passed separately, so the
    // caller must keep the two in step: 3 with "softly, slowly, sadly" gives "3 adverbs (softly,
    // slowly, sadly)."
    return std::to_string(count) + " adverbs (" + std::string(words) + "). Stronger verbs read faster.";
}

// style/wryly-overuse
inline std::string parentheticals_overused(std::size_t parentheticals, std::size_t cues)
{
    // Cues are counted but shown as speeches, so each cue stands for one speech. Both arguments
    // are plain counts, and the compiler won't notice if they are swapped.
    return std::to_string(parentheticals) + " parentheticals across " + std::to_string(cues)
        + " speeches. Let the dialogue carry the tone where you can.";
}

// tv/act-structure
inline constexpr std::string_view no_act_breaks
    = "No act breaks yet. Add TEASER or ACT ONE so the episode's structure shows in the navigator.";
inline constexpr std::string_view insert_act_one = "Insert ACT ONE at the top";
// This is the heading itself, not a sentence. The label above spells it out again, so a change to
// one needs the same change in the other.
inline constexpr std::string_view act_one = "ACT ONE";

// format/length
inline std::string too_long_for_format(long long length, std::string_view unit, std::string_view format_name, int min, int max)
{
    // The sentence gives only the length and the usual range, without saying "too long", so it
    // also holds for a draft below the minimum. For example, 130, pages, feature, 80 and 120 give
    // "130 pages. A feature usually runs 80 to 120."
    return std::to_string(length) + " " + std::string(unit) + ". A " + std::string(format_name) + " usually runs "
        + std::to_string(min) + " to " + std::to_string(max) + ".";
}

// prose/unbalanced-quotes
inline constexpr std::string_view unbalanced_quotes = "Unbalanced quotation marks in this paragraph.";

// av/runtime
inline std::string runs_over(std::string_view total, std::string_view length, int words, long long cut)
{
    // The total and the spot's length come as finished text, while the last two numbers are both
    // words: those spoken now and those to cut. Passing seconds as the cut would still read as
    // words.
    return "Runs about " + std::string(total) + " for a " + std::string(length) + " spot (" + std::to_string(words)
        + " spoken words). Cut roughly " + std::to_string(cut) + " words or shorten shots.";
}
inline std::string runs_under(std::string_view total, long long seconds, std::string_view length)
{
    // The open seconds are not worked out from the other two arguments, which are text. The caller
    // must pass a matching figure, such as 6 for a total of 24 seconds in a 30-second spot.
    return "Runs about " + std::string(total) + ", leaving " + std::to_string(seconds) + " seconds open in a "
        + std::string(length) + " spot.";
}

// av/empty-column
inline constexpr std::string_view audio_without_picture
    = "This audio has no picture. Describe what we see in the VIDEO column.";
inline constexpr std::string_view silent_shot = "Silent shot: set how long it holds so the timing is right.";
// The number is part of the label, so the edit behind it has to set the same two seconds.
inline constexpr std::string_view set_two_seconds = "Set to 2 seconds";

// av/audio-labels
inline constexpr std::string_view use_audio_labels = "Use the standard audio labels (SFX:, MUSIC:, ANNCR (V.O.):).";
inline constexpr std::string_view fix_labels = "Fix labels";
inline constexpr std::string_view on_screen_text_in_audio = "On-screen text (SUPER/GFX) belongs in the VIDEO column.";
inline constexpr std::string_view move_to_video = "Move to VIDEO";

// The check panel and fix all.
inline constexpr std::string_view nothing_to_fix = "Nothing to fix. Clean pages.";
inline std::string fixed_problems(std::size_t count)
{
    // Only a count of exactly 1 takes the singular; 0 and 2 both give "problems". The parentheses
    // around the condition are needed because + binds tighter than the comparison and the ?:
    // operator.
    return "Fixed " + std::to_string(count) + " formatting " + (count == 1 ? "problem" : "problems") + ".";
}

// The checker's operations.
inline constexpr std::string_view fix_not_found = "That fix no longer applies. Check the script again.";
inline std::string unknown_rule(std::string_view id)
{
    // Repeats the id as it was asked for, so that a mistyped one can be seen in the answer.
    return "There is no format check called " + quoted(id) + ".";
}

}
