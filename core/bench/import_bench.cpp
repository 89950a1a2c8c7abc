/*
 * Times the import of whole script files, from raw bytes to a final answer, for Word, RTF, plain
 * text, zip and HTML input. One list of paragraphs with indents is rendered into three formats, so
 * those benchmarks carry the same script. The rest are oversized or deeply nested files. All go
 * through one helper that plays the caller's part in the import: while the importer asks for
 * package contents, it fetches them and asks again.
 */
#include "support/fixed_environment.h"
#include "support/zip_builder.h"
#include "zip_package.h"

#include <quillane/formats/import.h>
#include <quillane/project/limits.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quillane;

// A 120-page screenplay's paragraphs (about 55 lines a page): heading, action, cue, dialogue.
struct Paragraph {
    // Points at string literals, so the list can be copied freely. The renderers below insert the
    // text unescaped, so it must hold no XML or RTF special characters.
    char const* text;
    // Left indent in twips, 1,440 to the inch: the cue's 3168 is 2.2 inches.
    int indent_twips;
};

std::vector<Paragraph> screenplay(int pages)
{
    std::vector<Paragraph> out;
    // Twelve rounds of four paragraphs a page, so 120 pages come to 5,760 paragraphs.
    for (int i = 0; i < pages * 12; ++i) {
        out.push_back({ "INT. HOUSE - DAY", 0 });
        out.push_back({ "Someone walks in and looks around the room for a while, then sits.", 0 });
        out.push_back({ "MARA", 3168 });
        out.push_back({ "Words of a speech that go on a while, and on.", 1440 });
    }
    return out;
}

std::string docx_document(std::vector<Paragraph> const& paragraphs)
{
    std::string body;
    for (auto const& p : paragraphs) {
        body += "<w:p><w:pPr><w:ind w:left=\"" + std::to_string(p.indent_twips) + "\"/></w:pPr><w:r><w:t>";
        body += p.text;
        body += "</w:t></w:r></w:p>";
    }
    return "<w:document><w:body>" + body + "</w:body></w:document>";
}

std::string rtf_text(std::vector<Paragraph> const& paragraphs)
{
    std::string out = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}";
    // \pard clears the previous paragraph's indent before the new one is set. The space after the
    // number ends the control word and is not part of the text.
    for (auto const& p : paragraphs)
        out += "\\pard\\li" + std::to_string(p.indent_twips) + " " + p.text + "\\par\n";
    return out + "}";
}

std::string laid_out_text(std::vector<Paragraph> const& paragraphs)
{
    std::string out;
    // Turns the indent into spaces at ten characters to the inch, 144 twips each, past a margin of
    // 15: action starts after 15 spaces, dialogue after 25 and the cue after 37.
    for (auto const& p : paragraphs)
        out += std::string(15 + static_cast<std::size_t>(p.indent_twips) / 144, ' ') + p.text + "\n\n";
    return out;
}

// The environment and the id maker live through the whole run, so ids go on from one pass to the
// next instead of starting afresh.
template<typename Read>
void run(benchmark::State& state, Read read)
{
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(read(ids));
}


// Runs the import to its end on each pass, with the package opened and its entries read anew, so
// unzipping is part of the time.
void import_bytes(benchmark::State& state, std::string const& name, Bytes const& bytes)
{
    run(state, [&](script::IdMaker& ids) {
        auto answer = formats::import_script(name, bytes, script::FormatId::Feature, ids);
        std::optional<ZipPackage> package;
        std::vector<formats::SuppliedEntry> supplied;
        // The importer may need several rounds. It asks first for the list of entries and then for
        // the contents of those it wants; the loop ends on an answer of another kind. The need
        // points into the answer, so it must not be used once the answer has been assigned.
        while (auto const* need = std::get_if<formats::ImportNeed>(&answer)) {
            if (need->kind == formats::ImportNeed::Kind::EntryList) {
                package = ZipPackage::open(bytes);
                // A package that will not open is reported as no list at all, which leaves the
                // importer to decide the outcome.
                answer = formats::import_package(name, package ? std::optional(package->names()) : std::nullopt,
                    supplied, script::FormatId::Feature, ids);
                continue;
            }
            // The package was opened in the round that asked for the list, so that round has to
            // come first. Entries add up over the rounds, and each call gets all those read so
            // far. The file size limit is passed with each read.
            for (auto const& wanted : need->entries)
                supplied.push_back(package->entry(wanted.index, project::max_file_bytes));
            answer = formats::import_package(name, package->names(), supplied, script::FormatId::Feature, ids);
        }
        return answer.index();
    });
}

void docx_120_pages(benchmark::State& state)
{
    Bytes package = testing::zip_package({ testing::zip_text("word/document.xml", docx_document(screenplay(120))) });
    import_bytes(state, "long.docx", package);
}
BENCHMARK(docx_120_pages)->Unit(benchmark::kMillisecond);

void rtf_120_pages(benchmark::State& state)
{
    import_bytes(state, "long.rtf", testing::bytes_of(rtf_text(screenplay(120))));
}
BENCHMARK(rtf_120_pages)->Unit(benchmark::kMillisecond);

void laid_out_text_120_pages(benchmark::State& state)
{
    import_bytes(state, "long.txt", testing::bytes_of(laid_out_text(screenplay(120))));
}
BENCHMARK(laid_out_text_120_pages)->Unit(benchmark::kMillisecond);

// Hostile shapes: a 5 GB entry in 5 MB, 10,001 entries, 100,000 nested RTF groups, 999-deep groups
// over and over, one Word paragraph of 10 MB, a page of unclosed Celtx paragraphs.
void zip_bomb_refused(benchmark::State& state)
{
    testing::ZipEntry bomb { "word/document.xml", testing::zero_bomb(5 * 1024), 8, true };
    import_bytes(state, "bomb.docx", testing::zip_package({ bomb }));
}
BENCHMARK(zip_bomb_refused)->Unit(benchmark::kMillisecond);

void many_entries_refused(benchmark::State& state)
{
    // The count is taken from the importer's own limit, ten times over, so the file stays too
    // large if the limit is raised.
    std::vector<testing::ZipEntry> entries(formats::max_package_entries * 10, testing::zip_text("a.txt", "", 0));
    import_bytes(state, "many.zip", testing::zip_package(entries));
}
BENCHMARK(many_entries_refused)->Unit(benchmark::kMillisecond);

void rtf_deep_groups(benchmark::State& state)
{
    std::string deep = "{\\rtf1 " + std::string(100'000, '{') + "x" + std::string(100'000, '}') + "}";
    import_bytes(state, "deep.rtf", testing::bytes_of(deep));
}
BENCHMARK(rtf_deep_groups)->Unit(benchmark::kMillisecond);

void rtf_many_deep_groups(benchmark::State& state)
{
    std::string deep = "{\\rtf1 ";
    // Each piece opens and closes 999 groups inside the outer one, reaching a depth of 1,000. At
    // 2,003 bytes a piece, about 5,000 of them fill the 10 MB, so the cost is in repeated descent
    // and not in one deep one.
    while (deep.size() < 10'000'000)
        deep += std::string(999, '{') + "x\\par" + std::string(999, '}');
    import_bytes(state, "deep.rtf", testing::bytes_of(deep + "}"));
}
BENCHMARK(rtf_many_deep_groups)->Unit(benchmark::kMillisecond);

void docx_huge_paragraph(benchmark::State& state)
{
    std::string words;
    while (words.size() < 10'000'000)
        words += "word after word ";
    std::string document = "<w:document><w:body><w:p><w:r><w:t>" + words + "</w:t></w:r></w:p></w:body></w:document>";
    import_bytes(state, "huge.docx", testing::zip_package({ testing::zip_text("word/document.xml", document) }));
}
BENCHMARK(docx_huge_paragraph)->Unit(benchmark::kMillisecond);

void celtx_unclosed_paragraphs(benchmark::State& state)
{
    std::string html;
    // HTML lets a paragraph go without its end tag, the next one closing it. At 18 bytes each this
    // makes about 555,600 paragraphs.
    while (html.size() < 10'000'000)
        html += "<p class=action>x ";
    import_bytes(state, "script.html", testing::bytes_of(html));
}
BENCHMARK(celtx_unclosed_paragraphs)->Unit(benchmark::kMillisecond);

}
