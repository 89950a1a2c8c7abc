/*
 * Chooses the download name for each kind of post export from the project title and a fixed
 * suffix. Some names clean the title alone and then add the suffix, others clean and shorten the
 * joined name, and the PDFs leave that to the report code.
 */
#include <quillane/budget/budget.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/post/post_files.h>
#include <quillane/project/file_names.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::post {

namespace {

// The limit counts UTF-16 units of title and suffix together. Trimming follows the cut, which may
// leave a blank at the end, and a name with nothing left becomes "Quillane".
std::string whole_name(std::string const& name, std::size_t max)
{
    std::string cut = text::trim(text::cut_utf16(project::download_name(name, "Quillane"), max));
    return cut.empty() ? std::string("Quillane") : cut;
}

}

std::string post_file_name(PostFile file, std::string_view project_title)
{
    std::string const title(project_title);
    switch (file) {
    case PostFile::Markers:
        return budget::export_title(title) + " - markers.edl";
    case PostFile::Locators:
        return budget::export_title(title) + " - locators.txt";
    case PostFile::CueSheetCsv:
        return budget::export_title(title) + " - Music cue sheet.csv";
    case PostFile::CueSheetPdf:
        return pdf::report_file_name(title + " - Music cue sheet");
    case PostFile::AdrList:
        return whole_name(title + " - ADR list.csv", 120);
    case PostFile::Captions:
        return whole_name(title + " - captions.srt", 120);
    case PostFile::CreditsText:
        return whole_name(title + " - Credits.txt", 120);
    case PostFile::CreditsPdf:
        return pdf::report_file_name(title + " - Credits");
    case PostFile::Festivals:
        return whole_name(title + " - Festivals.csv", 100);
    }
    // Reached just for a value outside the cases above. With no default label, a compiler can warn
    // when a new enumerator isn't handled.
    return "Quillane";
}

}
