#include "csp.h"

namespace quillane::host {

ConnectOrigins configured_connect_origins()
{
    return {
        QUILLANE_BACKEND_HTTPS_ORIGIN,
        QUILLANE_BACKEND_WSS_ORIGIN,
        QUILLANE_WEATHER_FORECAST_ORIGIN,
        QUILLANE_WEATHER_GEOCODING_ORIGIN,
    };
}

std::string content_security_policy(ConnectOrigins const& origins)
{
    // "ipc:" and http://ipc.localhost are the web view's own channels; the bridge itself uses neither,
    // but the interface's generic clients may probe them.
    std::string connect = "'self' ipc: http://ipc.localhost";
    for (std::string const* origin : {&origins.backend_https, &origins.backend_wss, &origins.weather_forecast,
             &origins.weather_geocoding}) {
        if (!origin->empty())
            connect += " " + *origin;
    }
    return "default-src 'self'; "
           "script-src 'self' 'wasm-unsafe-eval'; "
           "style-src 'self' 'unsafe-inline'; "
           "font-src 'self'; "
           "img-src 'self' blob: data:; "
           "media-src 'self' blob:; "
           "object-src 'self' blob:; "
           "frame-src 'none'; "
           "connect-src "
        + connect
        + "; "
          "base-uri 'self'; "
          "form-action 'none'";
}

}
