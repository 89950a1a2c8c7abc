#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillane::cli {

struct HttpAnswer {
    int status = 0;
    std::string body;
};

/// A plain GET through libcurl: no credentials, no cookies, no referrer, no redirects, http(s) only,
/// ten seconds at most, bodies over 1 MiB refused. Nothing when the service couldn't be reached.
std::optional<HttpAnswer> http_get(std::string const& url);

}
