#include "http_get.h"
#include "cli_module.h"

namespace quillane::cli {

std::optional<HttpAnswer> http_get(std::string const& url)
{
    using Get = void (*)(std::string const&, std::optional<HttpAnswer>*);
    auto get = reinterpret_cast<Get>(module_symbol("http", "quillane_http_get"));
    std::optional<HttpAnswer> answer;
    if (get)
        get(url, &answer);
    return answer;
}

}
