/*
 * Turns one script file into another form, with Fountain on either side of the conversion. The
 * names are checked first, then the input is read, and the output is replaced last, so a refused
 * input leaves an existing output as it was.
 */
#include "convert_fountain.h"
#include "input_file.h"
#include "replace_file.h"
#include "script_file.h"

#include <cstdio>
#include <string>

namespace quillane::cli {

bool converts_fountain(std::string_view in, std::string_view out)
{
    return is_fountain_file(in) || has_extension(out, ".fountain");
}

int run_convert_fountain(std::string_view in, std::string_view out)
{
    // Status 2 means the names can't be served, before any file is opened; 1 means reading or
    // writing failed.
    if (!is_script_file(in) || !is_output_file(out)) {
        std::fprintf(stderr, "quillane convert reads .quillane, .fountain or .spmd and writes .json, .quillane or .fountain.\n");
        return 2;
    }
    ScriptFile input = read_script_file(in);
    if (input.refusal) {
        std::fprintf(stderr, "%s\n", input.refusal->c_str());
        return 1;
    }
    if (!replace_file(std::string(out), script_file_text(input.project, out))) {
        std::fprintf(stderr, "quillane: could not write %.*s; nothing was changed.\n", static_cast<int>(out.size()),
            out.data());
        return 1;
    }
    return 0;
}

}
