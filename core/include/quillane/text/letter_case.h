#pragma once

#include <string>
#include <string_view>

// Case mapping of whole texts as the web's toLowerCase and toUpperCase do it without a language:
// Unicode's mappings, including those to several characters (ß becomes SS, İ becomes i̇). The
// mappings that depend on the language or on the letters around (Turkish i, final sigma) are not made.
namespace quillane::text {

std::string to_lower(std::string_view);
std::string to_upper(std::string_view);

}
