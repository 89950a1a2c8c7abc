/*
 * Answers WebKit's "decide-policy" signal so that the view loads only addresses that pass
 * stays_in_view. Other navigation is cancelled, and if the user followed a link or a new window
 * was asked for, the address goes through check_openable_url to the launcher.
 */
#include "navigation_policy.h"

#include <string>

namespace quillane::host {

namespace {

struct Policy {
    ServiceRules const& rules;
    UrlLauncher const& launch;
};

gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    // Other decision types, such as responses, are not navigation decisions, so the cast below
    // would not fit them. FALSE leaves them to WebKit.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto const& policy = *static_cast<Policy const*>(data);
    WebKitNavigationAction* action
        = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    char const* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    std::string_view address = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && stays_in_view(address))
        return FALSE;
    webkit_policy_decision_ignore(decision);
    // A redirect or a script's change of location is dropped without launching anything.
    bool followed = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED
        || type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    if (followed) {
        auto checked = check_openable_url(address, policy.rules);
        if (checked.index() == 0)
            policy.launch(std::get<0>(checked));
    }
    return TRUE;
}

}

bool stays_in_view(std::string_view uri)
{
    // The closing slash matters: without it, a longer host name that merely begins with the app's
    // origin would match too.
    std::string own = std::string(app_origin) + "/";
    return uri.starts_with(own) || uri.starts_with("blob:" + own) || uri == "about:blank";
}

void keep_view_on_app(WebKitWebView* view, ServiceRules const& rules, UrlLauncher const& launch)
{
    // The signal's closure owns the Policy and deletes it when the handler goes away.
    g_signal_connect_data(view, "decide-policy", G_CALLBACK(decide_policy), new Policy {rules, launch},
        [](gpointer data, GClosure*) { delete static_cast<Policy*>(data); }, GConnectFlags {});
}

}
