#pragma once

#include <quillane/environment.h>

#include <string>
#include <string_view>

// Record ids are a prefix, an underscore and a unique tail. Tail (a), time, counter and random number,
// is `script::IdMaker`'s; these are the two others.
namespace quillane::production {

/// Tail (b): base-36 milliseconds and four random base-36 characters ("tag_mjx1a2b3k9q2").
std::string short_id(Environment&, std::string_view prefix);

/// Tail (c): the first 16 hexadecimal digits of a random (version 4) UUID ("shot_3f2a…").
std::string uuid_id(Environment&, std::string_view prefix);

}
