#pragma once

#include <string>
#include <string_view>

namespace quillane::layout {

/// Whole pages and eighths as a breakdown writes them: "3/8", "1", "1 3/8".
std::string eighths_text(int eighths);

/// The number printed on a page: nothing on the first page ("1"), otherwise the number and a period
/// ("2.", "12A.", "12-13.").
std::string page_label(std::string_view number);

/// The letters of the n-th page inserted after a locked page (from 1): A … Z, AA, AB, …
std::string insert_letters(std::size_t n);

}
