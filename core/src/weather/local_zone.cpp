/*
 * Asks the environment for its UTC offset if it is also a LocalZone, and otherwise answers 0.
 */
#include <quillane/local_zone.h>

namespace quillane {

int utc_offset_minutes(Environment& environment, std::int64_t milliseconds)
{
    auto* zone = dynamic_cast<LocalZone*>(&environment);
    return zone ? zone->utc_offset_minutes(milliseconds) : 0;
}

}
