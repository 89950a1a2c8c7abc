/*
 * Checks that packing and unpacking give the input back, and that unpacking reports bad data with
 * `nullopt`.
 */
#include "native_environment.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quillane {
namespace {

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(ZlibTest, deflate_then_inflate_gives_the_input_back)
{
    Bytes input = bytes_of(std::string(10000, 'x') + "the end");
    Bytes packed = zlib_deflate(input);
    EXPECT_LT(packed.size(), input.size() / 10);
    EXPECT_EQ(zlib_inflate(packed, input.size()), input);
}

TEST(ZlibTest, inflate_refuses_damaged_truncated_and_oversized_data)
{
    Bytes input = bytes_of(std::string(5000, 'q'));
    Bytes packed = zlib_deflate(input);
    // The second argument is the most bytes the output may have; one too few refuses the data
    // instead of cutting it short.
    EXPECT_EQ(zlib_inflate(packed, input.size() - 1), std::nullopt);
    // The first half alone lacks the end of the stream.
    EXPECT_EQ(zlib_inflate(std::span(packed).first(packed.size() / 2), input.size()), std::nullopt);
    EXPECT_EQ(zlib_inflate(bytes_of("not deflate at all"), 1000), std::nullopt);
}

}
}
