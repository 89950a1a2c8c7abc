#include <quillane/project/file_names.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

namespace quillane::project {

namespace {

constexpr std::size_t max_download_name_length = 120;

bool is_path_or_control_character(char c)
{
    switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return static_cast<unsigned char>(c) < 0x20;
    }
}

}

std::string download_name(std::string_view title, std::string_view fallback)
{
    std::string name;
    bool in_run = false;
    for (char c : title) {
        if (!is_path_or_control_character(c)) {
            name += c;
            in_run = false;
        } else if (!in_run) {
            name += ' ';
            in_run = true;
        }
    }
    // Never cut between the halves of a surrogate pair: the web's slice would leave half a
    // character, which a file name can't hold.
    std::string trimmed = text::trim(name);
    std::string_view cut = text::cut_utf16(trimmed, max_download_name_length);
    return cut.empty() ? std::string(fallback) : std::string(cut);
}

}
