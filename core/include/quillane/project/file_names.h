#pragma once

#include <string>
#include <string_view>

namespace quillane::project {

/// The name a project is saved and backed up under, made from the script's title: only ASCII
/// letters, digits, blanks, "_" and "-", at most 100 of them, "Untitled" when nothing is left. It
/// always passes the project store's name rule.
///
/// **Example**
///     project_name("Lena's Night: Draft #2");  // "Lena s Night Draft 2"
std::string project_name(std::string_view title);

/// A file name for a download (without its extension) made from the script's title: path and
/// control characters become blanks, at most 120 characters, `fallback` when nothing is left.
///
/// **Example**
///     download_name("Lena's Night: Draft 2/3");  // "Lena's Night  Draft 2 3"
std::string download_name(std::string_view title, std::string_view fallback = "script");

}
