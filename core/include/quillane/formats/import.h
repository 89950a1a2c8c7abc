#pragma once

#include <quillane/environment.h>
#include <quillane/formats/layout_line.h>
#include <quillane/formats/positioned_page.h>
#include <quillane/project/read_result.h>
#include <quillane/script/document.h>
#include <quillane/script/format_id.h>
#include <quillane/script/ids.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillane::formats {

/// What an import read: a document that has passed the document reader, a display text naming the
/// source ("Word", "plain text"…), and whether block types were worked out from the page layout.
struct ImportResult {
    script::DocumentPtr document;
    std::string kind;
    bool inferred = false;
};

/// A refusal: the sentence to show inside "Could not open {name}: {message}", or none when the
/// file is unreadable in a way that has no sentence of its own (the generic one is shown).
struct ImportFailure {
    std::optional<std::string> message;

    /// The sentence the open flow shows.
    std::string opening(std::string_view file_name) const;
    /// The sentence the compare flow shows.
    std::string reading(std::string_view file_name) const;
};

/// A package entry the import wants unpacked: its place in the directory listing and its name.
struct WantedEntry {
    std::size_t index = 0;
    std::string name;
};

/// What the caller must fetch before the import can go on.
struct ImportNeed {
    enum class Kind {
        EntryList, ///< the package's entry names, in directory order, without unpacking them
        Entries, ///< the bytes of `entries`
        PdfPages, ///< the PDF's positioned pages
    };
    Kind kind = Kind::EntryList;
    std::vector<WantedEntry> entries;
};

using ImportAnswer = std::variant<ImportResult, ImportFailure, ImportNeed>;

/// An unpacked entry as the caller hands it over.
struct SuppliedEntry {
    enum class State {
        Read,
        TooLarge, ///< it would inflate past the size limit
        Unreadable, ///< encrypted, packed with an unknown method, or damaged
    };
    std::size_t index = 0;
    State state = State::Read;
    Bytes bytes;
};

/// The most entries a package may list before it is taken for something other than a script.
inline constexpr std::size_t max_package_entries = 10'000;

/// The first step of opening any file: checks the size and the extension and looks at the bytes.
/// Text files are read at once; a PDF needs its pages and a ZIP package its entry list, each
/// fetched by the caller and handed to `import_pdf_pages` or `import_package`.
ImportAnswer import_script(std::string_view file_name, std::span<std::uint8_t const> bytes, script::FormatId,
    script::IdMaker&);

/// The PDF branch, given the pages the PDF reader found (nothing when it could not read them).
ImportAnswer import_pdf_pages(std::string_view file_name, std::optional<PositionedPages> const& pages,
    script::FormatId, script::IdMaker&);

/// The package branch, given the entry names in directory order (nothing when the directory could
/// not be read) and the entries unpacked so far. Answers the entries it needs next, or the result.
ImportAnswer import_package(std::string_view file_name, std::optional<std::vector<std::string>> const& entry_names,
    std::span<SuppliedEntry const> supplied, script::FormatId, script::IdMaker&);

/// The extension: the last period and the letters and digits after it that end the lower-cased
/// name, or empty.
std::string file_extension(std::string_view file_name);

/// Text from bytes of unknown encoding: UTF-16 by its byte-order mark, else UTF-8, else (with more
/// than three bad sequences) Windows-1252.
std::string decode_text(std::span<std::uint8_t const> bytes);

/// What each reader gives: a document (not yet through the document reader), or its refusal.
using ReadDocument = project::ReadResult<script::DocumentPtr, ImportFailure>;

/// Flush-left text goes to the Fountain reader; text laid out with indents to the layout classifier.
/// `inferred` tells which.
struct PlainTextRead {
    script::DocumentPtr document;
    bool inferred = false;
};
PlainTextRead read_plain_text(std::string_view text, script::FormatId, script::IdMaker&);

/// The lines a laid-out plain text prints (indents at ten characters per inch).
LayoutLines plain_text_layout_lines(std::string_view text);

/// A Word file from its unpacked "word/document.xml" and "word/styles.xml" (when present).
ReadDocument read_docx(std::optional<std::string_view> document_xml, std::optional<std::string_view> styles_xml,
    std::string_view file_name, script::FormatId, script::IdMaker&);

/// The printed lines of an RTF text; nothing when its groups nest deeper than a document can.
std::optional<LayoutLines> rtf_layout_lines(std::string_view text);
ReadDocument read_rtf(std::string_view text, script::FormatId, script::IdMaker&);

/// Open Screenplay Format XML, also the "document.xml" inside a Fade In package.
ReadDocument read_open_screenplay(std::string_view text, script::FormatId, script::IdMaker&);

/// The screenplay paragraphs of a Celtx HTML page.
ReadDocument read_celtx_html(std::string_view text, script::FormatId, script::IdMaker&);

/// Whether the text holds a paragraph marked as a Celtx element (class "sceneheading", "action" or
/// "character").
bool looks_like_celtx_html(std::string_view text);

/// The most nested RTF groups a file may open.
inline constexpr std::size_t max_rtf_depth = 1'000;

}
