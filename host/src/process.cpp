/*
 * Registers the page's exit and restart commands, which call the matching ProcessControl function
 * and then answer ok; an exit without a code uses 0.
 */
#include "process.h"

namespace quillane::host {

void add_process_commands(CommandTable& table, ProcessControl control)
{
    table.add({"plugin:process|exit", {{"code", ArgType::Integer, Presence::Optional, 0, 255}},
        [control](Args const& args) {
            control.exit(static_cast<int>(args.optional_integer("code").value_or(0)));
            return Answer::ok();
        }});
    table.add({"plugin:process|restart", {}, [control](Args const&) {
        control.restart();
        return Answer::ok();
    }});
}

}
