/*
 * Answers WebKit's requests on the app's scheme from the assets held in the AppContext. A
 * request's address becomes an asset path, the path is looked up, and the asset is unpacked and
 * sent; a failed lookup gives 404 and a failed unpack 500. Success and error replies leave through
 * the same function, so both carry the content security policy.
 */
#include "scheme_handler.h"

#include "content_types.h"
#include "glib_ptr.h"

#include <libsoup/soup.h>

namespace quillane::host {

namespace {

void answer(WebKitURISchemeRequest* request, AppContext const& context, unsigned status, std::string_view type,
    GBytes* body)
{
    // The stream holds its own reference to the bytes, so the caller may drop `body` before WebKit
    // has read it.
    auto stream = adopt(g_memory_input_stream_new_from_bytes(body));
    auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body))));
    webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
    std::string content_type(type);
    webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
    // The headers replace the response's own, the content type included: repeat it for fetch() to see.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    soup_message_headers_append(headers, "Content-Security-Policy", context.content_security_policy.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void answer_text(WebKitURISchemeRequest* request, AppContext const& context, unsigned status, char const* text)
{
    // The bytes are not copied: `text` must live as long as the program, as a string literal does.
    BytesPtr body(g_bytes_new_static(text, std::char_traits<char>::length(text)));
    answer(request, context, status, "text/plain", body.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data)
{
    auto const& context = *static_cast<AppContext const*>(data);
    auto path = asset_path_for(webkit_uri_scheme_request_get_uri(request), context.window.entry);
    auto const* asset = path ? context.assets.find(*path) : nullptr;
    if (!asset)
        return answer_text(request, context, 404, "Not found");
    BytesPtr body = unpack(*asset);
    if (!body)
        return answer_text(request, context, 500, "This file of the app is damaged");
    answer(request, context, 200, content_type_for(asset->path), body.get());
}

}

std::optional<std::string> asset_path_for(std::string_view uri, std::string_view entry)
{
    // ENCODED_PATH leaves the escapes in the path, so the unescape below is the single decoding:
    // "/a%2520b" gives "a%20b", not "a b".
    g_autoptr(GUri) parsed = g_uri_parse(std::string(uri).c_str(), G_URI_FLAGS_ENCODED_PATH, nullptr);
    if (!parsed || g_strcmp0(g_uri_get_scheme(parsed), app_scheme) != 0 || g_strcmp0(g_uri_get_host(parsed), "app") != 0)
        return std::nullopt;
    char const* raw_path = g_uri_get_path(parsed);
    // Null for a malformed escape or an escaped zero byte, which would cut the C string short.
    g_autofree char* path = g_uri_unescape_string(raw_path, nullptr);
    if (!path)
        return std::nullopt;
    std::string_view relative = path;
    if (relative.empty() || relative == "/")
        return std::string(entry);
    if (relative.front() != '/')
        return std::nullopt;
    // Without its leading slash the path has the form of an asset name: "/js/main.js" gives
    // "js/main.js". Query and fragment were left behind by the parse.
    return std::string(relative.substr(1));
}

void register_app_scheme(WebKitWebContext* web_context, AppContext const& context)
{
    // WebKit gets a bare pointer and no destroy function, so it does not free the context; `serve`
    // casts it back to const.
    webkit_web_context_register_uri_scheme(
        web_context, app_scheme, serve, const_cast<AppContext*>(&context), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
}

}
