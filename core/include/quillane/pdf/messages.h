/*
 * Holds the fixed and composed sentences that tell a user why a picture cannot be placed in a PDF.
 */
#pragma once

#include <string>

namespace quillane::pdf::messages {

inline std::string image_size_wrong(int width, int height)
{
    /* Sizes are printed as given, unchecked, so zero or negative ones show too: 3 and -2 end in "3
       by -2." */
    return "The picture's pixels do not make an image of " + std::to_string(width) + " by "
        + std::to_string(height) + ".";
}

inline constexpr char const* jpeg_unreadable = "The picture is not a JPEG file that can be read.";
inline constexpr char const* png_unreadable = "The picture is not a PNG file that can be read.";
inline constexpr char const* png_too_large = "The picture is too large to place in a PDF.";
inline constexpr char const* jpeg_unsupported = "Only greyscale and colour JPEG pictures can be placed in a PDF.";

}
