/*
 * Makes record ids from a prefix, an underscore and characters that depend on the environment's
 * random bytes; short_id puts the time in front of them.
 */
#include <quillane/production/record_ids.h>
#include <quillane/script/ids.h>

#include <array>

namespace quillane::production {

// The time in base 36, then four random digits. A clock at or below zero counts as 0. A byte of 37
// gives the digit "1".
std::string short_id(Environment& environment, std::string_view prefix)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::array<std::uint8_t, 4> random {};
    environment.fill_random(random);
    std::int64_t now = environment.now_milliseconds();
    std::string id(prefix);
    id += '_';
    id += script::base36(now > 0 ? static_cast<std::uint64_t>(now) : 0);
    for (auto byte : random)
        id += digits[byte % 36];
    return id;
}

// Eight bytes give sixteen lowercase hex digits. A seventh byte of 0xAB becomes 0x4B, so the
// thirteenth digit is "4".
std::string uuid_id(Environment& environment, std::string_view prefix)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::array<std::uint8_t, 8> random {};
    environment.fill_random(random);
    // The version nibble of a v4 UUID sits in the seventh byte.
    random[6] = static_cast<std::uint8_t>((random[6] & 0x0F) | 0x40);
    std::string id(prefix);
    id += '_';
    for (auto byte : random) {
        id += hex[byte >> 4];
        id += hex[byte & 0x0F];
    }
    return id;
}

}
