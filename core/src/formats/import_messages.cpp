/*
 * Builds the sentences for an import in progress and for one that has finished, cutting long file
 * names short.
 */
#include <quillane/formats/import_messages.h>
#include <quillane/text/utf16.h>

namespace quillane::formats::import_messages {

std::string reading(std::string_view file_name)
{
    return "Reading " + std::string(text::cut_utf16(file_name, 80)) + "\xE2\x80\xA6";
}

std::string opened(std::string_view file_name, std::string_view kind, std::size_t scenes, bool inferred)
{
    std::string out = "Opened " + std::string(text::cut_utf16(file_name, 60)) + " (" + std::string(kind) + ", "
        + std::to_string(scenes) + (scenes == 1 ? " scene)." : " scenes).");
    // Added only when the elements were guessed, because that result may need correcting by hand.
    if (inferred)
        out += " Elements were read from the page layout, so give it a quick look.";
    return out + " Undo puts back what you had.";
}

}
