#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/script/document.h>

#include <optional>
#include <string>
#include <string_view>

// The welcome project: the built-in sample with its cast, places, a dated schedule and a drafted
// budget, ready to explore.
namespace quillane::production {

struct WelcomeRecords {
    OrderedJson production;
    OrderedJson budget;
};

/// The records of the welcome project for the sample script, its shoot days dated from `start` (a
/// calendar date) one calendar day apart.
WelcomeRecords welcome_project(script::Document const& sample, std::string_view start, Environment&);

/// The Monday after `today`, a week ahead when `today` is a Monday; nothing when `today` is not a
/// calendar date. Counted in calendar days, so a change of clocks never repeats or skips a date.
std::optional<std::string> next_monday(std::string_view today);

inline constexpr std::string_view welcome_toast
    = "Opened the welcome project: a short script with its schedule, call sheet and budget ready to explore.";

}
