#pragma once

#include <string>
#include <string_view>

// The labels the post-production lists show for their stored codes. An unknown code is shown as it is.
namespace quillane::post {

/// A music cue's use: "BI" is "Background instrumental".
std::string use_label(std::string_view code);
/// An ADR cue's reason: "noise" is "Noise on set".
std::string reason_label(std::string_view code);
/// An ADR cue's status: "to_record" is "To record".
std::string adr_status_label(std::string_view code);
/// A festival entry's status: "declined" is "Not selected".
std::string festival_status_label(std::string_view code);

}
