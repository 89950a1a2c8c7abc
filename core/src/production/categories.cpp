/*
 * Defines the breakdown categories of a production: a fixed standard table plus custom ones whose
 * ids start with "custom:". read_category_entries cleans stored entries into a sparse form, and
 * effective_categories fills the gaps from the table to give the full list that is shown and
 * edited. The sparse form leaves out what equals the default, so the two functions must agree on
 * what a missing label, colour or hidden flag means. Entries with unknown ids are dropped, and the
 * first of several with the same id wins.
 */
#include <quillane/production/categories.h>
#include <quillane/text/character_class.h>
#include <quillane/text/code_point.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <array>
#include <unordered_set>

namespace quillane::production {

namespace {

using text::OrderedJson;

// The order matters, because effective_categories appends unlisted categories in it. Ids are what
// productions store, so changing one here orphans entries saved under it. The "miscellaneous" id
// is also named directly by the category edits as the place for things without a category. The
// array size has to match the number of rows, since missing rows would become empty categories.
constexpr std::array<StandardCategory, 23> standard { {
    { "cast", "Cast", "#E53935" },
    { "background", "Background", "#43A047" },
    { "stunts", "Stunts", "#FB8C00" },
    { "props", "Props", "#8E24AA" },
    { "set_dressing", "Set dressing", "#6D4C41" },
    { "wardrobe", "Wardrobe", "#1E88E5" },
    { "makeup_hair", "Makeup & hair", "#EC407A" },
    { "vehicles", "Vehicles", "#D81B60" },
    { "animals", "Animals", "#7CB342" },
    { "sfx", "Special effects", "#1565C0" },
    { "vfx", "Visual effects", "#00ACC1" },
    { "sound", "Sound", "#5E35B1" },
    { "music", "Music", "#3949AB" },
    { "special_equipment", "Special equipment", "#757575" },
    { "greenery", "Greenery", "#2E7D32" },
    { "camera", "Camera", "#F4511E" },
    { "mechanical_fx", "Mechanical effects", "#00897B" },
    { "weapons", "Weapons", "#B71C1C" },
    { "art_department", "Art department", "#C0CA33" },
    { "security", "Security", "#455A64" },
    { "additional_labor", "Additional labor", "#8D6E63" },
    { "miscellaneous", "Miscellaneous", "#FDD835" },
    { "notes", "Notes", "#9E9E9E" },
} };

constexpr std::string_view custom_prefix = "custom:";

// Returns a reference into the entry, or to one shared empty string when the key is missing or not
// text. The reference is valid only as long as the entry, so it must not be taken from a
// temporary.
std::string const& text_of(OrderedJson const& entry, char const* key)
{
    static std::string const none;
    auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get_ref<std::string const&>() : none;
}

}

std::span<StandardCategory const> standard_categories()
{
    return standard;
}

std::optional<StandardCategory> standard_category(std::string_view id)
{
    for (auto const& category : standard) {
        if (category.id == id)
            return category;
    }
    return std::nullopt;
}

// Accepts the prefix followed by 1 to max_custom_id_characters word characters. They are counted
// as code points, not bytes, so an accented letter counts once. The bare "custom:" fails on the
// final count, and a space, a hyphen or broken UTF-8 fails at once.
bool is_custom_category_id(std::string_view id)
{
    if (!id.starts_with(custom_prefix))
        return false;
    std::string_view rest = id.substr(custom_prefix.size());
    std::size_t count = 0;
    for (std::size_t at = 0; at < rest.size();) {
        text::CodePoint point = text::decode_utf8(rest, at);
        if (!point.valid || !is_category_word_character(point.value) || ++count > max_custom_id_characters)
            return false;
        at += point.byte_length;
    }
    return count > 0;
}

bool is_category_word_character(char32_t value)
{
    if (value == U'_' || text::is_letter(value) || text::is_digit(value))
        return true;
    // The scripts the character tables don't cover, taken whole: Hebrew to Arabic, the Indic scripts,
    // Thai and Lao, Hangul, kana and the CJK ideographs.
    return (value >= 0x05D0 && value <= 0x05EA) || (value >= 0x0620 && value <= 0x064A)
        || (value >= 0x0900 && value <= 0x0DFF) || (value >= 0x0E01 && value <= 0x0EFF)
        || (value >= 0x1100 && value <= 0x11FF) || (value >= 0x3041 && value <= 0x30FF && value != 0x30FB)
        || (value >= 0x3400 && value <= 0x9FFF) || (value >= 0xAC00 && value <= 0xD7A3);
}

// Six hex digits after "#", in either case. "#1E88E5" passes, while the short form "#FFF" fails on
// its length.
bool is_color(std::string_view color)
{
    if (color.size() != 7 || color[0] != '#')
        return false;
    for (char c : color.substr(1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// Anything but an array gives an empty array. Fields outside id, label, color and hidden are not
// carried over, and the surviving entries keep their order.
OrderedJson read_category_entries(OrderedJson const* value)
{
    OrderedJson out = OrderedJson::array();
    if (!value || !value->is_array())
        return out;
    std::unordered_set<std::string> taken;
    std::size_t tried = 0;
    for (OrderedJson const& entry : *value) {
        // Counts entries looked at, not entries kept, so skipped ones use up the limit too.
        if (tried++ == max_stored_categories)
            break;
        if (!entry.is_object())
            continue;
        auto id = entry.find("id");
        if (id == entry.end() || !id->is_string())
            continue;
        std::string const& key = id->get_ref<std::string const&>();
        if (taken.contains(key))
            continue;
        // Marked before the id is checked. That does no harm to later entries, since a repeat of
        // an unusable id would be refused as well.
        taken.insert(key);
        bool custom = is_custom_category_id(key);
        if (!custom && !standard_category(key))
            continue;
        OrderedJson kept = { { "id", key } };
        std::string const& label = text_of(entry, "label");
        // A blank or overlong label is dropped rather than cut. A standard category then shows its
        // table label again, while a custom one has no table to fall back on and takes the rest of
        // its id: "custom:night_rig" becomes "night_rig".
        if (!text::is_blank(label) && text::utf16_length(label) <= max_category_label)
            kept["label"] = text::trim(label);
        else if (custom)
            kept["label"] = key.substr(custom_prefix.size());
        if (std::string const& color = text_of(entry, "color"); is_color(color))
            kept["color"] = color;
        // Only the JSON value true counts. The text "true" or the number 1 leaves the category
        // visible, and false is not written because absence means the same.
        if (auto hidden = entry.find("hidden"); hidden != entry.end() && *hidden == true)
            kept["hidden"] = true;
        out.push_back(std::move(kept));
    }
    return out;
}

// Standard ids are known whether or not they are stored. A custom id must be well formed and also
// present among the stored entries.
bool is_known_category(OrderedJson const& stored_entries, std::string_view id)
{
    if (standard_category(id))
        return true;
    if (!is_custom_category_id(id) || !stored_entries.is_array())
        return false;
    for (auto const& entry : stored_entries) {
        if (text_of(entry, "id") == id)
            return true;
    }
    return false;
}

// Stored categories come first in their stored order, then the standard ones not mentioned there,
// in table order and visible. A production without stored categories therefore yields the whole
// standard table.
std::vector<EffectiveCategory> effective_categories(OrderedJson const& production)
{
    std::vector<EffectiveCategory> out;
    std::unordered_set<std::string> listed;
    auto stored = production.find("categories");
    if (stored != production.end() && stored->is_array()) {
        for (auto const& entry : *stored) {
            std::string const& id = text_of(entry, "id");
            auto known = standard_category(id);
            bool custom = is_custom_category_id(id);
            if ((!known && !custom) || listed.contains(id))
                continue;
            listed.insert(id);
            EffectiveCategory category { id, {}, {}, false, custom };
            std::string label = text::trim(text_of(entry, "label"));
            // Falls back in three steps: the stored label, the label in the table, and for a
            // custom category the part of its id after the prefix.
            category.label = !label.empty() ? label
                : known                     ? std::string(known->label)
                                            : id.substr(custom_prefix.size());
            std::string const& color = text_of(entry, "color");
            category.color = is_color(color) ? color : known ? std::string(known->color) : std::string(fallback_color);
            auto hidden = entry.find("hidden");
            category.hidden = hidden != entry.end() && *hidden == true;
            out.push_back(std::move(category));
        }
    }
    for (auto const& category : standard) {
        if (!listed.contains(std::string(category.id)))
            out.push_back({ std::string(category.id), std::string(category.label), std::string(category.color), false, false });
    }
    return out;
}

// Returns the size of the list when the id is not there, so callers must compare with it before
// indexing.
std::size_t category_position(std::vector<EffectiveCategory> const& list, std::string_view id)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return i;
    }
    return list.size();
}

// Gives something to show for an id that is no longer listed. It tests only the prefix, not the
// full form of a custom id, so even "custom:a b" comes out as custom with the label "a b". Another
// unknown id serves as its own label.
EffectiveCategory category_or_fallback(std::vector<EffectiveCategory> const& list, std::string_view id)
{
    std::size_t at = category_position(list, id);
    if (at < list.size())
        return list[at];
    std::string_view label = id.starts_with(custom_prefix) ? id.substr(custom_prefix.size()) : id;
    return { std::string(id), std::string(label), std::string(fallback_color), false, id.starts_with(custom_prefix) };
}

}
