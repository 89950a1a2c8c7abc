#include "cli_module.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>

namespace quillane::cli {

void* module_symbol(char const* module, char const* symbol)
{
    // Found beside the program, never through the library search path: a module is part of this
    // program, so the one its build put in place is loaded.
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path file = program.parent_path() / QUILLANE_CLI_MODULE_DIR / ("libquillane-" + std::string(module) + ".so");
    void* library = error ? nullptr : ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = library ? ::dlsym(library, symbol) : nullptr;
    if (!found) {
        char const* reason = ::dlerror();
        std::fprintf(stderr, "quillane: could not load its module %s (%s); reinstall Quillane.\n", file.c_str(),
            reason ? reason : "not found");
    }
    return found;
}

}
