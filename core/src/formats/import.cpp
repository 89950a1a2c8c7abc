/*
 * Works out what kind of script a file holds and has the matching reader turn it into a document.
 * import_script takes the raw bytes and either reads them as text or answers with an ImportNeed,
 * after which the caller comes back through import_pdf_pages or import_package with what was asked
 * for. Nothing is kept between these calls, so import_package chooses its reader afresh on each
 * one. Documents from the text and package readers pass through finish, which checks them and
 * labels the result.
 */
#include "import_support.h"
#include "layout_patterns.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/import_messages.h>
#include <quillane/formats/layout_messages.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/project/document_check.h>
#include <quillane/project/limits.h>
#include <quillane/project/messages.h>
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>

#include <algorithm>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;
namespace im = import_messages;

// How much of the start is searched for root tags. A tag further in does not decide the format.
constexpr std::size_t signature_window = 2'000;
// How much of the start is searched for control characters, which tell binary data from text.
constexpr std::size_t control_window = 4'000;

ImportFailure failure(std::string_view message)
{
    return ImportFailure { std::string(message) };
}

// Every document leaves held to the document reader's rules, as any document from outside is.
ImportAnswer finish(ReadDocument read, std::string_view kind, bool inferred)
{
    // A reader's refusal is passed on unchanged, while a document that fails the check is refused
    // with the check's own message. `inferred` records that elements were guessed from layout
    // rather than named by the format.
    if (!read)
        return read.error();
    auto checked = project::check_document(read.value());
    if (!checked)
        return failure(checked.error());
    return ImportResult { checked.take(), std::string(kind), inferred };
}

ReadDocument fountain(std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    return read_fountain(text, ids, format);
}

// parse_fdx reports a bare message. Wrapping it as a refusal gives finish the same kind of result
// as from the other readers.
ReadDocument final_draft(std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    auto read = parse_fdx(text, format, ids);
    if (!read)
        return refused(read.error());
    return read.take();
}

// Bytes from 0x80 up count as part of a name, so a tag name that runs on into a non-ASCII letter
// is not taken to have ended.
bool is_name_character(char c)
{
    return lp::is_ascii_upper(c) || lp::is_ascii_lower(c) || lp::is_ascii_digit(c) || c == '_' || c == '-' || c == '.'
        || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// The tag's name is `name` (any case) and ends there.
bool tag_named_at(std::string_view text, std::size_t open, std::string_view name)
{
    // `open` is the position of a "<" inside `text`. If that is the last character, the rest is
    // empty and no name matches.
    std::string_view rest = text.substr(open + 1);
    return lp::starts_with_ignoring_case(rest, name) && (rest.size() == name.size() || !is_name_character(rest[name.size()]));
}

bool has_final_draft_root(std::string_view head, std::string_view text)
{
    for (std::size_t at = head.find("<FinalDraft"); at != std::string_view::npos; at = head.find("<FinalDraft", at + 1)) {
        // "<FinalDraft" is 11 characters long, and the one after it must not continue the name. It
        // is looked up in the whole text because `head` may be cut right behind the tag; this
        // needs `head` to be the start of `text`.
        std::size_t after = at + 11;
        if (after >= text.size() || !is_name_character(text[after]))
            return true;
    }
    return false;
}

bool has_open_screenplay_root(std::string_view head)
{
    for (std::size_t at = head.find('<'); at != std::string_view::npos; at = head.find('<', at + 1)) {
        if (!tag_named_at(head, at, "document"))
            continue;
        std::size_t end = head.find('>', at);
        // "document" is too common a name to decide on, so the tag's own attributes must confirm
        // it. When the window cuts the tag off before its ">", what is left of it is searched.
        std::string_view tag = head.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (lp::contains_ignoring_case(tag, "Open Screenplay") || lp::contains_ignoring_case(tag, "type="))
            return true;
    }
    return false;
}

bool has_control_character(std::string_view head)
{
    return std::any_of(head.begin(), head.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes 9 to 13 are tab, line feed and the other spacing controls found in text, so they
        // pass, as do 27 to 31.
        return byte <= 8 || (byte >= 14 && byte <= 26);
    });
}

bool starts_with_rtf(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && lp::is_ascii_space(text[at]))
        ++at;
    return text.substr(at).starts_with("{\\rtf");
}

ImportAnswer read_text(std::string_view extension, std::string_view text, script::FormatId format, script::IdMaker& ids)
{
    // The order of the tests matters. Signatures in the content are tried before the ".fountain"
    // and ".spmd" endings, so a Final Draft file under the wrong name still reaches its reader.
    // The control character test follows them and guards only the last two readers, which would
    // accept nearly anything. Plain text is the last resort.
    std::string_view head = text::cut_utf16(text, signature_window);
    if (starts_with_rtf(text))
        return finish(read_rtf(text, format, ids), "RTF", true);
    if (has_final_draft_root(head, text))
        return finish(final_draft(text, format, ids), "Final Draft", false);
    if (has_open_screenplay_root(head) || extension == ".osf")
        return finish(read_open_screenplay(text, format, ids), "Open Screenplay Format", false);
    if (looks_like_celtx_html(text))
        return finish(read_celtx_html(text, format, ids), "Celtx", false);
    if (has_control_character(text::cut_utf16(text, control_window)))
        return failure(im::not_text);
    if (extension == ".fountain" || extension == ".spmd")
        return finish(fountain(text, format, ids), "Fountain", false);
    PlainTextRead plain = read_plain_text(text, format, ids);
    return finish(plain.document, "plain text", plain.inferred);
}

// Gives the position of the first match. That position is also the index by which the caller
// supplies the entry.
std::optional<std::size_t> first_entry(std::vector<std::string> const& names, auto const& wanted)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (wanted(names[i]))
            return i;
    }
    return std::nullopt;
}

bool is_highland_text(std::string_view name)
{
    // macOS puts companion files under "__MACOSX" with the same endings as the real ones, so
    // "__MACOSX/._a.fountain" must not be picked as the script.
    return !name.starts_with("__MACOSX")
        && (ends_with_ignoring_case(name, ".fountain") || ends_with_ignoring_case(name, ".md")
            || ends_with_ignoring_case(name, ".markdown"));
}

bool is_celtx_script(std::string_view name)
{
    std::string lower = std::string(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return lp::is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    });
    std::size_t script = lower.find("script");
    if (script == std::string::npos)
        return false;
    // The ending is looked for behind the first "script", whose length is 6: "script-1a.html"
    // matches and "style.html" does not.
    std::string_view after = std::string_view(lower).substr(script + 6);
    return after.ends_with(".htm") || after.ends_with(".html");
}

// Null means that the entry has not been supplied yet. If an index is given twice, the first one
// counts.
SuppliedEntry const* supplied_entry(std::span<SuppliedEntry const> supplied, std::size_t index)
{
    for (SuppliedEntry const& entry : supplied) {
        if (entry.index == index)
            return &entry;
    }
    return nullptr;
}

// An unpacked entry as text: UTF-8, without a leading byte-order mark.
std::variant<std::string, ImportFailure> entry_text(SuppliedEntry const& entry)
{
    if (entry.state == SuppliedEntry::State::TooLarge || entry.bytes.size() > project::max_file_bytes)
        return failure(project::messages::file_too_large);
    // Without a message, the failure is worded by the generic sentence in opening() or reading().
    if (entry.state == SuppliedEntry::State::Unreadable)
        return ImportFailure {};
    // Bad sequences are replaced instead of refusing the entry. UTF-16 is not looked for here,
    // unlike in decode_text.
    std::string text = utf8_with_replacements(
        std::string_view(reinterpret_cast<char const*>(entry.bytes.data()), entry.bytes.size()));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

}

std::string ImportFailure::opening(std::string_view file_name) const
{
    return message ? project::messages::could_not_open(file_name, *message)
                   : project::messages::could_not_open_unreadable(file_name);
}

std::string ImportFailure::reading(std::string_view file_name) const
{
    return message ? project::messages::could_not_read(file_name, *message)
                   : project::messages::could_not_read_unreadable(file_name);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && lp::equals_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

std::string file_extension(std::string_view file_name)
{
    // Walks back over ASCII letters and digits, then requires a dot right before them. "Draft.FDX"
    // gives ".fdx", dot included, while "draft", "draft." and "a.b-c" give an empty string.
    std::size_t start = file_name.size();
    while (start > 0) {
        char c = file_name[start - 1];
        if (!(lp::is_ascii_upper(c) || lp::is_ascii_lower(c) || lp::is_ascii_digit(c)))
            break;
        --start;
    }
    if (start == 0 || file_name[start - 1] != '.' || start == file_name.size())
        return {};
    std::string extension(file_name.substr(start - 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return lp::is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

ImportAnswer import_script(std::string_view file_name, std::span<std::uint8_t const> bytes, script::FormatId format,
    script::IdMaker& ids)
{
    if (bytes.size() > project::max_file_bytes)
        return failure(project::messages::file_too_large);
    std::string extension = file_extension(file_name);
    // Runs before the content is looked at, so a listed extension is refused whatever the file
    // holds.
    for (auto const& refused_extension : im::refused_extensions) {
        if (extension == refused_extension.extension)
            return failure(refused_extension.message);
    }
    auto starts_with = [&](std::string_view signature) {
        return bytes.size() >= signature.size()
            && std::equal(signature.begin(), signature.end(), bytes.begin(),
                [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    // PDF files and zip packages can't be read from here. The answer asks the caller for the pages
    // or the list of entry names instead.
    if (starts_with("%PDF"))
        return ImportNeed { ImportNeed::Kind::PdfPages, {} };
    if (starts_with("PK"))
        return ImportNeed { ImportNeed::Kind::EntryList, {} };
    return read_text(extension, decode_text(bytes), format, ids);
}

ImportAnswer import_pdf_pages(std::string_view file_name, std::optional<PositionedPages> const& pages,
    script::FormatId format, script::IdMaker& ids)
{
    if (!pages)
        return ImportFailure {};
    auto read = read_pdf_script(*pages, file_name, format, ids);
    if (!read)
        return failure(read.error());
    bool commercial = read.value().kind == PdfKind::Commercial;
    // A PDF stores placed text and not script elements, so the result counts as inferred in both
    // cases.
    return ImportResult { read.value().document, commercial ? "PDF commercial" : "PDF", true };
}

ImportAnswer import_package(std::string_view file_name, std::optional<std::vector<std::string>> const& entry_names,
    std::span<SuppliedEntry const> supplied, script::FormatId format, script::IdMaker& ids)
{
    if (!entry_names)
        return failure(im::damaged_package);
    std::vector<std::string> const& names = *entry_names;
    if (names.size() > max_package_entries)
        return failure(project::messages::file_too_large);

    // The entries the chosen reader takes: the first required, the second (Word's styles) optional.
    std::optional<std::size_t> main;
    std::optional<std::size_t> extra;
    // Left unset here, but the final else returns, so the switch below finds a value on each path
    // that reaches it.
    enum class Reader { Word, FadeIn, Highland, Celtx, FinalDraft } reader;
    // Exact names are tried before the looser matches, so a Word package that also contains an
    // ".md" file is still read as Word. The assignments inside the conditions keep the index that
    // was found.
    if ((main = first_entry(names, [](std::string_view n) { return n == "word/document.xml"; }))) {
        reader = Reader::Word;
        extra = first_entry(names, [](std::string_view n) { return n == "word/styles.xml"; });
    } else if ((main = first_entry(names, [](std::string_view n) { return n == "document.xml"; }))) {
        reader = Reader::FadeIn;
    } else if ((main = first_entry(names, is_highland_text))) {
        reader = Reader::Highland;
    } else if ((main = first_entry(names, is_celtx_script))) {
        reader = Reader::Celtx;
    } else if ((main = first_entry(names, [](std::string_view n) { return ends_with_ignoring_case(n, ".fdx"); }))) {
        reader = Reader::FinalDraft;
    } else {
        return failure(im::unknown_package);
    }

    // Collects the entries still to be fetched, so for Word the document and its styles are asked
    // for together. An entry supplied as too large or unreadable counts as supplied: it is refused
    // below and not requested over and over.
    ImportNeed need { ImportNeed::Kind::Entries, {} };
    for (auto index : { main, extra }) {
        if (index && !supplied_entry(supplied, *index))
            need.entries.push_back(WantedEntry { *index, names[*index] });
    }
    if (!need.entries.empty())
        return need;

    // The return above guarantees that the chosen entries are present, which makes it valid to
    // dereference the pointers here and in the Word case.
    auto main_text = entry_text(*supplied_entry(supplied, *main));
    if (auto* refusal = std::get_if<ImportFailure>(&main_text))
        return *refusal;
    std::string const& text = std::get<std::string>(main_text);
    switch (reader) {
    case Reader::Word: {
        std::optional<std::string> styles;
        // A package may lack styles, but once they are listed, a failure to read them refuses the
        // whole import.
        if (extra) {
            auto styles_text = entry_text(*supplied_entry(supplied, *extra));
            if (auto* refusal = std::get_if<ImportFailure>(&styles_text))
                return *refusal;
            styles = std::get<std::string>(std::move(styles_text));
        }
        return finish(read_docx(text, styles, file_name, format, ids), "Word", true);
    }
    case Reader::FadeIn:
        return finish(read_open_screenplay(text, format, ids), "Fade In", false);
    case Reader::Highland:
        return finish(fountain(text, format, ids), "Highland", false);
    case Reader::Celtx:
        return finish(read_celtx_html(text, format, ids), "Celtx", false);
    case Reader::FinalDraft:
        return finish(final_draft(text, format, ids), "Final Draft", false);
    }
    return ImportFailure {};
}

}
