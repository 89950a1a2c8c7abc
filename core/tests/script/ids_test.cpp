/*
 * Pins the exact text of generated ids. The fixed environment supplies the clock and the random
 * draws, so whole strings can be compared.
 */
#include "support/fixed_environment.h"

#include <quillane/script/ids.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

TEST(IdsTest, id_is_prefix_time_counter_and_random_in_base_36)
{
    testing::FixedEnvironment environment(1'767'225'600'000, 1);
    IdMaker ids(environment);
    // 1767225600000 is "mjuohs00" in base 36; the first two random draws of seed 1 are i3t4x1, s0x0jx.
    EXPECT_EQ(ids.make(), "b_mjuohs001i3t4x1");
    // The counter runs on across prefixes: "doc" takes 2 because "b" took 1.
    EXPECT_EQ(ids.make("doc"), "doc_mjuohs002s0x0jx");
}

TEST(IdsTest, ids_made_in_the_same_millisecond_differ_in_the_counter)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    std::string first = ids.make("n");
    std::string second = ids.make("n");
    EXPECT_NE(first, second);
    // The prefix "n_" and eight time digits fill positions 0 to 9, which puts the counter at 10.
    EXPECT_EQ(first.substr(0, 10), "n_mjuohs00");
    EXPECT_EQ(first[10], '1');
    EXPECT_EQ(second[10], '2');
}

TEST(IdsTest, base_36_digits)
{
    EXPECT_EQ(base36(0), "0");
    EXPECT_EQ(base36(35), "z");
    EXPECT_EQ(base36(36), "10");
    EXPECT_EQ(base36(4'294'967'294), "1z141z2");
}

}
}
