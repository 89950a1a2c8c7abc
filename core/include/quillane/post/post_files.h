#pragma once

#include <string>
#include <string_view>

// The names of the files the post-production lists write, each starting with the project title.
namespace quillane::post {

enum class PostFile {
    Markers,
    Locators,
    CueSheetCsv,
    CueSheetPdf,
    AdrList,
    Captions,
    CreditsText,
    CreditsPdf,
    Festivals,
};

/// "{title} - markers.edl", "{title} - Music cue sheet.pdf" …, cleaned of path and control characters:
/// the markers, locators and cue sheets clean and cut the title alone (80 characters), the others
/// the whole name (120, the festivals 100), the PDFs by the report rule.
std::string post_file_name(PostFile, std::string_view project_title);

}
