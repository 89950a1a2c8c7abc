/*
 * Drives read_project and project_text from end to end. Text from a fixture or from project_with()
 * is read, and the tests compare either the parts or the refusal. opening() passes the reader's
 * error through could_not_open, so refusals are checked as whole sentences. The writing tests
 * compare exact text, which ties the reader's defaults to the writer's member order.
 */
#include <quillane/production/production.h>
#include <quillane/project/limits.h>
#include <quillane/project/project.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quillane::project {
namespace {

std::string fixture(std::string const& name)
{
    // Binary mode keeps line endings as stored, since fixtures are compared byte for byte with
    // written text. A file that does not open gives an empty string, not an exception.
    std::ifstream file(std::string(QUILLANE_FIXTURES_DIR) + "/project/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string const minimal_document = R"({"id":"doc_1","format":"feature","titlePage":{},"blocks":[]})";

std::string project_with(std::string const& members)
{
    // members is pasted right after the document, so it must be empty or begin with its own comma.
    return R"({"app":"quillane","version":1,"document":)" + minimal_document + members + "}";
}

// The sentence a refused file shows, or "opened".
std::string opening(std::string const& text, std::string const& file_name = "Draft.quillane")
{
    auto read = read_project(text);
    return read ? std::string("opened") : could_not_open(file_name, read.error());
}

TEST(ProjectFileTest, refused_files_say_why_inside_could_not_open)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // Text that does not parse gets the export hint without a reason; JSON that parses but is
    // refused gets a colon and the reason. The app mark is case-sensitive and is checked before
    // the document. A previs of null counts as present and is refused, although a missing one is
    // fine. When previs and later are both bad, previs is the one reported.
    Case const cases[] = {
        { fixture("fountain-text.quillane"),
            "Could not open Draft.quillane. If it's a script, try exporting it as PDF, Final Draft or Word." },
        { "", "Could not open Draft.quillane. If it's a script, try exporting it as PDF, Final Draft or Word." },
        { fixture("without-app.quillane"), "Could not open Draft.quillane: Not a Quillane project file." },
        { R"({"app":"Quillane","document":)" + minimal_document + "}",
            "Could not open Draft.quillane: Not a Quillane project file." },
        { "[" + minimal_document + "]", "Could not open Draft.quillane: Not a Quillane project file." },
        { fixture("twelfth-block-without-text.quillane"),
            "Could not open Draft.quillane: Block 12 text is missing or too long" },
        { R"({"app":"quillane"})", "Could not open Draft.quillane: Not a Quillane document" },
        { project_with(R"(,"previs":{"media":[]})"), "Could not open Draft.quillane: Bad previs data" },
        { project_with(R"(,"previs":null)"), "Could not open Draft.quillane: Bad previs data" },
        { project_with(R"(,"later":{})"), "Could not open Draft.quillane: Bad list" },
        // The document is read before the other parts.
        { R"({"app":"quillane","later":5,"previs":5,"document":{"id":"d","format":"feature","blocks":5}})",
            "Could not open Draft.quillane: Blocks are missing or too many" },
        { project_with(R"(,"later":5,"previs":5)"), "Could not open Draft.quillane: Bad previs data" },
    };
    for (auto const& row : cases) {
        // Cut to 120 characters so that a long fixture does not fill the failure output.
        SCOPED_TRACE(row.text.substr(0, 120));
        EXPECT_EQ(opening(row.text), row.expected);
    }
}

TEST(ProjectFileTest, a_file_over_fifty_mebibytes_is_too_large_and_one_at_the_limit_opens)
{
    std::string text = project_with("");
    // Trailing spaces are valid JSON whitespace, so the padding changes the size and nothing else.
    // Exactly max_file_bytes still opens; one more byte does not.
    text.resize(max_file_bytes, ' ');
    EXPECT_EQ(opening(text), "opened");
    text.push_back(' ');
    EXPECT_EQ(opening(text, "Huge.quillane"), "Could not open Huge.quillane: That file is too large to be a script.");
}

TEST(ProjectFileTest, version_is_not_looked_at)
{
    EXPECT_EQ(opening(R"({"app":"quillane","version":2,"document":)" + minimal_document + "}"), "opened");
    EXPECT_EQ(opening(R"({"app":"quillane","document":)" + minimal_document + "}"), "opened");
}

TEST(ProjectFileTest, missing_parts_read_as_their_empty_records_and_a_missing_later_list_as_none)
{
    auto read = read_project(project_with(""));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value().previs, Previs {});
    EXPECT_EQ(read.value().production.dump(),
        R"({"tags":[],"elements":[],"sceneBreakdowns":[],"contacts":[],"locations":[],"schedules":[],"callSheets":[],"shots":[],"editNotes":[],"vfxShots":[],"musicCues":[],"deliverables":[]})");
    EXPECT_EQ(read.value().budget.dump(), R"({"currency":"USD","contingencyPct":10,"lines":[]})");
    // A missing list stays nullopt, so callers can tell it from a list that is present and empty.
    EXPECT_FALSE(read.value().later.has_value());

    // A production or budget of the wrong type is replaced by its empty record, whereas a wrong
    // previs or later refuses the whole file.
    auto with_empty_later = read_project(project_with(R"(,"later":[],"production":7,"budget":[])"));
    ASSERT_TRUE(with_empty_later);
    EXPECT_EQ(with_empty_later.value().later, LaterList {});
    EXPECT_EQ(with_empty_later.value().production, production::empty_production());
    EXPECT_EQ(with_empty_later.value().budget, production::empty_budget());
}

TEST(ProjectFileTest, writing_a_read_file_gives_the_clean_project_text)
{
    auto read = read_project(fixture("small-project.quillane"));
    ASSERT_TRUE(read);
    // The match is exact, so a newline at the end of the clean fixture would break it.
    EXPECT_EQ(project_text(read.value()), fixture("small-project.clean.quillane"));
}

TEST(ProjectFileTest, write_then_read_then_write_is_identical)
{
    for (char const* name : { "small-project.quillane", "small-project.clean.quillane" }) {
        SCOPED_TRACE(name);
        auto first = read_project(fixture(name));
        ASSERT_TRUE(first);
        // The comparison starts from the first written text and not from the fixture, because the
        // first read may still clean the input. After that nothing may change.
        std::string written = project_text(first.value());
        auto second = read_project(written);
        ASSERT_TRUE(second);
        EXPECT_EQ(project_text(second.value()), written);
    }
}

TEST(ProjectFileTest, a_project_without_a_later_list_is_written_with_an_empty_one)
{
    auto read = read_project(project_with(""));
    ASSERT_TRUE(read);
    // Absent production and budget are written out as full empty records too, so one round trip
    // turns every missing part into a present one.
    EXPECT_EQ(project_text(read.value()),
        R"({"app":"quillane","version":1,"document":{"id":"doc_1","format":"feature","titlePage":{},"blocks":[]},)"
        R"("previs":{"media":[],"frames":[]},)"
        R"("production":{"tags":[],"elements":[],"sceneBreakdowns":[],"contacts":[],"locations":[],"schedules":[],"callSheets":[],"shots":[],"editNotes":[],"vfxShots":[],"musicCues":[],"deliverables":[]},)"
        R"("budget":{"currency":"USD","contingencyPct":10,"lines":[]},"later":[]})");
}

TEST(ProjectFileTest, nesting_deeper_than_any_project_needs_is_unreadable)
{
    auto nested = [](std::size_t depth) {
        // nested(2) is [[]], so depth is the one thing that varies.
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // Inside an unknown title page key, which is otherwise kept as it came.
    auto project = [&](std::size_t depth) {
        return R"({"app":"quillane","document":{"id":"d","format":"feature","blocks":[],"titlePage":{"logo":)" + nested(depth)
            + "}}}";
    };
    // Three objects surround the arrays: the project, the document and the title page. 29 arrays
    // therefore make 32 levels and open, while 30 make 33 and are refused like text that does not
    // parse.
    EXPECT_EQ(opening(project(29)), "opened");
    EXPECT_EQ(opening(project(30)),
        "Could not open Draft.quillane. If it's a script, try exporting it as PDF, Final Draft or Word.");
    // A million unclosed brackets must end in the same refusal and not in an exhausted stack.
    EXPECT_EQ(opening(std::string(1'000'000, '[')),
        "Could not open Draft.quillane. If it's a script, try exporting it as PDF, Final Draft or Word.");
}

}
}
