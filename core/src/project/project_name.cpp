#include <quillane/project/file_names.h>
#include <quillane/text/whitespace.h>

namespace quillane::project {

namespace {

constexpr std::size_t max_name_length = 100;

bool is_letter_digit_underscore_or_hyphen(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}

std::string project_name(std::string_view title)
{
    // Every run of other characters and of blanks alike becomes one blank, which also collapses the
    // white space: after the replacement a blank is the only white space left.
    std::string name;
    for (char c : title) {
        if (is_letter_digit_underscore_or_hyphen(c))
            name += c;
        else if (!name.empty() && name.back() != ' ')
            name += ' ';
    }
    // The name is ASCII now, so bytes are characters.
    std::string cut = text::trim(text::trim(name).substr(0, max_name_length));
    return cut.empty() ? std::string("Untitled") : cut;
}

}
