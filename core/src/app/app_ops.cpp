/*
 * Registers one op that answers with the built-in product version.
 */
#include <quillane/op_table.h>
#include <quillane/version.h>

namespace quillane {

void add_app_ops(OpTable& ops)
{
    ops.add("app.version", [](Workspace&, Args const&) { return Reply::ok(std::string(product_version)); });
}

}
