#pragma once

#include "app_context.h"

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::host {

/// The asset path an address of the app's origin names ("quillane://app/" → "index.html"); nothing
/// for an address outside the origin.
std::optional<std::string> asset_path_for(std::string_view uri, std::string_view entry);

/// Serves the embedded interface on `quillane://app/…`. `context` must outlive `web_context`.
void register_app_scheme(WebKitWebContext* web_context, AppContext const& context);

}
