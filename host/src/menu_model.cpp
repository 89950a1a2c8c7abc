/*
 * Turns the menu description sent by the page into checked MenuItem values, and accelerator texts
 * into the form GTK parses. read_menu_model runs a Reader over the JSON: items() walks one list
 * and one() reads one entry, calling items() again for a submenu. A broken rule sets
 * Reader::error, which unwinds the recursion, so the caller gets the whole model or one sentence,
 * not part of a menu. gtk_accelerator stands apart: it swaps modifier and key names through two
 * tables and has GTK parse the result before returning it.
 */
#include "menu_model.h"

#include "messages.h"

#include <gtk/gtk.h>

#include <array>
#include <cctype>
#include <map>
#include <set>

namespace quillane::host {

namespace {

// Far beyond the real menus, low enough that a runaway model can't stall the window.
constexpr std::size_t max_items = 4'000;
// The top list has depth 0, so submenus may nest six deep and a list at depth 7 is refused. This
// also bounds the recursion between items() and one().
constexpr std::size_t max_depth = 6;
// Counted in bytes, not characters.
constexpr std::size_t max_text = 300;

std::set<std::string, std::less<>> const predefined_items
    = {"cut", "copy", "paste", "selectAll", "minimize", "fullscreen", "closeWindow", "quit"};

// Good for one model: neither error nor m_count is reset, so each read needs a new Reader.
class Reader {
public:
    std::optional<std::string> error;

    std::vector<MenuItem> items(Json const& list, std::size_t depth)
    {
        std::vector<MenuItem> out;
        if (!list.is_array())
            return fail();
        if (depth > max_depth)
            return fail();
        for (Json const& entry : list) {
            // m_count runs across all levels, so the limit covers the whole tree: entry 4000
            // passes, entry 4001 is refused.
            if (++m_count > max_items || !entry.is_object())
                return fail();
            auto item = one(entry, depth);
            // one() reports trouble only through error and may return a half-filled item, so this
            // check must come before the item is kept.
            if (error)
                return {};
            out.push_back(std::move(item));
        }
        return out;
    }

private:
    std::vector<MenuItem> fail()
    {
        error = messages::menu_unreadable;
        return {};
    }

    // Gives nothing for a missing, non-string or over-long field alike. Where a field is optional,
    // the caller tests contains() first to tell absent from malformed. An empty string passes.
    std::optional<std::string> text_field(Json const& entry, char const* name)
    {
        auto found = entry.find(name);
        if (found == entry.end() || !found->is_string() || found->get_ref<std::string const&>().size() > max_text)
            return std::nullopt;
        return found->get<std::string>();
    }

    MenuItem one(Json const& entry, std::size_t depth)
    {
        MenuItem item;
        auto type = text_field(entry, "type");
        if (!type) {
            fail();
            return item;
        }
        // Read before the type is looked at, so a non-boolean "enabled" refuses the model even on
        // a separator.
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) {
                fail();
                return item;
            }
            item.enabled = enabled->get<bool>();
        }
        if (*type == "separator") {
            item.type = MenuItem::Type::Separator;
            return item;
        }
        if (*type == "predefined") {
            item.type = MenuItem::Type::Predefined;
            auto which = text_field(entry, "item");
            if (!which || !predefined_items.contains(*which)) {
                fail();
                return item;
            }
            item.predefined = *which;
            if (entry.contains("text")) {
                auto text = text_field(entry, "text");
                if (!text) {
                    fail();
                    return item;
                }
                item.text = *text;
            }
            return item;
        }
        auto text = text_field(entry, "text");
        if (!text) {
            fail();
            return item;
        }
        item.text = *text;
        if (*type == "submenu") {
            item.type = MenuItem::Type::Submenu;
            // Without "items" this passes a null value, which is no array and so refuses the
            // model; an empty array gives an empty submenu.
            item.items = items(entry.value("items", Json()), depth + 1);
            return item;
        }
        if (*type != "command") {
            fail();
            return item;
        }
        if (entry.contains("accelerator")) {
            // Only the field's form is checked here; whether it names a real key is left to
            // gtk_accelerator.
            item.accelerator = text_field(entry, "accelerator");
            if (!item.accelerator)
                fail();
        }
        // Left unset when absent, so a plain command stays distinct from one that is unchecked.
        if (auto checked = entry.find("checked"); checked != entry.end()) {
            if (!checked->is_boolean())
                fail();
            else
                item.checked = checked->get<bool>();
        }
        return item;
    }

    std::size_t m_count = 0;
};

// Keys the interface names that GTK spells otherwise.
std::map<std::string, std::string, std::less<>> const key_names = {
    {"Plus", "plus"}, {"=", "equal"}, {"-", "minus"}, {"/", "slash"}, {";", "semicolon"}, {",", "comma"},
    {".", "period"}, {"[", "bracketleft"}, {"]", "bracketright"}, {"'", "apostrophe"}, {"`", "grave"},
    {"\\", "backslash"}, {"Enter", "Return"}, {"Return", "Return"}, {"Backspace", "BackSpace"},
    {"Delete", "Delete"}, {"Escape", "Escape"}, {"Esc", "Escape"}, {"Tab", "Tab"}, {"Space", "space"},
    {"Up", "Up"}, {"Down", "Down"}, {"Left", "Left"}, {"Right", "Right"}, {"Home", "Home"}, {"End", "End"},
    {"PageUp", "Page_Up"}, {"PageDown", "Page_Down"},
};

std::map<std::string, std::string, std::less<>> const modifier_names = {
    {"CmdOrCtrl", "<Primary>"}, {"CommandOrControl", "<Primary>"}, {"Ctrl", "<Primary>"}, {"Control", "<Primary>"},
    {"Cmd", "<Primary>"}, {"Command", "<Primary>"}, {"Alt", "<Alt>"}, {"Option", "<Alt>"}, {"Shift", "<Shift>"},
    {"Super", "<Super>"},
};

}

std::variant<std::vector<MenuItem>, std::string> read_menu_model(Json const& items)
{
    Reader reader;
    auto model = reader.items(items, 0);
    if (reader.error)
        return *reader.error;
    return model;
}

std::optional<std::string> gtk_accelerator(std::string const& accelerator)
{
    std::string out;
    std::string_view rest = accelerator;
    // "CmdOrCtrl++" splits at index 9, adds "<Primary>" and leaves "+". The search starts at index
    // 1, so that last "+" is not taken for a separator and ends up as "<Primary>plus".
    while (true) {
        // "+" separates the parts, but may also be the key itself ("CmdOrCtrl++").
        auto plus = rest.find('+', 1);
        if (plus == std::string_view::npos)
            break;
        auto modifier = modifier_names.find(rest.substr(0, plus));
        if (modifier == modifier_names.end())
            return std::nullopt;
        out += modifier->second;
        rest.remove_prefix(plus + 1);
    }
    // A text such as "Ctrl+" ends here, with a modifier but no key.
    if (rest.empty())
        return std::nullopt;
    if (auto named = key_names.find(rest); named != key_names.end())
        out += named->second;
    else if (rest == "+")
        out += "plus";
    else if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
    else
        out += rest; // F1…F12 and other names GTK knows as they are
    guint key = 0;
    GdkModifierType modifiers {};
    gtk_accelerator_parse(out.c_str(), &key, &modifiers);
    // GTK sets the key to 0 when it can't parse the text, which catches unknown names passed
    // through unchanged above.
    if (key == 0)
        return std::nullopt;
    return out;
}

}
