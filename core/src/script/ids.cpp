/*
 * Builds ids from a prefix, an underscore and three base-36 numbers written back to back: clock
 * time, a counter and a random value. No separator stands between the numbers, so an id cannot be
 * split back into them reliably.
 */
#include <quillane/script/ids.h>

#include <array>

namespace quillane::script {

namespace {

constexpr std::uint32_t counter_modulus = 2'147'483'647;
constexpr std::uint64_t random_range = 4'294'967'295; // random values are 0 … 4,294,967,294

}

std::string base36(std::uint64_t value)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    // The body runs before the test, so 0 gives "0" instead of an empty string; 71 gives "1z".
    do {
        out.insert(out.begin(), digits[value % 36]);
        value /= 36;
    } while (value);
    return out;
}

std::string IdMaker::make(std::string_view prefix)
{
    // The remainder keeps the counter in 0 … 2,147,483,646; after the top value it restarts at 0.
    m_counter = static_cast<std::uint32_t>((std::uint64_t { m_counter } + 1) % counter_modulus);
    std::array<std::uint8_t, 4> bytes {};
    m_environment.fill_random(bytes);
    std::uint64_t random = (std::uint64_t { bytes[0] } << 24) | (std::uint64_t { bytes[1] } << 16)
        | (std::uint64_t { bytes[2] } << 8) | bytes[3];
    std::int64_t now = m_environment.now_milliseconds();
    std::string id(prefix);
    id += '_';
    id += base36(now > 0 ? static_cast<std::uint64_t>(now) : 0);
    id += base36(m_counter);
    id += base36(random % random_range);
    return id;
}

}
