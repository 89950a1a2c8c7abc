/*
 * Gives the product's name, version and application identifier as compile-time string constants.
 */
#pragma once

#include <string_view>

namespace quillane {

inline constexpr std::string_view product_name = "Quillane";
inline constexpr std::string_view product_version = "0.2.0";
inline constexpr std::string_view app_identifier = "com.quillane.desktop";

}
