// Saves one project over and over, each time with a new text, until it is killed. Writes a line to its
// standard output once the first save is done, so the test kills it mid-work rather than at start-up.
// With "versions" after the first save's number, the clock moves ten minutes a save, so that every save
// also keeps a version and prunes.
#include "project_store.h"
#include "support/memory_keychain.h"
#include "tools/crash_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quillane::host;

int main(int argc, char** argv)
{
    long first = argc > 1 ? std::atol(argv[1]) : 0;
    bool versions = argc > 2 && std::string(argv[2]) == "versions";
    long n = first;
    Clock clock = versions ? Clock([&n] { return testing::crash_epoch + n * version_interval_ms; }) : Clock(system_clock_ms);
    testing::MemoryKeychain keychain;
    keychain.entries["quillane.files"] = testing::crash_key;
    for (;; ++n) {
        Answer answer = save_project(keychain, testing::crash_project, testing::crash_text(n), clock);
        if (!answer.is_ok()) {
            std::fprintf(stderr, "%s\n", answer.error_message().c_str());
            return 2;
        }
        if (n == first) {
            std::puts("saved");
            std::fflush(stdout);
        }
    }
}
