#pragma once

#include <string>
#include <string_view>

// The one order of names in every list of the production views (elements, people, places): letters
// compared without case or accents first, then by code point so that no two different names tie. Built
// on tables, never on the C library's locale, so that a list sorts the same natively and in WebAssembly.
namespace quillane::text {

/// The name as it sorts: small letters without accents ("Émile" and "emile" share one), "ß" as "ss",
/// "æ" as "ae", "œ" as "oe".
std::u32string collation_key(std::string_view utf8);

/// Below zero when `a` sorts first, zero only for equal texts, above zero otherwise.
///
/// **Example**
///     compare_names("émile", "Emma");  // < 0: e-m-i before e-m-m
///     compare_names("Anna", "anna");   // < 0: equal without case, then "A" before "a"
int compare_names(std::string_view a, std::string_view b);

/// For `std::sort`: `compare_names(a, b) < 0`.
bool name_less(std::string_view a, std::string_view b);

}
