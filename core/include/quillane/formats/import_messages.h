/*
 * Supplies the refusal sentences of an import, a table that pairs file extensions with advice on
 * how to export a readable copy, and the texts for reading and opening a file. The constants are
 * views of string literals, so they stay valid for the whole run and need no owner.
 */
#pragma once

#include <string>
#include <string_view>

// What the import of other documents says when it refuses a file.
namespace quillane::formats::import_messages {

inline constexpr std::string_view damaged_package = "That file looks damaged: it couldn't be unpacked.";
// The compiler joins the two literals with nothing between them, so the blank after "and" has to
// stay or the words run together.
inline constexpr std::string_view unknown_package
    = "That file is a package Quillane doesn't recognise. Export the script as Final Draft (.fdx), PDF or Word and "
      "open that.";
inline constexpr std::string_view not_text
    = "That file isn't text Quillane can read. Export the script as Final Draft (.fdx), PDF, Word or Fountain and "
      "open that.";
inline constexpr std::string_view word_without_document = "That Word file has no document in it.";
inline constexpr std::string_view no_script_paragraphs = "That file has no script paragraphs in it.";
inline constexpr std::string_view celtx_without_screenplay = "That Celtx project has no screenplay in it.";

// `extension` has the form `file_extension` returns, lower case with its period: "Draft.DOC" gives
// ".doc", which an entry written ".DOC" or "doc" would not equal.
struct RefusedExtension {
    std::string_view extension;
    std::string_view message;
};

// Entries have to be compared as whole extensions, not as prefixes: ".doc" also begins ".docx",
// which is a readable format. The array's size comes from its initialiser, so a row can be added
// without changing a count. Some rows repeat the same sentence, as ".mmsw" and ".scw" do, so a
// change of wording belongs in both.
inline constexpr RefusedExtension refused_extensions[] = {
    { ".doc", "This is an older Word file. Open it in Word or Pages and save it as .docx, then open that here." },
    { ".pages",
        "Pages files can't be read outside Pages. In Pages, choose File > Export To > Word, then open the .docx here." },
    { ".mmsw",
        "Movie Magic Screenwriter files can't be read outside it. In Screenwriter, export as Final Draft (.fdx) or "
        "RTF, then open that here." },
    { ".scw",
        "Movie Magic Screenwriter files can't be read outside it. In Screenwriter, export as Final Draft (.fdx) or "
        "RTF, then open that here." },
    { ".wdz", "In WriterDuet, choose Export and pick Final Draft (.fdx), then open that here." },
    { ".scriv", "In Scrivener, choose File > Export > Final Draft or Fountain, then open that here." },
    { ".scrivx", "In Scrivener, choose File > Export > Final Draft or Fountain, then open that here." },
    { ".astx", "Adobe Story files: export as Final Draft (.fdx) or PDF, then open that here." },
    { ".trelby", "In Trelby, choose File > Export and pick Final Draft (.fdx) or Fountain, then open that here." },
    { ".gdoc", "In Google Docs, choose File > Download > Microsoft Word (.docx), then open that here." },
};

/// "Reading {name}…", the name cut to 80 characters.
std::string reading(std::string_view file_name);

/// The notice after a script replaced the open one: "Opened {name} ({kind}, {count} scenes)…".
std::string opened(std::string_view file_name, std::string_view kind, std::size_t scenes, bool inferred);

}
