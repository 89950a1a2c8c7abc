/*
 * Finds the local UTC offset in force at a given moment.
 */
#include "local_environment.h"

#include <ctime>

namespace quillane {

int LocalEnvironment::utc_offset_minutes(std::int64_t milliseconds)
{
    std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm local {};
    if (!localtime_r(&seconds, &local))
        return 0;
    // tm_gmtoff counts seconds east of UTC, so -18000 gives -300.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}
