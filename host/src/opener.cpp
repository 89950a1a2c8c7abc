/*
 * Decides which addresses may leave the app and hands them to the desktop. check_openable_url
 * parses an address and tests its scheme and shape; the open_url command launches only the text
 * that function returns, and answers with its sentence otherwise.
 */
#include "opener.h"

#include "messages.h"

#include <gio/gio.h>

#include <algorithm>

namespace quillane::host {

std::variant<std::string, std::string> check_openable_url(std::string_view url, ServiceRules const& rules)
{
    // Both alternatives are strings, so only the index tells them apart: 0 is the address, 1 the
    // refusal.
    auto refuse = [](char const* sentence) { return std::variant<std::string, std::string>(std::in_place_index<1>, sentence); };
    std::string text(url);
    // RFC 3986 has no room for spaces or control characters; GUri lets some through.
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f)
            return refuse(messages::address_unreadable);
    }
    g_autoptr(GUri) parsed = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!parsed)
        return refuse(messages::address_unreadable);
    g_autofree char* scheme = g_ascii_strdown(g_uri_get_scheme(parsed), -1);
    bool allowed = std::find(rules.opener_schemes.begin(), rules.opener_schemes.end(), scheme) != rules.opener_schemes.end();
    if (!allowed)
        return refuse(messages::address_not_allowed);
    char const* host = g_uri_get_host(parsed);
    bool has_host = host && host[0];
    if (g_str_equal(scheme, "mailto") ? (has_host || !g_uri_get_path(parsed)[0]) : !has_host)
        return refuse(messages::address_unreadable);
    g_autofree char* normalised = g_uri_to_string(parsed);
    return std::variant<std::string, std::string>(std::in_place_index<0>, normalised);
}

bool open_with_default_handler(std::string const& url)
{
    g_autoptr(GError) error = nullptr;
    return g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
}

void add_opener_commands(CommandTable& table, ServiceRules const& rules, UrlLauncher launch)
{
    // rules is captured by reference and must outlive the table's command; launch is copied into
    // it.
    table.add({"plugin:opener|open_url", {{"url", ArgType::Text}}, [&rules, launch](Args const& args) {
        auto checked = check_openable_url(args.text("url"), rules);
        if (checked.index() == 1)
            return Answer::error(std::get<1>(checked));
        if (!launch(std::get<0>(checked)))
            return Answer::error(messages::address_not_opened);
        return Answer::ok();
    }});
}

}
