#pragma once

#include <string_view>

namespace quillane::text {

/// Whether a stored time reads as a date: an ISO 8601 date or date and time as the web writes
/// them ("2026-01-05", "2026-01-05T09:30:00.000Z", "2026-01-05T09:30+02:00", a blank allowed
/// instead of the T), or the web's long forms ("Mon, 05 Jan 2026 09:30:00 GMT",
/// "Mon Jan 05 2026 09:30:00 GMT+0100 (Central European Standard Time)").
bool parses_as_date(std::string_view text);

}
