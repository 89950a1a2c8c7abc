#pragma once

#include "assets.h"
#include "csp.h"

#include <string>
#include <vector>

namespace quillane::host {

struct Identity {
    std::string product_name;
    std::string version;
    std::string app_identifier;
};

struct WindowSpec {
    std::string label;
    std::string title;
    std::string entry; // the document the window opens, from the embedded assets
    int width;
    int height;
    int min_width;
    int min_height;
};

/// What the generic services allow the interface to do.
struct ServiceRules {
    std::vector<std::string> opener_schemes; // lower-case, without the colon
};

/// Everything fixed about the app before any window exists.
struct AppContext {
    Identity identity;
    WindowSpec window;
    std::string content_security_policy;
    AssetTable assets;
    ServiceRules rules;
};

/// Builds the context from the compiled-in identity, settings and assets.
AppContext build_app_context();

/// The address the window loads: the app's own origin.
inline constexpr char const* app_scheme = "quillane";
inline constexpr char const* app_origin = "quillane://app";

}
