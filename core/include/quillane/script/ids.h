#pragma once

#include <quillane/environment.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quillane::script {

/// Makes record ids: the prefix, an underscore, then the time in milliseconds, a running counter and
/// a random number, each in base 36 ("b_mjx1a2b3c1k3jd9s"). The counter tells apart ids made in the
/// same millisecond. One maker belongs to the open workspace, so tests see a fresh counter.
///
/// **Example**
///     IdMaker ids(environment);
///     ids.make("n");  // "n_…"
class IdMaker {
public:
    explicit IdMaker(Environment& environment)
        : m_environment(environment)
    {
    }

    std::string make(std::string_view prefix = "b");

    Environment& environment() { return m_environment; }

private:
    Environment& m_environment;
    std::uint32_t m_counter = 0;
};

/// A non-negative number in lower-case base 36.
std::string base36(std::uint64_t value);

}
