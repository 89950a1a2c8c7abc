#pragma once

#include <string>

namespace quillane::host {

/// The network destinations outside the app that the interface may reach; fixed when the host is built.
struct ConnectOrigins {
    std::string backend_https;
    std::string backend_wss;
    std::string weather_forecast;
    std::string weather_geocoding;
};

/// The origins this build was configured with.
ConnectOrigins configured_connect_origins();

/// The content-security policy sent with every response of the app's own origin.
std::string content_security_policy(ConnectOrigins const&);

}
