// Saves one project over and over, each time with a new text, until it is killed. Writes a line to its
// standard output once the first save is done, so the test kills it mid-work rather than at start-up.
#include "project_store.h"
#include "support/memory_keychain.h"
#include "tools/crash_text.h"

#include <cstdio>
#include <cstdlib>

using namespace quillane::host;

int main(int argc, char** argv)
{
    long first = argc > 1 ? std::atol(argv[1]) : 0;
    testing::MemoryKeychain keychain;
    keychain.entries["quillane.files"] = testing::crash_key;
    for (long n = first;; ++n) {
        Answer answer = save_project(keychain, testing::crash_project, testing::crash_text(n));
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
