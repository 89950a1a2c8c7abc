/*
 * Makes the short texts used in page numbering: scene lengths in eighths, page labels and the
 * letters of inserted pages.
 */
#include <quillane/layout/page_numbers.h>

#include <algorithm>

namespace quillane::layout {

std::string eighths_text(int eighths)
{
    int whole = eighths / 8;
    int rest = eighths % 8;
    if (whole == 0)
        return std::to_string(rest) + "/8";
    if (rest == 0)
        return std::to_string(whole);
    return std::to_string(whole) + " " + std::to_string(rest) + "/8";
}

// The number "1" gives an empty label; "12" gives "12.".
std::string page_label(std::string_view number)
{
    if (number == "1")
        return {};
    return std::string(number) + ".";
}

// Bijective base 26, as spreadsheet columns are named.
std::string insert_letters(std::size_t n)
{
    std::string letters;
    while (n > 0) {
        // Makes up for the missing zero digit: 26 gives "Z" and 27 gives "AA".
        --n;
        letters += static_cast<char>('A' + n % 26);
        n /= 26;
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

}
