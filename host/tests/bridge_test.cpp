#include "support/host_window.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

class BridgeInPage : public ::testing::Test {
protected:
    // The window is built once for the suite, so its page load is paid for once and its page state
    // carries over from test to test. The extra command is added to the table while the window is
    // being constructed.
    static void SetUpTestSuite()
    {
        window = new HostWindow([](CommandTable& table) {
            // Stands in for lan_start and friends: holds its worker until the test lets it go.
            table.add({"test_slow", {{"label", ArgType::Text}}, [](Args const& args) {
                // Written before the wait, on the thread that runs the handler. The test reads it
                // only after the command has answered.
                slow_thread = std::this_thread::get_id();
                // A promise gives out its future once, so this handler can run a single time per
                // process; a second run would throw. The argument test also names test_slow, but
                // is refused before the handler starts.
                release_slow.get_future().wait();
                return Answer::ok("slow " + args.text("label"));
            }, Runs::InBackground});
        });
        ASSERT_TRUE(window->wait_for_load());
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    static inline HostWindow* window = nullptr;
    static inline std::promise<void> release_slow;
    static inline std::thread::id slow_thread;
};

// The two shapes that invoke answers with: {"ok": value} when the command succeeds, {"error":
// sentence} when it is refused.
Json ok(Json value) { return {{"ok", std::move(value)}}; }
Json error(char const* sentence) { return {{"error", sentence}}; }

}

TEST_F(BridgeInPage, app_version_answers_the_product_version)
{
    EXPECT_EQ(window->invoke("app_version", Json::object()), ok("0.2.0"));
    // Arguments left out altogether count as none.
    EXPECT_EQ(window->run("return await window.__quillaneHost.invoke('app_version');"), "0.2.0");
}

TEST_F(BridgeInPage, unknown_commands_are_refused_and_change_nothing)
{
    ASSERT_TRUE(window->invoke("plugin:event|listen", {{"event", "unknown-probe"}, {"handler", 999}}).contains("ok"));
    // Near misses of real commands: case, spacing, a missing prefix.
    for (char const* name : {"App_version", "app_version ", "plugin:event|Emit", "event|emit", "plugin:opener|open"}) {
        SCOPED_TRACE(name);
        // The arguments would suit the real event and opener commands, so the refusal comes from
        // the name and not from something missing.
        EXPECT_EQ(window->invoke(name, {{"event", "unknown-probe"}, {"url", "https://example.com"}}),
            error((std::string("The host has no command called \"") + name + "\".").c_str()));
    }
    EXPECT_TRUE(window->opened_urls.empty());
}

TEST_F(BridgeInPage, missing_or_mistyped_arguments_name_the_argument_and_the_command)
{
    struct Case {
        char const* command;
        Json args;
        char const* sentence;
    };
    // A missing argument and one of the wrong type get the same sentence: no url and the number 5
    // both read as "needs the argument". The last case passes an array, which is refused as a
    // whole before any single argument is looked at.
    Case cases[] = {
        {"plugin:opener|open_url", Json::object(), "plugin:opener|open_url needs the argument \"url\" as text."},
        {"plugin:opener|open_url", {{"url", 5}}, "plugin:opener|open_url needs the argument \"url\" as text."},
        {"plugin:event|listen", {{"event", "x"}}, "plugin:event|listen needs the argument \"handler\" as a whole number."},
        {"plugin:event|listen", {{"event", "x"}, {"handler", "1"}},
            "plugin:event|listen needs the argument \"handler\" as a whole number."},
        {"plugin:event|unlisten", {{"event", "x"}}, "plugin:event|unlisten needs the argument \"eventId\" as a whole number."},
        {"plugin:event|emit", {{"payload", 1}}, "plugin:event|emit needs the argument \"event\" as text."},
        {"plugin:process|exit", {{"code", "3"}}, "plugin:process|exit needs the argument \"code\" as a whole number from 0 to 255."},
        {"test_slow", Json::object(), "test_slow needs the argument \"label\" as text."},
        {"app_version", Json::array(), "app_version takes its arguments as one object."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
        EXPECT_EQ(window->invoke(c.command, c.args), error(c.sentence));
    }
    EXPECT_TRUE(window->opened_urls.empty());
    // Exit codes are never cleared in this suite, so this check counts on running before the exit
    // test, as the order of declaration has it.
    EXPECT_TRUE(window->exit_codes.empty());
}

// A JavaScript string may hold half a surrogate pair; the message still arrives, with U+FFFD in its place.
TEST_F(BridgeInPage, a_lone_surrogate_in_an_argument_reads_as_the_replacement_character)
{
    // D800 and DC00 are the two halves of a pair, but the B between them leaves each alone, so
    // each becomes U+FFFD. D83D and DE00 stand together and stay one character, U+1F600.
    Json read = window->run(R"JS(
        const host = window.__quillaneHost;
        await host.invoke('secret_set', {key: 'devices:lone', value: 'A\uD800B\uDC00C\uD83D\uDE00'});
        return await host.invoke('secret_get', {key: 'devices:lone'});
    )JS");
    EXPECT_EQ(read, "A\uFFFDB\uFFFDC\U0001F600");
    // Checks the stored bytes as well as the answer, so the replacement is known to happen before
    // storing. The literal is split because B and C are hex digits and would otherwise be read as
    // part of the \xBD escape.
    EXPECT_EQ(window->keychain.entries["devices:lone"], "A\xEF\xBF\xBD" "B\xEF\xBF\xBD" "C\xF0\x9F\x98\x80");
}

TEST_F(BridgeInPage, messages_without_this_runs_token_are_refused)
{
    // Posts to the message handler directly, past the bridge object that supplies the token. The
    // three messages have no token, a wrong token, and no object at all; the same sentence answers
    // each, so it doesn't tell which check failed.
    Json answers = window->run(R"JS(
        const host = window.webkit.messageHandlers.host;
        const attempt = (message) => host.postMessage(message).then(
            (value) => ({ok: value}), (error) => ({error: error instanceof Error ? error.message : String(error)}));
        return [
            await attempt({cmd: 'app_version', args: {}}),
            await attempt({token: 'guess', cmd: 'app_version', args: {}}),
            await attempt('app_version'),
        ];
    )JS");
    Json refused = error("The host refused a message that did not come from Quillane.");
    EXPECT_EQ(answers, Json::array({refused, refused, refused}));
}

TEST_F(BridgeInPage, the_bridge_object_cannot_be_replaced_by_the_page)
{
    // Assigning to a read-only property may throw or be ignored depending on strict mode, so
    // exceptions are swallowed. What counts is that the object is still the same and still reaches
    // the host.
    Json result = window->run(R"JS(
        const before = window.__quillaneHost;
        try { window.__quillaneHost = {invoke: () => 'fake'}; } catch (e) {}
        try { window.__quillaneHost.invoke = () => 'fake'; } catch (e) {}
        return [window.__quillaneHost === before, await window.__quillaneHost.invoke('app_version', {})];
    )JS");
    EXPECT_EQ(result, Json::array({true, "0.2.0"}));
}

TEST_F(BridgeInPage, a_background_command_does_not_block_other_commands)
{
    // The slow call is started but not awaited, and its worker is held until release_slow is set
    // further down. If it blocked other commands, app_version could not answer and this script
    // would not finish.
    Json meanwhile = window->run(R"JS(
        window.slowCall = window.__quillaneHost.invoke('test_slow', {label: 'done'})
            .then((value) => (window.slowResult = value));
        const version = await window.__quillaneHost.invoke('app_version', {});
        return {version, slowFinished: window.slowResult !== undefined};
    )JS");
    EXPECT_EQ(meanwhile, Json({{"version", "0.2.0"}, {"slowFinished", false}}));

    // Must come after the check above: once released, the slow call could finish first and
    // slowFinished would prove nothing.
    release_slow.set_value();
    EXPECT_EQ(window->run("return await window.slowCall;"), "slow done");
    // The handler ran on a thread other than the test's own, as Runs::InBackground asks.
    EXPECT_NE(slow_thread, std::this_thread::get_id());
}

TEST_F(BridgeInPage, the_opener_opens_only_https_and_mailto_addresses)
{
    struct Case {
        char const* url;
        char const* refusal; // nullptr: opened
    };
    // Two different refusals: a well-formed address with another scheme is named as not allowed,
    // while one without a scheme, host or recipient, or with a space in the host, is no address at
    // all. The scheme is compared without regard to case, so HTTPS is opened.
    Case cases[] = {
        {"https://quillane.example/help?topic=a#b", nullptr},
        {"HTTPS://Example.com/", nullptr},
        {"mailto:writer@example.com?subject=Draft", nullptr},
        {"http://example.com/", "Only https and mailto addresses can be opened."},
        {"file:///etc/passwd", "Only https and mailto addresses can be opened."},
        {"javascript:alert(1)", "Only https and mailto addresses can be opened."},
        {"quillane://app/index.html", "Only https and mailto addresses can be opened."},
        {"ftp://example.com/x", "Only https and mailto addresses can be opened."},
        {"https://", "That is not a web address."},
        {"https:///path-without-host", "That is not a web address."},
        {"mailto:", "That is not a web address."},
        {"example.com", "That is not a web address."},
        {"", "That is not a web address."},
        {"https://exa mple.com/", "That is not a web address."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.url);
        // The window is shared and earlier cases may have opened something, so the list is emptied
        // to make the count below belong to this case.
        window->opened_urls.clear();
        Json answer = window->invoke("plugin:opener|open_url", {{"url", c.url}});
        if (c.refusal) {
            EXPECT_EQ(answer, error(c.refusal));
            EXPECT_TRUE(window->opened_urls.empty());
        } else {
            EXPECT_EQ(answer, ok(nullptr));
            EXPECT_EQ(window->opened_urls.size(), 1u);
        }
    }
}

TEST_F(BridgeInPage, process_exit_and_restart_reach_the_process_control)
{
    // Without a code, exit uses 0, which is why the record reads 3, 0. The test process carries
    // on, since the window's process control only notes the calls.
    EXPECT_EQ(window->invoke("plugin:process|exit", {{"code", 3}}), ok(nullptr));
    EXPECT_EQ(window->invoke("plugin:process|exit", Json::object()), ok(nullptr));
    EXPECT_EQ(window->invoke("plugin:process|restart", Json::object()), ok(nullptr));
    EXPECT_EQ(window->exit_codes, std::vector<int>({3, 0}));
    EXPECT_EQ(window->restarts, 1);
}

TEST_F(BridgeInPage, round_trip_time_is_reported)
{
    // The calls run one after another, so the figure is the mean time of a full round trip: 600 ms
    // in total would give 1.2 ms per call. The numbers are recorded and printed, with no limit
    // that could fail on a slow machine.
    Json figures = window->run(R"JS(
        const started = performance.now();
        for (let i = 0; i < 500; i++) await window.__quillaneHost.invoke('app_version', {});
        return {perCallMs: (performance.now() - started) / 500};
    )JS");
    RecordProperty("bridge_round_trip_ms", figures["perCallMs"].dump());
    RecordProperty("first_load_ms", std::to_string(window->load_milliseconds()));
    std::printf("bridge round trip %.3f ms; first page load %.0f ms\n", figures["perCallMs"].get<double>(),
        window->load_milliseconds());
}

TEST(BridgeOutsideTheApp, pages_of_other_origins_get_no_bridge_even_with_the_token)
{
    // A separate window, because loading another page into the shared one would take the app's
    // page away from the other tests.
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    bool loaded = false;
    // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK can cast;
    // that works only without captures, so the flag travels as the user data pointer.
    gulong handler = g_signal_connect(window.web_view(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer done) {
        if (event == WEBKIT_LOAD_FINISHED)
            *static_cast<bool*>(done) = true;
    }), &loaded);
    // Outside addresses can't be reached any more (the navigation policy); a page that is not the
    // app's own still can be shown, and the bridge must refuse it on its own.
    webkit_web_view_load_html(window.web_view(), "<title>Elsewhere</title>", "about:blank");
    ASSERT_TRUE(spin_until([&] { return loaded; }));
    // The handler points at a local variable, so it is removed once the load has been seen.
    g_signal_handler_disconnect(window.web_view(), handler);

    // Sends the window's real token, written into the script as a quoted JSON string, with a
    // command that would otherwise be served. The refusal can then only rest on the page it came
    // from, and the empty list of opened addresses confirms that nothing ran.
    Json seen = window.run("const bridge = typeof window.__quillaneHost;"
                           "try { await window.webkit.messageHandlers.host.postMessage({token: "
        + Json(window.ipc_token).dump() + R"JS(, cmd: 'plugin:opener|open_url', args: {url: 'https://example.com/'}});
              return {bridge, answer: 'served'};
          } catch (error) { return {bridge, answer: error.message}; }
    )JS");
    EXPECT_EQ(seen, Json({{"bridge", "undefined"}, {"answer", "The host refused a message that did not come from Quillane."}}));
    EXPECT_TRUE(window.opened_urls.empty());
}
