#pragma once

#include "app_context.h"
#include "command_table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillane::host {

/// Hands an address to the desktop; false when nothing could open it.
using UrlLauncher = std::function<bool(std::string const& url)>;

/// The address as it will be opened, or the sentence refusing it: only the schemes the rules allow, and
/// a https address must name a host.
std::variant<std::string, std::string> check_openable_url(std::string_view url, ServiceRules const&);

/// Opens the address with the user's default handler for its scheme.
bool open_with_default_handler(std::string const& url);

/// "plugin:opener|open_url".
void add_opener_commands(CommandTable&, ServiceRules const&, UrlLauncher);

}
