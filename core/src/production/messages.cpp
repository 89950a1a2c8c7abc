/*
 * Words the notice about dropped tags, with "tag was" for exactly one.
 */
#include <quillane/production/messages.h>

namespace quillane::production::messages {

std::string tags_left_out(std::size_t count)
{
    return "The breakdown holds at most 5,000 tags, so " + std::to_string(count) + (count == 1 ? " tag was" : " tags were")
        + " left out.";
}

}
