/*
 * Checks a server origin and percent-encodes text for URLs. checked_origin lowers the case, drops
 * one trailing slash, then takes scheme, host and port apart and tests each. It returns the
 * cleaned origin at index 0 or a sentence explaining the refusal at index 1. Plain http is
 * accepted only for loopback hosts.
 */
#include <quillane/text/letter_case.h>
#include <quillane/weather/messages.h>
#include <quillane/weather/origin.h>

namespace quillane::weather {

namespace {

bool is_host_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool is_loopback(std::string_view host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    if (!host.starts_with("127."))
        return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3 && host.back() != '.';
}

}

std::variant<std::string, std::string> checked_origin(std::string_view text)
{
    using Result = std::variant<std::string, std::string>;
    // Both alternatives are strings, so the index has to be given; the type could not tell them
    // apart.
    auto refuse = [](std::string_view sentence) { return Result(std::in_place_index<1>, std::string(sentence)); };
    std::string origin = text::to_lower(text);
    if (origin.ends_with('/'))
        origin.pop_back();
    bool secure = origin.starts_with("https://");
    if (!secure && !origin.starts_with("http://"))
        return refuse(messages::origin_not_https);
    // Host and port are views into `origin`, which must stay unchanged until the checks are done.
    std::string_view authority = std::string_view(origin).substr(secure ? 8 : 7);
    std::string_view host = authority;
    std::string_view port;
    if (host.starts_with("[")) {
        auto close = host.find(']');
        if (close == std::string_view::npos)
            return refuse(messages::origin_malformed);
        // Whatever follows the bracket counts as the port, so it must be empty or pass the port
        // check below.
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (host != "[::1]")
            return refuse(secure ? messages::origin_malformed : messages::origin_not_https);
    } else {
        auto colon = host.find(':');
        if (colon != std::string_view::npos) {
            // Everything from the first colon on, colon included. A path or a second colon lands
            // here and fails the digit check.
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty())
            return refuse(messages::origin_malformed);
        for (char c : host)
            if (!is_host_character(c))
                return refuse(messages::origin_malformed);
    }
    if (!port.empty()) {
        // The length includes the colon, so 2 to 6 characters mean one to five digits.
        if (port.size() < 2 || port.size() > 6 || port[0] != ':')
            return refuse(messages::origin_malformed);
        for (char c : port.substr(1))
            if (c < '0' || c > '9')
                return refuse(messages::origin_malformed);
    }
    if (!secure && !is_loopback(host))
        return refuse(messages::origin_not_https);
    return Result(std::in_place_index<0>, std::move(origin));
}

std::string percent_encode(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15 as an index. Each byte of a
    // longer character is escaped separately: "é" becomes "%C3%A9".
    for (unsigned char c : utf8) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}
