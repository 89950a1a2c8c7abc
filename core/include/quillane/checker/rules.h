#pragma once

#include <quillane/checker/rule.h>

#include <span>
#include <string_view>

namespace quillane::checker {

/// Every rule of the checker, in the order their issues are listed when they tie.
std::span<Rule const> standard_rules();

/// The standard rule with that id, or none.
Rule const* find_rule(std::string_view id);

}
