/*
 * Checks which addresses may load inside the web view, first by asking the policy function
 * directly, then by clicking links in a live window and comparing the recorded desktop openings
 * with the address still shown.
 */
#include "navigation_policy.h"
#include "support/host_window.h"

#include <gtest/gtest.h>

using namespace quillane::host;
using namespace quillane::host::testing;

TEST(Navigation, only_the_apps_own_pages_stay_in_the_view)
{
    for (char const* uri : {"quillane://app/", "quillane://app/index.html#x", "blob:quillane://app/4f2c", "about:blank"})
        EXPECT_TRUE(stays_in_view(uri)) << uri;
    for (char const* uri : {"https://example.com/", "quillane://apple/", "quillane://app", "file:///etc/passwd",
             "blob:https://example.com/1", "data:text/html,hi", ""})
        EXPECT_FALSE(stays_in_view(uri)) << uri;
}

TEST(Navigation, outside_links_open_on_the_desktop_and_the_window_stays_on_the_app)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    window.run(R"JS(
        for (const [href, target] of [['https://example.com/help', ''], ['mailto:team@example.com', '_blank'],
                                       ['file:///etc/passwd', '']]) {
            const link = document.createElement('a');
            link.href = href;
            if (target) link.target = target;
            document.body.append(link);
            link.click();
            link.remove();
        }
        location.href = 'https://example.com/elsewhere';
        await new Promise((resolve) => setTimeout(resolve, 300));
    )JS");
    spin_for(300);
    // The file link appears nowhere in the list, and neither does the address that the script
    // assigned to `location.href`: only the two clicked web and mail links are passed on.
    EXPECT_EQ(window.opened_urls, (std::vector<std::string> {"https://example.com/help", "mailto:team@example.com"}));
    EXPECT_STREQ(webkit_web_view_get_uri(window.web_view()), "quillane://app/");
    // The page is still the app's, with the bridge working.
    EXPECT_EQ(window.invoke("app_version", Json::object())["ok"], window.context.identity.version);
}
