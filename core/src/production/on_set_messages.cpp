/*
 * Builds the two sentences that name a slate, such as "Take 12A-3 removed." for slate 12A and take
 * 3.
 */
#include <quillane/production/on_set_messages.h>

namespace quillane::production::messages {

std::string slate_full(std::string_view slate)
{
    return "Slate " + std::string(slate) + " has 999 takes already; start a new slate.";
}

std::string take_removed(std::string_view slate, std::int64_t take)
{
    return "Take " + std::string(slate) + "-" + std::to_string(take) + " removed.";
}

}

