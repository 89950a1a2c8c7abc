/*
 * Fetches one URL over HTTP with a libcurl that is loaded at run time. The first request opens the
 * library and fills a table of function pointers, which later requests share; each request then
 * has its own handle and its own sink. While the transfer runs, libcurl hands the body to the sink
 * piece by piece, and afterwards the transfer result, the status and the sink together decide the
 * answer.
 */
#include "http_get.h"

#include <quillane/weather/forecast.h>

#include <curl/curl.h>

#include <dlfcn.h>

#include <memory>

namespace quillane::cli {

namespace {

struct Sink {
    std::string body;
    bool too_large = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    std::size_t bytes = size * count;
    // A body of exactly the maximum is kept; one byte more ends the transfer. Libcurl then reports
    // a plain write error, so the flag is what tells http_get that size was the reason.
    if (sink->body.size() + bytes > weather::max_answer_bytes) {
        sink->too_large = true;
        return 0; // stops the transfer
    }
    sink->body.append(data, bytes);
    return bytes;
}

// libcurl is opened by name on the first request: linked, it and the two dozen libraries it needs
// would load at every start of the cli, a PDF conversion's included.
struct Curl {
    // decltype takes only the type from the header and never uses the function, so the linker is
    // given no reference to libcurl.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;

    bool load()
    {
        // RTLD_NOW resolves symbols here, so a broken library fails the load and not a later call.
        // In the chain below, global_init comes last because its pointer must be found first.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        return library && find(library, global_init, "curl_global_init") && find(library, easy_init, "curl_easy_init")
            && find(library, easy_cleanup, "curl_easy_cleanup") && find(library, easy_setopt, "curl_easy_setopt")
            && find(library, easy_perform, "curl_easy_perform") && find(library, easy_getinfo, "curl_easy_getinfo")
            && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }

private:
    template <typename Function>
    static bool find(void* library, Function& function, char const* name)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }
};

Curl const* curl_library()
{
    // Runs once, even when several threads ask first. A failed load is remembered as null too, so
    // later requests give up without trying again.
    static Curl const* const loaded = [] {
        static Curl curl;
        return curl.load() ? &curl : nullptr;
    }();
    return loaded;
}

}

std::optional<HttpAnswer> http_get(std::string const& url)
{
    Curl const* lib = curl_library();
    if (!lib)
        return std::nullopt;
    auto cleanup = [lib](CURL* curl) { lib->easy_cleanup(curl); };
    std::unique_ptr<CURL, decltype(cleanup)> curl(lib->easy_init(), cleanup);
    if (!curl)
        return std::nullopt;
    Sink sink;
    lib->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is answered as it came, with its 3xx status.
    lib->easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    lib->easy_setopt(curl.get(), CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    lib->easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, 10'000L);
    lib->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Acts on the length the server declares; collect counts the bytes for a body that comes
    // without one.
    lib->easy_setopt(curl.get(), CURLOPT_MAXFILESIZE, static_cast<long>(weather::max_answer_bytes));
    lib->easy_setopt(curl.get(), CURLOPT_USERAGENT, "Quillane");
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    CURLcode result = lib->easy_perform(curl.get());
    long status = 0;
    // Status stays 0 if no response code arrived.
    lib->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // An answer too large to read is an answer all the same: the reader will find nothing in it.
    if (sink.too_large || result == CURLE_FILESIZE_EXCEEDED)
        return HttpAnswer { static_cast<int>(status ? status : 200), std::string(weather::max_answer_bytes + 1, ' ') };
    // An HTTP error such as 404 is still CURLE_OK, as CURLOPT_FAILONERROR isn't set, so it's
    // answered with its status and body.
    if (result != CURLE_OK)
        return std::nullopt;
    return HttpAnswer { static_cast<int>(status), std::move(sink.body) };
}

}
