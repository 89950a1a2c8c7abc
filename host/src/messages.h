/*
 * Keeps the wording of the host's answers in one place, apart from the code that decides when to
 * give them. Fixed sentences are constants; those that name a command, argument or event are built
 * by small functions, which copy their string_view parts into a new string.
 */
#pragma once

#include <string>
#include <string_view>

// The sentences the host's bridge and generic services answer with.
namespace quillane::host::messages {

inline std::string unknown_command(std::string_view command)
{
    return "The host has no command called \"" + std::string(command) + "\".";
}

inline constexpr char const* missing_command_name = "The host was called without a command name.";

inline std::string arguments_not_an_object(std::string_view command)
{
    return std::string(command) + " takes its arguments as one object.";
}

inline std::string argument_missing(std::string_view command, std::string_view name, std::string_view kind)
{
    // For example, "save", "name" and "text" give: save needs the argument "name" as text.
    return std::string(command) + " needs the argument \"" + std::string(name) + "\" as " + std::string(kind) + ".";
}

inline std::string command_failed(std::string_view command)
{
    // The wording promises that nothing was changed, so it fits only a command that fails before
    // it has changed anything.
    return "Something went wrong inside " + std::string(command) + "; nothing was changed.";
}

inline constexpr char const* message_refused = "The host refused a message that did not come from Quillane.";

inline std::string invalid_event_name(std::string_view name)
{
    return "\"" + std::string(name) + "\" is not a valid event name: use letters, digits, -, /, : and _.";
}

// The menu reader gives this one sentence whichever of its checks failed.
inline constexpr char const* menu_unreadable = "The menu could not be built: its description is malformed.";

// Said once on standard error when the machine can't run it; the window starts all the same.
inline constexpr char const* no_web_sandbox
    = "Quillane: this machine can't run the web view's sandbox (bubblewrap could not make its namespaces), "
      "so the page runs without it.";

// Start-up stops with these.
inline constexpr char const* already_running = "Quillane is already running: there is one window for your projects.";
inline constexpr char const* context_thread_failed = "unable to create thread with 8MiB stack";
inline constexpr char const* run_failed = "error while running Quillane";

inline constexpr char const* address_unreadable = "That is not a web address.";
// The schemes are written out here, while the check reads them from ServiceRules::opener_schemes;
// change both together.
inline constexpr char const* address_not_allowed = "Only https and mailto addresses can be opened.";
inline constexpr char const* address_not_opened = "Could not open the address.";

}
