/*
 * Makes a single GET request with libcurl called directly, behind one exported function with C
 * linkage. Libcurl passes the body to a size-limited sink, and the function then turns the
 * transfer result, the status and the sink into an answer, or leaves the caller's optional empty
 * when there is none.
 */
#include "../http_get.h"

#include <quillane/weather/forecast.h>

#include <curl/curl.h>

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
    // Returning 0 makes libcurl fail the transfer with a write error, so the flag is needed to
    // tell an oversized body from a broken connection.
    if (sink->body.size() + bytes > weather::max_answer_bytes) {
        sink->too_large = true;
        return 0; // stops the transfer
    }
    sink->body.append(data, bytes);
    return bytes;
}

// Frees the handle on each way out of the request, early returns included.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}

}

// The result goes through the pointer, which must be valid: it's cleared first, so an early return
// means no answer.
extern "C" void quillane_http_get(std::string const& url, std::optional<quillane::cli::HttpAnswer>* answer)
{
    using namespace quillane;
    using namespace quillane::cli;
    *answer = std::nullopt;
    // Global set-up runs on the first call only, and its outcome is kept: after a failure, later
    // calls return at once.
    static bool const ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready)
        return;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return;
    Sink sink;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, 10'000L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Checks the declared length; collect limits bodies that come without one.
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE, static_cast<long>(weather::max_answer_bytes));
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Quillane");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    CURLcode result = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // An answer too large to read is an answer all the same: the reader will find nothing in it.
    if (sink.too_large || result == CURLE_FILESIZE_EXCEEDED)
        *answer = HttpAnswer { static_cast<int>(status ? status : 200), std::string(weather::max_answer_bytes + 1, ' ') };
    else if (result == CURLE_OK)
        *answer = HttpAnswer { static_cast<int>(status), std::move(sink.body) };
}
