#pragma once

#include <string>

namespace quillane::host::testing {

// The text of the crash helper's save number `n`: large enough that a kill often lands mid-write, and
// telling by its first line which save it was.
inline std::string crash_text(long n)
{
    std::string text = "save " + std::to_string(n) + "\n";
    text.append(std::size_t(256 * 1024 + n % 4096), static_cast<char>('a' + n % 26));
    return text;
}

inline constexpr char const* crash_project = "Crash test";

// Save n of the versions run happens at this time plus n times ten minutes (2026-03-01 00:00 UTC).
inline constexpr long crash_epoch = 1'772'323'200'000;

// Base64 of 32 bytes 0x00..0x1f: the fixed file key of the crash test.
inline constexpr char const* crash_key = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

}
