/*
 * Builds whole sentences for calls that fail, each naming the operation; the text is plain, so the
 * quotation marks in it still need escaping wherever it is placed in JSON.
 */
#pragma once

#include <string>
#include <string_view>

namespace quillane::door_messages {

inline std::string unknown_operation(std::string_view op)
{
    return "The core has no operation called \"" + std::string(op) + "\".";
}

inline std::string unreadable_arguments(std::string_view op)
{
    return "The request for " + std::string(op) + " was not a JSON object.";
}

/* `kind` brings its own article: "path" and "a string" end the sentence with: needs the argument
   "path" as a string. */
inline std::string argument_missing(std::string_view op, std::string_view name, std::string_view kind)
{
    return std::string(op) + " needs the argument \"" + std::string(name) + "\" as " + std::string(kind) + ".";
}

inline std::string out_of_memory(std::string_view op)
{
    return "There was not enough memory to finish " + std::string(op) + ".";
}

inline std::string internal_failure(std::string_view op)
{
    return "Something went wrong inside " + std::string(op) + "; nothing was changed.";
}

}
