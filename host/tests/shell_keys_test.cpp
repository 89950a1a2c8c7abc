#include "support/host_window.h"
#include "support/x_keyboard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

Json shown_text(HostWindow& window)
{
    return window.run("return [...document.querySelectorAll('.script-page > p')].map((p) => p.textContent);");
}

// Which find hit is the editor's selection (by its order on the page), -1 for none; and the text the
// page shows selected (none while a field has the focus).
Json current_hit(HostWindow& window)
{
    return window.run(R"JS(
        const hits = [...document.querySelectorAll('.script-page .find-hit')];
        return {index: hits.findIndex((hit) => hit.classList.contains('find-current')),
                selected: window.getSelection()?.toString() ?? ''};
    )JS");
}

Json focused_label(HostWindow& window)
{
    return window.run("return document.activeElement?.getAttribute('aria-label') ?? null;");
}

// Waits for `state` to read `expected` (a slow machine may take a while), then checks it still does a
// moment later, so that a second, unwanted run of a command would show.
::testing::AssertionResult settles_on(std::function<Json()> const& state, Json const& expected)
{
    bool reached = spin_until([&] { return state() == expected; }, 5000);
    spin_for(700);
    Json last = state();
    if (reached && last == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.dump() << ", found " << last.dump();
}

// The window with its menus, holding the keyboard, the sample script cleared from the editor.
void open_empty_script(HostWindow& window)
{
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_TRUE(spin_until([&] {
        GtkWidget* bar = window.menu_bar.widget();
        return bar && window.run("return document.querySelector('.script-page > p') !== null;") == Json(true);
    })) << "neither the menus nor the script page came";
    ASSERT_TRUE(focus_window(window.window())) << "the window never got the keyboard";
    gtk_widget_grab_focus(GTK_WIDGET(window.web_view()));
    window.run("document.querySelector('.script-page').focus(); return null;");
    press_keys("<Control>a");
    press_keys("BackSpace");
    ASSERT_TRUE(spin_until([&] { return shown_text(window) == Json::array({""}); })) << shown_text(window).dump();
}

}

// The native bar binds Ctrl+G to Edit > Find > Find Next and the page hears key presses too: a press
// must run it once.
TEST(ShellKeys, ctrl_g_in_the_editor_runs_find_next_exactly_once)
{
    HostWindow window;
    ASSERT_NO_FATAL_FAILURE(open_empty_script(window));
    type_text("tea and tea and tea");
    ASSERT_TRUE(spin_until([&] { return shown_text(window) == Json::array({"tea and tea and tea"}); }))
        << shown_text(window).dump();

    press_keys("<Control>f");
    ASSERT_TRUE(spin_until([&] {
        return focused_label(window) == Json("Find");
    })) << "Ctrl+F did not open find with its field focused";
    type_text("tea");
    ASSERT_TRUE(spin_until([&] {
        return window.run("return document.querySelector('[data-testid=find-count]')?.textContent ?? null;") == Json("3 matches");
    }));

    // Back in the editor, then the caret to the start of the line, before the first match.
    window.run("document.querySelector('.script-page').focus(); return null;");
    spin_for(100);
    press_keys("Home");
    ASSERT_TRUE(spin_until([&] {
        return window.run(R"JS(
            const selection = window.getSelection();
            if (!document.activeElement?.classList.contains('script-page') || !selection.isCollapsed) return null;
            const before = document.createRange();
            before.setStart(document.querySelector('.script-page > p'), 0);
            before.setEnd(selection.anchorNode, selection.anchorOffset);
            return before.toString().length;
        )JS") == Json(0);
    })) << "the caret is not before the first match";
    spin_for(100);
    ASSERT_EQ(current_hit(window), Json({{"index", -1}, {"selected", ""}}));

    // Well past the window in which a menu action counts as the echo of a press.
    auto hit = [&] { return current_hit(window); };
    press_keys("<Control>g");
    EXPECT_TRUE(settles_on(hit, Json({{"index", 0}, {"selected", "tea"}}))) << "the first press";

    press_keys("<Control>g");
    EXPECT_TRUE(settles_on(hit, Json({{"index", 1}, {"selected", "tea"}}))) << "the second press";

    // From the find field, as after typing the query, it goes on from the selection just the same.
    window.run("document.querySelector('[aria-label=Find]').focus(); return null;");
    ASSERT_TRUE(spin_until([&] {
        return focused_label(window) == Json("Find");
    }));
    press_keys("<Control>g");
    EXPECT_TRUE(settles_on([&] { return current_hit(window)["index"]; }, Json(2))) << "the press in the find field";
}

// Ctrl+Z is the editor's own key and the native bar's Edit > Undo: one press undoes one step.
TEST(ShellKeys, ctrl_z_in_the_editor_undoes_one_step)
{
    HostWindow window;
    ASSERT_NO_FATAL_FAILURE(open_empty_script(window));
    // Keystrokes more than a second apart are separate steps to undo.
    type_text("one");
    spin_for(1100);
    type_text(" two");
    spin_for(1100);
    type_text(" three");
    ASSERT_TRUE(spin_until([&] { return shown_text(window) == Json::array({"one two three"}); }));

    press_keys("<Control>z");
    EXPECT_TRUE(settles_on([&] { return shown_text(window); }, Json::array({"one two"})));
}

// Ctrl+Z in a field outside the script (here the find field) undoes the field's typing, never the
// script, even once the field has nothing left to undo.
TEST(ShellKeys, ctrl_z_in_a_field_outside_the_script_keeps_to_the_field)
{
    HostWindow window;
    ASSERT_NO_FATAL_FAILURE(open_empty_script(window));
    type_text("one");
    ASSERT_TRUE(spin_until([&] { return shown_text(window) == Json::array({"one"}); }));
    spin_for(1100);

    press_keys("<Control>f");
    ASSERT_TRUE(spin_until([&] { return focused_label(window) == Json("Find"); }));
    type_text("tea");
    auto query = [&] { return window.run("return document.querySelector('[aria-label=Find]').value;"); };
    ASSERT_TRUE(spin_until([&] { return query() == Json("tea"); }));

    for (int press = 0; press < 3; ++press) {
        press_keys("<Control>z");
        spin_for(400);
    }
    EXPECT_TRUE(settles_on(query, Json("")));
    EXPECT_EQ(shown_text(window), Json::array({"one"})) << "the script was undone from the find field";
}

// Away from the script's text (here on the Pages view) the undo keys are still the script's: the
// native bar's Undo and Redo take Ctrl+Z and Ctrl+Shift+Z, the page Ctrl+Y; each press is one step.
TEST(ShellKeys, undo_keys_away_from_the_script_text_step_once)
{
    HostWindow window;
    ASSERT_NO_FATAL_FAILURE(open_empty_script(window));
    type_text("one");
    spin_for(1100);
    type_text(" two");
    spin_for(1100);
    type_text(" three");
    ASSERT_TRUE(spin_until([&] { return shown_text(window) == Json::array({"one two three"}); }));

    window.run("document.querySelector('[data-testid=sidebar] button[data-view=pages]').click(); return null;");
    ASSERT_TRUE(spin_until([&] {
        return window.run("return document.querySelector('.shell')?.dataset.view ?? null;") == Json("pages");
    }));
    auto stored = [&] {
        return window.run("return window.__quillaneWorkspace.core.call('document.get', {}).document.blocks.map((b) => b.text);");
    };
    struct Step {
        char const* keys;
        char const* text;
    };
    for (Step step : {Step {"<Control>z", "one two"}, Step {"<Control>y", "one two three"}, Step {"<Control>z", "one two"},
             Step {"<Control>z", "one"}, Step {"<Control><Shift>z", "one two"}}) {
        press_keys(step.keys);
        EXPECT_TRUE(settles_on(stored, Json::array({step.text}))) << step.keys;
    }
}

// Typing at the end of a long script keeps the caret's line in sight, a few lines clear of the hint
// line stuck below the page (and of the bars above it).
TEST(ShellKeys, typing_at_the_end_of_a_long_script_keeps_the_caret_in_sight)
{
    HostWindow window;
    ASSERT_NO_FATAL_FAILURE(open_empty_script(window));
    window.run(R"JS(
        const data = new DataTransfer();
        const action = '<p data-type="action">A line of action that fills a little of the page and then some more.</p>';
        data.setData('text/html', action.repeat(60));
        document.querySelector('.script-page').dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
        return null;
    )JS");
    ASSERT_TRUE(spin_until([&] { return shown_text(window).size() == 60; })) << shown_text(window).size();

    // From the caret's line to the bars above and the hint line below, in pixels.
    auto room = [&] {
        return window.run(R"JS(
            const caret = window.getSelection().getRangeAt(0).getBoundingClientRect();
            const bars = document.querySelector('.script-editor__bars').getBoundingClientRect();
            const hint = document.querySelector('.hint-line').getBoundingClientRect();
            return {above: Math.round(caret.top - bars.bottom), below: Math.round(hint.top - caret.bottom)};
        )JS");
    };
    for (std::string line : {"lena waits.", "the kettle sings.", "she pours.", "nobody comes."}) {
        press_keys("Return");
        type_text(line);
        ASSERT_TRUE(spin_until([&] { return shown_text(window).back() == Json(line); })) << shown_text(window).dump();
        // Two lines of 12-point type at the least.
        EXPECT_TRUE(spin_until([&] { return room()["below"].get<int>() >= 32; }, 3000)) << line << ": " << room().dump();
        EXPECT_GT(room()["above"].get<int>(), 0) << line;
    }
}
