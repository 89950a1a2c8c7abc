/*
 * Assembles the fixed description of the app from compiled-in values, before any window exists.
 */
#include "app_context.h"

#include <quillane/version.h>

namespace quillane::host {

AppContext build_app_context()
{
    Identity identity {std::string(product_name), std::string(product_version), std::string(app_identifier)};
    // The title is copied from the identity, so this comes before the identity is moved away.
    WindowSpec window {"main", identity.product_name, "index.html", 1440, 900, 1024, 640};
    return AppContext {
        std::move(identity),
        std::move(window),
        content_security_policy(configured_connect_origins()),
        AssetTable::embedded(),
        ServiceRules {{"https", "mailto"}},
    };
}

}
