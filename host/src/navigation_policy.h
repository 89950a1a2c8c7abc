#pragma once

#include "app_context.h"
#include "opener.h"

#include <webkit2/webkit2.h>

namespace quillane::host {

/// Keeps the window on the app's own pages: navigation anywhere else is refused, and a link the
/// writer follows to an address the opener allows (https:, mailto:) opens in the desktop's handler
/// instead. `rules` and `launch` must outlive the view.
void keep_view_on_app(WebKitWebView*, ServiceRules const& rules, UrlLauncher const& launch);

/// Whether the view may show this address itself: the app's pages and the files it makes in memory.
bool stays_in_view(std::string_view uri);

}
