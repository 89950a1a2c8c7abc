/*
 * Follows events between the host and a real page: subscribing, emitting from the page or from a
 * host thread, aiming at one window, and forgetting listeners on reload. Most tests share one
 * window and its page-side helpers, which record what arrives under the event's name and wait for
 * a count. As an absence can't be waited for, several tests emit a last event after the one that
 * matters and check what came before it.
 */
#include "support/host_window.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// The window lives as long as the suite, and subscriptions made in one test stay in place for the
// next. The tests therefore use different event names, so that one doesn't record another's
// events.
class EventsInPage : public ::testing::Test {
protected:
    // Runs once before the first test. The helpers are set on the page's window object, so they
    // last only as long as that page: a reload would remove them, which is why the reload test
    // opens a window of its own.
    static void SetUpTestSuite()
    {
        window = new HostWindow();
        ASSERT_TRUE(window->wait_for_load());
        // Page-side helpers: a listener that records what it gets, and a wait for a count.
        window->run(R"JS(
            window.received = {};
            window.listenTo = async (event) => {
                window.received[event] = [];
                const handler = window.__quillaneHost.transformCallback((e) => window.received[event].push(e));
                return await window.__quillaneHost.invoke('plugin:event|listen', {event, handler});
            };
            window.waitFor = async (event, count) => {
                for (let i = 0; i < 400 && window.received[event].length < count; i++)
                    await new Promise((resolve) => setTimeout(resolve, 5));
                return window.received[event];
            };
        )JS");
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    static inline HostWindow* window = nullptr;
};

}

TEST_F(EventsInPage, emitted_events_arrive_in_order_and_stop_after_unlisten)
{
    // The 200 emits are started without waiting for one another, so the order is put under real
    // load. The slice copies the list at that point, because the recorded array itself would go on
    // growing if the late probe got through.
    Json result = window->run(R"JS(
        const host = window.__quillaneHost;
        const id = await window.listenTo('probe');
        await window.listenTo('marker');
        await Promise.all(Array.from({length: 200}, (_, n) => host.invoke('plugin:event|emit', {event: 'probe', payload: {n}})));
        const first = (await window.waitFor('probe', 200)).slice();

        await host.invoke('plugin:event|unlisten', {event: 'probe', eventId: id});
        await host.invoke('plugin:event|emit', {event: 'probe', payload: {n: 'late'}});
        await host.invoke('plugin:event|emit', {event: 'marker'});
        await window.waitFor('marker', 1);
        return {id, first, after: window.received.probe.length, marker: window.received.marker};
    )JS");
    ASSERT_EQ(result["first"].size(), 200u);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        // Compares the whole event, so the id must be the one that listen returned as well as the
        // payload being in place n.
        EXPECT_EQ(result["first"][n], Json({{"event", "probe"}, {"id", result["id"]}, {"payload", {{"n", n}}}}));
    }
    // The marker was emitted after the late probe, so the late probe had its chance to arrive.
    EXPECT_EQ(result["marker"].size(), 1u);
    // The marker was emitted without a payload, and the listener gets null for it.
    EXPECT_EQ(result["marker"][0]["payload"], nullptr);
    // Still 200 after the late probe: a listener that outlived unlisten would make it 201.
    EXPECT_EQ(result["after"], 200);
}

TEST_F(EventsInPage, host_events_from_other_threads_arrive_in_the_order_emitted)
{
    // Both subscriptions are awaited before the thread starts, otherwise the first frames could be
    // emitted with no listener to receive them.
    window->run("await window.listenTo('lan-frame'); await window.listenTo('lan-close');");
    std::thread sender([] {
        for (int conn = 0; conn < 100; ++conn)
            emit_event("lan-frame", {{"conn", conn}, {"data", "AAE="}});
        // Sent after the 100 frames, so once the page has the close, frames delivered in order
        // must be there already.
        emit_event("lan-close", {{"conn", 99}});
    });
    // This thread handles nothing while it waits here, so emit_event has to return without needing
    // it.
    sender.join();
    Json frames = window->run("await window.waitFor('lan-close', 1); return window.received['lan-frame'];");
    ASSERT_EQ(frames.size(), 100u);
    for (int conn = 0; conn < 100; ++conn)
        EXPECT_EQ(frames[conn]["payload"], Json({{"conn", conn}, {"data", "AAE="}}));
}

TEST_F(EventsInPage, emit_to_reaches_only_this_window)
{
    // Payloads 2 and 5 are aimed at other labels. Waiting for four events is enough to catch a
    // stray: if 5 got through, it would arrive before "end" and the list would read 1, 3, 4, 5.
    Json received = window->run(R"JS(
        const host = window.__quillaneHost;
        await window.listenTo('aimed');
        await host.invoke('plugin:event|emit_to', {target: 'main', event: 'aimed', payload: 1});
        await host.invoke('plugin:event|emit_to', {target: 'settings', event: 'aimed', payload: 2});
        await host.invoke('plugin:event|emit_to', {target: {kind: 'AnyLabel', label: 'main'}, event: 'aimed', payload: 3});
        await host.invoke('plugin:event|emit_to', {target: {kind: 'Any'}, event: 'aimed', payload: 4});
        await host.invoke('plugin:event|emit_to', {target: {kind: 'AnyLabel', label: 'other'}, event: 'aimed', payload: 5});
        await host.invoke('plugin:event|emit_to', {target: 'main', event: 'aimed', payload: 'end'});
        return (await window.waitFor('aimed', 4)).map((e) => e.payload);
    )JS");
    EXPECT_EQ(received, Json::array({1, 3, 4, "end"}));
}

TEST_F(EventsInPage, event_names_outside_the_allowed_characters_are_refused)
{
    for (char const* command : {"plugin:event|listen", "plugin:event|emit"}) {
        SCOPED_TRACE(command);
        // The space in "a b" is what gets refused, and both commands must answer with the same
        // sentence. The handler number is no registered callback, since the name should be turned
        // down before it matters.
        EXPECT_EQ(window->invoke(command, {{"event", "a b"}, {"handler", 1}}),
            Json({{"error", "\"a b\" is not a valid event name: use letters, digits, -, /, : and _."}}));
    }
}

TEST_F(EventsInPage, a_failing_listener_does_not_stop_the_others)
{
    // The throwing listener subscribes ahead of the recording one. The second emit shows that the
    // failure doesn't spoil later events either.
    Json received = window->run(R"JS(
        const host = window.__quillaneHost;
        const failing = host.transformCallback(() => { throw new Error('listener broke'); });
        await host.invoke('plugin:event|listen', {event: 'shared', handler: failing});
        await window.listenTo('shared');
        await host.invoke('plugin:event|emit', {event: 'shared', payload: 'a'});
        await host.invoke('plugin:event|emit', {event: 'shared', payload: 'b'});
        return (await window.waitFor('shared', 2)).map((e) => e.payload);
    )JS");
    EXPECT_EQ(received, Json::array({"a", "b"}));
}

// A reloaded page holds none of the callbacks the page before it subscribed: none of them may be
// called in it.
TEST(EventsAcrossReloads, a_reload_forgets_the_listeners_of_the_page_before)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    window.run(R"JS(
        const handler = window.__quillaneHost.transformCallback(() => {});
        await window.__quillaneHost.invoke('plugin:event|listen', {event: 'probe', handler});
        window.beforeReload = true;
    )JS");
    // Makes sure the listener was there to begin with, otherwise its absence after the reload
    // would prove nothing.
    ASSERT_TRUE(window.events().has_listeners("probe"));

    webkit_web_view_reload(window.web_view());
    // Right after the reload call the old page may still answer with a ready state of complete.
    // The flag set on it above disappears with it, so both conditions together mean the new page
    // has loaded.
    ASSERT_TRUE(spin_until([&] {
        return window.run("return !window.beforeReload && document.readyState === 'complete';") == Json(true);
    }));
    EXPECT_FALSE(window.events().has_listeners("probe"));
    // The new page subscribes its own, as the app does at start-up.
    EXPECT_TRUE(spin_until([&] { return window.events().has_listeners("window-close-requested"); }));
}
