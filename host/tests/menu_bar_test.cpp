/*
 * Drives the native GTK menu bar of a live host window. A JSON model goes in through the
 * `plugin:menu|set` command, the tests find the resulting widgets by their labels, then activate
 * items or accelerator keys and compare what the chosen callback recorded. The window tests share
 * one window, so their fixture registers a new callback and sends the standard model before each
 * of them, which also undoes a model changed by an earlier test. The accelerator name test at the
 * end needs no window.
 */
#include "support/host_window.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

std::string label_of(GtkWidget* item)
{
    // A std::string can't be built from a null pointer, so an item without label text reads as an
    // empty string.
    char const* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label ? label : "";
}

std::vector<GtkWidget*> children(GtkWidget* shell)
{
    std::vector<GtkWidget*> out;
    // GTK hands over the list but not the widgets in it. Only the list nodes are freed, and the
    // returned pointers stay usable only while the menu keeps its items.
    GList* list = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* node = list; node; node = node->next)
        out.push_back(GTK_WIDGET(node->data));
    g_list_free(list);
    return out;
}

// The item at a path of labels, "Edit/Find/Find Next"; null when there is none.
GtkWidget* item_at(GtkWidget* bar, std::string const& path)
{
    GtkWidget* shell = bar;
    GtkWidget* found = nullptr;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // A path that goes on below an item without a submenu ends here. For "File/Save/X", "Save"
        // is found, its submenu is null, and the part "X" then meets a null shell. An empty path
        // yields no parts at all and also answers null.
        if (!shell)
            return nullptr;
        found = nullptr;
        for (GtkWidget* child : children(shell)) {
            // A separator is a menu item too, so it has to be excluded by its own type. When two
            // siblings share a label the last one wins, because the loop runs on after a match.
            if (GTK_IS_MENU_ITEM(child) && !GTK_IS_SEPARATOR_MENU_ITEM(child) && label_of(child) == part)
                found = child;
        }
        if (!found)
            return nullptr;
        shell = gtk_menu_item_get_submenu(GTK_MENU_ITEM(found));
    }
    return found;
}

// Covers a disabled item, a checked item, predefined items, a separator and a nested submenu. The
// positions matter: the test that renames Save reaches it as the first item of the first menu.
Json const model = Json::parse(R"([
  {"type": "submenu", "text": "File", "items": [
    {"type": "command", "text": "Save", "accelerator": "CmdOrCtrl+S"},
    {"type": "separator"},
    {"type": "command", "text": "Back Up Now", "enabled": false},
    {"type": "predefined", "item": "closeWindow"}
  ]},
  {"type": "submenu", "text": "Edit", "items": [
    {"type": "predefined", "item": "copy"},
    {"type": "submenu", "text": "Find", "items": [
      {"type": "command", "text": "Find Next", "accelerator": "CmdOrCtrl+G"},
      {"type": "command", "text": "Find Previous", "accelerator": "CmdOrCtrl+Shift+G"}
    ]}
  ]},
  {"type": "submenu", "text": "View", "items": [
    {"type": "command", "text": "Focus Mode", "checked": true, "accelerator": "CmdOrCtrl+Shift+F"},
    {"type": "command", "text": "Zoom In", "accelerator": "CmdOrCtrl+="}
  ]}
])");

class NativeMenu : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        window = new HostWindow();
        ASSERT_TRUE(window->wait_for_load());
        // The page sets its own menu once it has started, and again as its script settles; the tests'
        // model must come after the last of these, once the bar has stayed the same for a while.
        ASSERT_TRUE(spin_until([] { return window->menu_bar.widget() != nullptr; }));
        // A rebuilt bar shows up as a different widget pointer. Each try notes the pointer, lets
        // the main loop run for a while and compares, so one rebuild in that time means another
        // try.
        ASSERT_TRUE(spin_until([] {
            GtkWidget* before = window->menu_bar.widget();
            spin_for(1500);
            return window->menu_bar.widget() == before;
        }, 20000)) << "the page kept rebuilding its menu";
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    void SetUp() override
    {
        chosen.clear();
        // GoogleTest makes a new fixture object for each test and the callback captures `this`, so
        // it has to be registered again here. An entry is the path, then a space and the
        // accelerator if there is one: "File/Save CmdOrCtrl+S".
        window->menu_bar.on_chosen([this](std::string const& path, std::optional<std::string> const& accelerator) {
            chosen.push_back(path + (accelerator ? " " + *accelerator : ""));
        });
        ASSERT_EQ(window->invoke("plugin:menu|set", {{"items", model}}), Json({{"ok", nullptr}}));
    }

    // Asked for afresh on each call, since setting a different model may replace the widget.
    GtkWidget* bar() const { return window->menu_bar.widget(); }

    std::vector<std::string> chosen;
    static inline HostWindow* window = nullptr;
};

}

TEST_F(NativeMenu, the_page_builds_the_bar_and_choosing_a_command_answers_its_path)
{
    ASSERT_NE(bar(), nullptr);
    std::vector<std::string> tops;
    for (GtkWidget* child : children(bar()))
        tops.push_back(label_of(child));
    EXPECT_EQ(tops, (std::vector<std::string> {"File", "Edit", "View"}));

    GtkWidget* backup = item_at(bar(), "File/Back Up Now");
    ASSERT_NE(backup, nullptr);
    EXPECT_FALSE(gtk_widget_get_sensitive(backup));
    GtkWidget* focus = item_at(bar(), "View/Focus Mode");
    ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(focus));
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(focus)));
    // GTK emits "activate" when code changes a check item's state, so applying `checked` could be
    // mistaken for a choice by the user.
    EXPECT_TRUE(chosen.empty()) << "setting the check mark must not choose the item";

    gtk_menu_item_activate(GTK_MENU_ITEM(item_at(bar(), "Edit/Find/Find Next")));
    EXPECT_EQ(chosen, (std::vector<std::string> {"Edit/Find/Find Next CmdOrCtrl+G"}));
}

TEST_F(NativeMenu, accelerators_choose_their_command_once)
{
    struct Case {
        guint key;
        GdkModifierType modifiers;
        char const* expected;
    };
    // The first two cases press the same key and differ only in Shift, so a lookup that ignored
    // modifiers would choose the wrong command.
    for (Case const& c : {
             Case {GDK_KEY_g, GDK_CONTROL_MASK, "Edit/Find/Find Next CmdOrCtrl+G"},
             Case {GDK_KEY_g, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK), "Edit/Find/Find Previous CmdOrCtrl+Shift+G"},
             Case {GDK_KEY_s, GDK_CONTROL_MASK, "File/Save CmdOrCtrl+S"},
             Case {GDK_KEY_equal, GDK_CONTROL_MASK, "View/Zoom In CmdOrCtrl+="},
         }) {
        SCOPED_TRACE(c.expected);
        chosen.clear();
        EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(window->window()), c.key, c.modifiers));
        // Comparing the whole list, not just its last entry, is what proves that one key press
        // chooses the command once.
        EXPECT_EQ(chosen, (std::vector<std::string> {c.expected}));
    }
    // Copy shows its key but leaves it to the web view.
    chosen.clear();
    // FALSE means that no accelerator group on the window took Ctrl+C, so the key press is still
    // free for the page.
    EXPECT_FALSE(gtk_accel_groups_activate(G_OBJECT(window->window()), GDK_KEY_c, GDK_CONTROL_MASK));
}

TEST_F(NativeMenu, the_same_model_keeps_the_bar_and_a_malformed_one_changes_nothing)
{
    GtkWidget* shown = bar();
    EXPECT_EQ(window->invoke("plugin:menu|set", {{"items", model}}), Json({{"ok", nullptr}}));
    EXPECT_EQ(bar(), shown);

    // Each model breaks one rule: a command without text, a submenu whose items are not an array,
    // an unknown predefined name, and a check state that is not a boolean.
    for (Json const& bad : {
             Json::parse(R"([{"type": "command"}])"),
             Json::parse(R"([{"type": "submenu", "text": "File", "items": "Save"}])"),
             Json::parse(R"([{"type": "predefined", "item": "formatDisk"}])"),
             Json::parse(R"([{"type": "command", "text": "Save", "checked": "yes"}])"),
         }) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(window->invoke("plugin:menu|set", {{"items", bad}}),
            Json({{"error", "The menu could not be built: its description is malformed."}}));
        EXPECT_EQ(bar(), shown);
        // The same bar pointer alone would not show that its contents survived, so a nested item
        // is looked up as well.
        EXPECT_NE(item_at(bar(), "Edit/Find/Find Next"), nullptr);
    }

    Json changed = model;
    // Only the label changes and the accelerator stays, so Ctrl+S below must report the new path,
    // and must do so once.
    changed[0]["items"][0]["text"] = "Save Now";
    EXPECT_EQ(window->invoke("plugin:menu|set", {{"items", changed}}), Json({{"ok", nullptr}}));
    EXPECT_NE(item_at(bar(), "File/Save Now"), nullptr);
    EXPECT_EQ(item_at(bar(), "File/Save"), nullptr);
    chosen.clear();
    EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(window->window()), GDK_KEY_s, GDK_CONTROL_MASK));
    EXPECT_EQ(chosen, (std::vector<std::string> {"File/Save Now CmdOrCtrl+S"})) << "the old bar's keys are gone";
}

TEST(MenuAccelerators, interface_names_become_gtk_names)
{
    struct Case {
        char const* given;
        std::optional<std::string> expected;
    };
    // "+" is both the separator and a possible key: "CmdOrCtrl++" gives plus, while "CmdOrCtrl+"
    // has no key after its separator and gives nothing. One unknown modifier or key rejects the
    // whole name.
    for (Case const& c : {
             Case {"CmdOrCtrl+N", "<Primary>n"},
             Case {"CmdOrCtrl+Shift+Z", "<Primary><Shift>z"},
             Case {"CmdOrCtrl+Alt+1", "<Primary><Alt>1"},
             Case {"CmdOrCtrl+/", "<Primary>slash"},
             Case {"CmdOrCtrl+;", "<Primary>semicolon"},
             Case {"CmdOrCtrl+Plus", "<Primary>plus"},
             Case {"CmdOrCtrl++", "<Primary>plus"},
             Case {"CmdOrCtrl+-", "<Primary>minus"},
             Case {"CmdOrCtrl+Enter", "<Primary>Return"},
             Case {"F11", "F11"},
             Case {"Hyper+N", std::nullopt},
             Case {"CmdOrCtrl+", std::nullopt},
             Case {"CmdOrCtrl+NoSuchKey", std::nullopt},
         }) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(gtk_accelerator(c.given), c.expected);
    }
}
