/*
 * Offers script import as named operations with JSON arguments and replies. A caller starts with
 * import.script; if the reply holds "needs", it fetches the PDF pages or package entries and goes
 * on with import.pdfPages or import.package. Between calls only the workspace and its id maker
 * persist, so each import.package call has to bring the full name list and every entry unpacked so
 * far. All three turn their outcome into JSON through answer_json.
 */
#include "positioned_pages_json.h"

#include <quillane/formats/import.h>
#include <quillane/formats/import_messages.h>
#include <quillane/op_table.h>
#include <quillane/project/messages.h>
#include <quillane/script/document_json.h>
#include <quillane/workspace/workspace.h>

#include <algorithm>

namespace quillane {

namespace {

using formats::ImportAnswer;

std::size_t scene_count(script::Document const& document)
{
    return static_cast<std::size_t>(std::count_if(document.blocks.begin(), document.blocks.end(),
        [](script::BlockPtr const& block) { return block->type == script::BlockType::SceneHeading; }));
}

// The answer the interface acts on: the new document with its notice, the two sentences of a
// refusal (opening, comparing), or what to fetch next.
Json answer_json(ImportAnswer const& answer, std::string_view file_name)
{
    // The reply has one of three leading keys, "result", "failure" or "needs", and the caller
    // tells the cases apart by which is present.
    if (auto const* result = std::get_if<formats::ImportResult>(&answer)) {
        std::size_t scenes = scene_count(*result->document);
        return Json { { "result",
            Json { { "document", Json(script::document_to_json(*result->document)) }, { "kind", result->kind },
                { "inferred", result->inferred }, { "scenes", scenes },
                { "notice", formats::import_messages::opened(file_name, result->kind, scenes, result->inferred) } } } };
    }
    // A refused file still travels inside an ok reply. Reply::error is kept for a format that is
    // not known.
    if (auto const* failure = std::get_if<formats::ImportFailure>(&answer))
        return Json { { "failure", Json { { "open", failure->opening(file_name) }, { "read", failure->reading(file_name) } } } };
    // Only a need can be left at this point; std::get would throw for anything else.
    auto const& need = std::get<formats::ImportNeed>(answer);
    switch (need.kind) {
    case formats::ImportNeed::Kind::EntryList:
        return Json { { "needs", "entryList" } };
    case formats::ImportNeed::Kind::PdfPages:
        return Json { { "needs", "pdfPages" } };
    case formats::ImportNeed::Kind::Entries:
        break;
    }
    Json entries = Json::array();
    // The caller has to send the index back with the unpacked bytes, since entries are matched by
    // index and not by name.
    for (auto const& entry : need.entries)
        entries.push_back(Json { { "index", entry.index }, { "name", entry.name } });
    return Json { { "needs", "entries" }, { "entries", std::move(entries) } };
}

std::optional<script::FormatId> format_of(Args const& args)
{
    // Without a "format" argument the script is read as a feature. Text that names no known format
    // gives null, which the operations answer with an error.
    if (auto chosen = args.optional_text("format"))
        return script::format_id_from_text(*chosen);
    return script::FormatId::Feature;
}

std::string reply(ImportAnswer const& answer, std::string_view file_name)
{
    return Reply::ok(answer_json(answer, file_name)).to_json();
}

// The first step of opening any file, given its bytes.
BytesReply import_script(Workspace& workspace, Args const& args, std::span<const std::uint8_t> bytes)
{
    std::string const& file_name = args.text("fileName");
    auto format = format_of(args);
    if (!format)
        return { Reply::error(std::string(project::messages::unknown_format)).to_json(), {} };
    return { reply(formats::import_script(file_name, bytes, *format, workspace.ids()), file_name), {} };
}

// The PDF branch, given the pages the PDF reader found (null when it could not read the file).
Reply import_pdf_pages(Workspace& workspace, Args const& args)
{
    std::string const& file_name = args.text("fileName");
    auto format = format_of(args);
    if (!format)
        return Reply::error(std::string(project::messages::unknown_format));
    Json const& pages_json = args.value("pages");
    // Stays null unless an array was sent, and a null here leads to the generic refusal.
    std::optional<formats::PositionedPages> pages;
    if (pages_json.is_array())
        pages = positioned_pages_from_json(pages_json);
    return Reply::ok(answer_json(formats::import_pdf_pages(file_name, pages, *format, workspace.ids()), file_name));
}

std::optional<formats::SuppliedEntry::State> entry_state(Json const& entry)
{
    auto state = entry.find("state");
    // A missing state, or one that isn't a string, counts as "read". An unknown string gives null,
    // and the whole call is then refused.
    if (state == entry.end() || !state->is_string() || *state == "read")
        return formats::SuppliedEntry::State::Read;
    if (*state == "tooLarge")
        return formats::SuppliedEntry::State::TooLarge;
    if (*state == "unreadable")
        return formats::SuppliedEntry::State::Unreadable;
    return std::nullopt;
}

// The package branch: the entry names in directory order (null when the directory could not be
// read) and the entries unpacked so far, whose bytes follow one another in `bytes`.
BytesReply import_package(Workspace& workspace, Args const& args, std::span<const std::uint8_t> bytes)
{
    std::string const& file_name = args.text("fileName");
    auto format = format_of(args);
    if (!format)
        return { Reply::error(std::string(project::messages::unknown_format)).to_json(), {} };
    auto unreadable = [&] { return BytesReply { reply(formats::ImportFailure {}, file_name), {} }; };

    // Stays null when no array was sent, which formats::import_package reports as a damaged
    // package.
    std::optional<std::vector<std::string>> names;
    if (Json const& listed = args.value("entries"); listed.is_array()) {
        // Checked before copying, so an oversized list costs no memory for its names.
        if (listed.size() > formats::max_package_entries)
            return { reply(formats::ImportFailure { std::string(project::messages::file_too_large) }, file_name), {} };
        names.emplace();
        for (Json const& name : listed) {
            // Skipping a bad name would shift the index of those after it, so the whole list is
            // refused.
            if (!name.is_string())
                return unreadable();
            names->push_back(name.get<std::string>());
        }
    }
    std::vector<formats::SuppliedEntry> supplied;
    // Where the next entry's bytes begin. With 10 bytes and lengths 4 and 6 it goes 0, 4, 10, and
    // a third entry of length 1 is then refused. It relies on the entries being listed in the
    // order of their bytes.
    std::size_t offset = 0;
    Json const& given = args.value("supplied");
    if (given.is_array()) {
        for (Json const& entry : given) {
            if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number_unsigned())
                return unreadable();
            auto state = entry_state(entry);
            if (!state)
                return unreadable();
            formats::SuppliedEntry out { entry["index"].get<std::size_t>(), *state, {} };
            // An entry marked too large or unreadable has no bytes in the stream, so it needs no
            // length and leaves the offset alone.
            if (*state == formats::SuppliedEntry::State::Read) {
                auto length = entry.find("length");
                if (length == entry.end() || !length->is_number_unsigned())
                    return unreadable();
                auto size = length->get<std::size_t>();
                // Compares with what remains instead of adding to the offset, since a huge length
                // could overflow the sum. The offset stays within bytes.size(), so the subtraction
                // can't wrap.
                if (size > bytes.size() - offset)
                    return unreadable();
                out.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                    bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
                offset += size;
            }
            supplied.push_back(std::move(out));
        }
    }
    return { reply(formats::import_package(file_name, names, supplied, *format, workspace.ids()), file_name), {} };
}

}

void add_import_ops(OpTable& ops)
{
    // The first two operations receive raw bytes beside their arguments. The PDF one gets its
    // pages as JSON and needs none.
    ops.add_bytes("import.script", import_script);
    ops.add_bytes("import.package", import_package);
    ops.add("import.pdfPages", import_pdf_pages);
    ops.add("import.readingText", [](Workspace&, Args const& args) {
        return Reply::ok(formats::import_messages::reading(args.text("fileName")));
    });
}

}
