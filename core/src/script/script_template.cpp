/*
 * Builds the starter documents offered as templates. Most builders chain calls on a Sequence,
 * which collects the blocks in order and hands them to new_document at the end; the timed
 * commercial makes its rows directly. The table ties an id and its descriptive texts to a format
 * and a builder function, and find_script_template looks an entry up by id. Builders make new
 * blocks on each call with the caller's IdMaker.
 */
#include <quillane/script/new_document.h>
#include <quillane/script/script_template.h>

#include <array>

namespace quillane::script {

namespace {

using enum BlockType;

// Builds the block list of a template in the notation of the template table.
class Sequence {
public:
    // Keeps a reference, so the IdMaker must outlive the sequence. The builders below use the
    // sequence as a temporary within one expression, which meets that rule.
    explicit Sequence(IdMaker& ids)
        : m_ids(ids)
    {
    }

    // Returns the sequence itself so that calls can be chained; the order of calls is the order of
    // blocks. Blocks are stored as const, so a text must be complete when it is added.
    Sequence& add(BlockType type, std::string text = {})
    {
        m_blocks.push_back(std::make_shared<Block const>(new_block(m_ids, type, std::move(text))));
        return *this;
    }

    Sequence& scene() { return add(SceneHeading); }
    Sequence& synopsis(std::string text) { return add(Synopsis, std::move(text)); }
    Sequence& section(std::string text) { return add(Section, std::move(text)); }

    // An act: its break, a synopsis, an empty scene and the matching end line.
    Sequence& act(std::string const& name, std::string synopsis_text)
    {
        // For "ACT ONE" this gives four blocks, the last reading "END OF ACT ONE". An act with
        // another closing line, such as the tag in tv_half_hour, has to add its break and end
        // itself.
        add(ActBreak, name).synopsis(std::move(synopsis_text)).scene();
        return add(ActEnd, "END OF " + name);
    }

    // Moves the collected blocks out, so it must be the last call and made only once on a
    // sequence.
    DocumentPtr document(FormatId format) { return new_document(m_ids, format, std::move(m_blocks)); }

private:
    IdMaker& m_ids;
    Blocks m_blocks;
};

// Marks the acts with sections, not act breaks, in line with the feature format, whose palette
// offers no ActBreak. The result is 11 blocks: two transitions around three groups of section,
// synopsis and empty scene.
DocumentPtr feature_three_act(IdMaker& ids)
{
    return Sequence(ids)
        .add(Transition, "FADE IN:")
        .section("Act One: the world, the want, the push")
        .synopsis("Who is this, what do they want, and what happens that they can't ignore? (About the first quarter.)")
        .scene()
        .section("Act Two: the long road")
        .synopsis("Plans meet resistance. Around the middle something changes the stakes. It gets worse until it can't.")
        .scene()
        .section("Act Three: the choice")
        .synopsis("The hardest choice, the final push, and the world after.")
        .scene()
        .add(Transition, "FADE OUT.")
        .document(FormatId::Feature);
}

// Sixteen blocks in four groups of four. The cold open and the tag are written out because their
// end lines or names don't follow the pattern of a numbered act; the tag closes with "END OF
// EPISODE".
DocumentPtr tv_half_hour(IdMaker& ids)
{
    return Sequence(ids)
        .add(ActBreak, "COLD OPEN")
        .synopsis("A quick hook that sets the tone. Two or three pages.")
        .scene()
        .add(ActEnd, "END OF COLD OPEN")
        .act("ACT ONE", "The A-story problem arrives; the B-story starts.")
        .act("ACT TWO", "It all comes to a head, then settles into a new normal.")
        .add(ActBreak, "TAG")
        .synopsis("A last laugh or a turn. A page or so.")
        .scene()
        .add(ActEnd, "END OF EPISODE")
        .document(FormatId::TvSingleCam);
}

// Uses the same format as the half-hour template; only the structure differs. The teaser and the
// five acts give 6 groups of 4, so 24 blocks.
DocumentPtr tv_hour(IdMaker& ids)
{
    return Sequence(ids)
        .add(ActBreak, "TEASER")
        .synopsis("Open on the question the episode answers.")
        .scene()
        .add(ActEnd, "END OF TEASER")
        .act("ACT ONE", "The case or problem lands.")
        .act("ACT TWO", "First attempt; it goes wrong.")
        .act("ACT THREE", "The midpoint turn.")
        .act("ACT FOUR", "Lowest point.")
        .act("ACT FIVE", "Resolution, and what it costs.")
        .document(FormatId::TvSingleCam);
}

// Doesn't use act(), which would put the synopsis before an empty scene heading. Here the heading
// has a text and comes first, and the second act ends with "END OF SHOW".
DocumentPtr multi_cam(IdMaker& ids)
{
    return Sequence(ids)
        .add(ActBreak, "ACT ONE")
        .add(SceneHeading, "INT. LIVING ROOM - DAY")
        .synopsis("Scene A")
        .add(Action, "(Cast in the scene)")
        .add(ActEnd, "END OF ACT ONE")
        .add(ActBreak, "ACT TWO")
        .add(SceneHeading, "INT. LIVING ROOM - NIGHT")
        .synopsis("Scene B")
        .add(ActEnd, "END OF SHOW")
        .document(FormatId::TvMultiCam);
}

// The acts have a break but no ActEnd, and the scene number starts again at 1 in the second act.
// ActBreak isn't in this format's palette, but it is among the types the format lays out.
DocumentPtr stage_play(IdMaker& ids)
{
    return Sequence(ids)
        .add(Centered, "CHARACTERS")
        .synopsis("List the characters with a line each: NAME, age, who they are.")
        .add(Centered, "SETTING")
        .synopsis("Where and when.")
        .add(ActBreak, "ACT ONE")
        .add(SceneHeading, "SCENE 1")
        .add(Action, "(The stage. Light comes up on\u2026)")
        .add(ActBreak, "ACT TWO")
        .add(SceneHeading, "SCENE 1")
        .document(FormatId::StagePlay);
}

// The spaces at the end of "SCENE 1. " and "SFX: " belong to the texts; they keep the label apart
// from what is typed after it.
DocumentPtr audio_drama(IdMaker& ids)
{
    return Sequence(ids)
        .add(Transition, "MUSIC: THEME IN, THEN UNDER")
        .add(SceneHeading, "SCENE 1. ")
        .synopsis("Where are we, by sound alone? The first lines should tell the listener.")
        .add(Action, "SFX: ")
        .add(Transition, "MUSIC: STING")
        .document(FormatId::AudioDrama);
}

DocumentPtr short_film(IdMaker& ids)
{
    return Sequence(ids)
        .add(Transition, "FADE IN:")
        .synopsis("One character, one want, one change. Start late, leave early.")
        .scene()
        .add(Transition, "FADE OUT.")
        .document(FormatId::Short);
}

DocumentPtr spot_30(IdMaker& ids)
{
    // The row lengths 5, 15, 7 and 3 add up to the 30 passed to spot_of_length, so a change to one
    // needs a matching change elsewhere. Calls inside braces run from left to right, so the rows
    // are made in the order shown.
    Blocks rows { new_av_row(ids, "OPEN ON: ", {}, 5), new_av_row(ids, {}, {}, 15),
        new_av_row(ids, "PRODUCT SHOT. ", {}, 7), new_av_row(ids, "END CARD: logo and call to action.", "VO: ", 3) };
    return new_spot_document(ids, spot_of_length(30), std::move(rows));
}

DocumentPtr novel(IdMaker& ids)
{
    // The second block is an empty paragraph, which gives the writer a place to start below the
    // chapter heading.
    return Sequence(ids).add(ChapterHeading, "Chapter One").add(Paragraph).document(FormatId::Novel);
}

// The size is fixed at nine: too few rows would compile and leave blank entries without a builder
// at the end. The format is written here as well as in the builder, so the two must be changed
// together. Ids must differ, because the lookup stops at the first match.
constexpr std::array<ScriptTemplate, 9> templates { {
    { "feature-three-act", "Feature, three acts", "Setup, confrontation and resolution, with the turning points marked",
        FormatId::Feature, feature_three_act },
    { "tv-half-hour", "TV half-hour", "Cold open, two acts and a tag, single camera", FormatId::TvSingleCam,
        tv_half_hour },
    { "tv-hour", "TV hour", "Teaser and five acts, each ending on a turn", FormatId::TvSingleCam, tv_hour },
    { "multi-cam", "Multi-camera sitcom", "Two acts with lettered scenes, sitcom layout", FormatId::TvMultiCam,
        multi_cam },
    { "stage-play", "Stage play", "Two acts, a setting for each scene, the cast list on the first page",
        FormatId::StagePlay, stage_play },
    { "audio-drama", "Audio drama or podcast", "Scenes for the ear, with sound and music cues", FormatId::AudioDrama,
        audio_drama },
    { "short", "Short film", "One clear turn, ten pages or fewer", FormatId::Short, short_film },
    { "spot-30", "Commercial, :30", "Open, product, call to action, timed", FormatId::Commercial, spot_30 },
    { "novel", "Novel", "Manuscript format, chapter one ready", FormatId::Novel, novel },
} };

}

// The span points at constant data that lasts as long as the program, so it may be kept.
std::span<ScriptTemplate const> script_templates()
{
    return templates;
}

// The id must match exactly, capitals included. An unknown id gives nullptr, which the caller has
// to test; a found entry belongs to the table and must not be deleted.
ScriptTemplate const* find_script_template(std::string_view id)
{
    for (ScriptTemplate const& candidate : templates) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

}
