/*
 * Drafts closing credits from a production's contacts and speaking characters, and prints credits
 * as text or PDF. draft_credits builds sections with a "heading" and "entries", each entry holding
 * a "role" and its "names"; add_drafted_credits gives ids to those whose heading is not there yet
 * and appends them. credits_text and credits_pdf read the same JSON shape and pass over sections
 * and entries that are not objects. speaking_in_order lists the speaking names by first
 * appearance, and draft_credits sorts its cast by the order of the names it is given.
 */
#include <quillane/pdf/standard_font.h>
#include <quillane/pdf/text_encoding.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/post/credits.h>
#include <quillane/post/timecode_order.h>
#include <quillane/text/collation.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_set>

namespace quillane::post {

namespace {

// `middle` is the x that centred text is balanced on, with roles to its left and names to its
// right. `name_gap` is the step down from one name to the next.
constexpr double middle = 306;
constexpr double name_gap = 14;

std::string trimmed(OrderedJson const& record, std::string_view field)
{
    return text::trim(field_text(record, field));
}

// "MRS. O'NEIL-SMITH" as "Mrs. O'Neil-Smith": a word starts at the beginning or after a blank,
// an apostrophe or a hyphen.
std::string role_of(std::string_view character)
{
    std::string lower = text::to_lower(character);
    std::string out;
    bool starts = true;
    // Steps by whole UTF-8 characters, whose first byte tells their length, because to_upper needs
    // a complete character to capitalise a letter outside ASCII.
    for (std::size_t at = 0; at < lower.size();) {
        std::size_t length = 1;
        auto byte = static_cast<unsigned char>(lower[at]);
        if (byte >= 0xF0)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC0)
            length = 2;
        std::string_view piece = std::string_view(lower).substr(at, length);
        out += starts ? text::to_upper(piece) : std::string(piece);
        starts = piece == " " || piece == "'" || piece == "-";
        at += length;
    }
    return out;
}

// Compares only the start of the name and ignores case, so "Camera Department" ranks 3, as Camera
// does. The first match wins. A department that matches nothing, such as "Crew", gets 20 and goes
// behind the listed ones.
std::size_t department_rank(std::string_view department)
{
    std::string lower = text::to_lower(department);
    auto const& order = credit_departments();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (lower.starts_with(text::to_lower(order[i])))
            return i;
    return order.size();
}

std::vector<std::string> names_of(OrderedJson const& entry)
{
    std::vector<std::string> names;
    if (auto found = entry.find("names"); found != entry.end() && found->is_array())
        for (auto const& name : *found)
            if (name.is_string())
                names.push_back(name.get<std::string>());
    return names;
}

std::string joined(std::vector<std::string> const& names, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i ? std::string(separator) : std::string()) + names[i];
    return out;
}

// Returns a reference in either case, so callers can loop without testing first. It points into
// `record` or at the shared empty array, so `record` must outlive its use.
OrderedJson const& list_of(OrderedJson const& record, char const* name)
{
    static OrderedJson const empty = OrderedJson::array();
    auto found = record.find(name);
    return found != record.end() && found->is_array() ? *found : empty;
}

}

std::vector<std::string_view> const& credit_departments()
{
    // The order here is the order of the drafted sections, since department_rank returns the
    // index. Moving an entry moves its section.
    static std::vector<std::string_view> const departments { "Directing", "Producing", "Writing", "Camera", "Grip", "Electric",
        "Art", "Wardrobe", "Costume", "Hair", "Makeup", "Sound", "Locations", "Production", "Editorial", "Post", "Music", "VFX",
        "Transportation", "Catering" };
    return departments;
}

// A named contact with a character joins the cast, whatever its role; one with only a role joins
// its department, or "Crew" if it names none. Contacts with neither are dropped. The cast section
// comes first, then the departments by rank.
std::vector<OrderedJson> draft_credits(OrderedJson const& production, std::vector<std::string> const& speaking_names)
{
    std::vector<std::string> speaking_upper;
    for (auto const& name : speaking_names)
        speaking_upper.push_back(text::to_upper(name));
    // A character who is not among the speaking names gets the largest value and so sorts behind
    // those who are.
    auto position = [&](std::string const& character) {
        auto found = std::find(speaking_upper.begin(), speaking_upper.end(), text::to_upper(character));
        return found == speaking_upper.end() ? std::numeric_limits<std::size_t>::max()
                                             : static_cast<std::size_t>(found - speaking_upper.begin());
    };

    struct CastEntry {
        std::string character;
        std::vector<std::string> names;
    };
    std::vector<CastEntry> cast;
    std::vector<std::string> played;
    struct Department {
        std::string name;
        std::vector<std::pair<std::string, std::vector<std::string>>> roles;
    };
    std::vector<Department> departments;
    for (auto const& contact : list_of(production, "contacts")) {
        if (!contact.is_object())
            continue;
        std::string name = trimmed(contact, "name"), character = trimmed(contact, "character");
        if (name.empty())
            continue;
        if (!character.empty()) {
            cast.push_back({ character, { name } });
            played.push_back(text::to_upper(character));
            continue;
        }
        std::string role = trimmed(contact, "role");
        if (role.empty())
            continue;
        std::string department = trimmed(contact, "department");
        if (department.empty())
            department = "Crew";
        auto place = std::find_if(departments.begin(), departments.end(), [&](Department const& d) { return d.name == department; });
        if (place == departments.end())
            place = departments.insert(departments.end(), Department { department, {} });
        // People with the same role in a department share one entry, in the order of the contacts.
        // Departments and roles are matched exactly, case included.
        auto entry = std::find_if(place->roles.begin(), place->roles.end(), [&](auto const& r) { return r.first == role; });
        if (entry == place->roles.end())
            place->roles.push_back({ role, { name } });
        else
            entry->second.push_back(name);
    }
    // Speaking characters with no contact still get a cast entry, with an empty list of names.
    // Comparing in upper case keeps "Anna" and "ANNA" from both being added.
    std::vector<std::string> unplayed_seen;
    for (auto const& name : speaking_names) {
        std::string upper = text::to_upper(name);
        if (std::find(played.begin(), played.end(), upper) != played.end()
            || std::find(unplayed_seen.begin(), unplayed_seen.end(), upper) != unplayed_seen.end())
            continue;
        unplayed_seen.push_back(upper);
        cast.push_back({ name, {} });
    }
    // Until this sort, characters from the contacts stand before the unplayed ones. With ANNA, BEN
    // and CLEO speaking and contacts for BEN and a silent DAN, the list BEN, DAN, ANNA, CLEO
    // becomes ANNA, BEN, CLEO, DAN. Equal positions keep their order.
    std::stable_sort(cast.begin(), cast.end(),
        [&](CastEntry const& a, CastEntry const& b) { return position(a.character) < position(b.character); });

    std::vector<OrderedJson> sections;
    if (!cast.empty()) {
        OrderedJson entries = OrderedJson::array();
        for (auto const& entry : cast)
            entries.push_back({ { "role", role_of(entry.character) }, { "names", entry.names } });
        sections.push_back({ { "heading", "Cast" }, { "entries", std::move(entries) } });
    }
    // Departments of equal rank, which includes those not in the list, are sorted by name.
    std::stable_sort(departments.begin(), departments.end(), [](Department const& a, Department const& b) {
        auto ra = department_rank(a.name), rb = department_rank(b.name);
        return ra != rb ? ra < rb : text::name_less(a.name, b.name);
    });
    for (auto const& department : departments) {
        OrderedJson entries = OrderedJson::array();
        for (auto const& [role, names] : department.roles)
            entries.push_back({ { "role", role }, { "names", names } });
        sections.push_back({ { "heading", department.name }, { "entries", std::move(entries) } });
    }
    return sections;
}

// Existing sections stay as they are, and new ones go behind them. Headings are compared exactly,
// so an existing "cast" does not keep "Cast" from being added. If nothing is new, the production
// is returned as it was, without its members being reordered.
OrderedJson add_drafted_credits(OrderedJson const& production, std::vector<std::string> const& speaking_names, script::IdMaker& ids)
{
    OrderedJson const& present = list_of(production, "credits");
    std::vector<std::string> headings;
    for (auto const& section : present)
        if (section.is_object())
            headings.emplace_back(field_text(section, "heading"));
    OrderedJson sections = present;
    bool added = false;
    for (auto& section : draft_credits(production, speaking_names)) {
        std::string heading = section["heading"].get<std::string>();
        if (std::find(headings.begin(), headings.end(), heading) != headings.end())
            continue;
        // The id is made only after the heading check, so a skipped section uses none up.
        OrderedJson record { { "id", ids.make("cs") } };
        record["heading"] = std::move(section["heading"]);
        record["entries"] = std::move(section["entries"]);
        sections.push_back(std::move(record));
        added = true;
    }
    if (!added)
        return production;
    OrderedJson out = production;
    out["credits"] = std::move(sections);
    production::order_members(out);
    return out;
}

std::string credits_text(OrderedJson const& sections)
{
    std::string out;
    bool first = true;
    // The conditional yields a temporary, which lives until the loop ends, so references to its
    // sections stay valid inside.
    for (auto const& section : sections.is_array() ? sections : OrderedJson::array()) {
        if (!section.is_object())
            continue;
        if (!first)
            out += "\n\n\n";
        first = false;
        out += text::to_upper(field_text(section, "heading")) + "\n";
        for (auto const& entry : list_of(section, "entries")) {
            if (!entry.is_object())
                continue;
            std::string names = joined(names_of(entry), ", ");
            std::string_view role = field_text(entry, "role");
            // Each entry starts with a line break and the heading has already ended its own line,
            // so a blank line follows the heading. A tab parts the role from the names; an entry
            // without a role has no tab.
            out += "\n" + (role.empty() ? names : std::string(role) + "\t" + names);
        }
    }
    return out;
}

// Draws the title, then each section's heading and entries from top to bottom. layout.page() and
// layout.y() are asked for again at each drawing, because layout.need may have gone on to another
// page.
Bytes credits_pdf(OrderedJson const& sections, std::string_view project_title, Environment& environment, pdf::Compression compression)
{
    std::string const title = text::trim(project_title).empty() ? std::string("Untitled") : text::trim(project_title);
    pdf::Document document;
    document.set_info(pdf::program_document_info(title + " credits"));
    pdf::ReportStyle style;
    style.top = 60;
    pdf::ReportLayout layout(document, style);
    pdf::TextStyle const title_style { .font = pdf::StandardFont::HelveticaBold, .size = 18, .colour = style.text };
    pdf::TextStyle const heading_style { .font = pdf::StandardFont::HelveticaBold, .size = 10, .colour = style.secondary };
    pdf::TextStyle const role_style { .font = pdf::StandardFont::Helvetica, .size = 10, .colour = style.secondary };
    pdf::TextStyle const name_style { .font = pdf::StandardFont::HelveticaBold, .size = 10, .colour = style.text };
    auto centred = [&](std::string_view text, pdf::TextStyle const& with) {
        // The text is cleaned before it is measured, so the width belongs to what is drawn. Text
        // 100 wide starts at 306 - 50 = 256.
        std::string clean = pdf::clean_text(with.font, text);
        layout.page().draw_text(clean, { middle - pdf::text_width(with.font, with.size, clean) / 2, layout.y() }, with);
    };
    double const page_room = style.page.height - style.top - style.margin;

    centred(title, title_style);
    layout.move_down(40);
    for (auto const& section : sections.is_array() ? sections : OrderedJson::array()) {
        if (!section.is_object())
            continue;
        // Asks for room beyond the heading itself: its 22 and the 18 of a one-name entry make 40,
        // so the two fit together.
        layout.need(50);
        centred(text::to_upper(field_text(section, "heading")), heading_style);
        layout.move_down(22);
        for (auto const& entry : list_of(section, "entries")) {
            if (!entry.is_object())
                continue;
            auto names = names_of(entry);
            std::string_view role = field_text(entry, "role");
            std::size_t const lines = std::max<std::size_t>(1, names.size());
            // Three names need 3 * 14 + 4 = 46, which equals the steps taken below: two of 14
            // between the names and 18 after the last. The two must change together.
            double const height = name_gap * static_cast<double>(lines) + 4;
            // An entry taller than a page is not kept together: it goes on, a name a line, on the next.
            if (height <= page_room)
                layout.need(height);
            else
                layout.need(name_gap);
            // The role ends 12 to the left of the middle: if it is 50 wide, it runs from 244 to
            // 294, and the names start at 318.
            if (!role.empty()) {
                std::string clean = pdf::clean_text(role_style.font, role);
                layout.page().draw_text(clean,
                    { middle - 12 - pdf::text_width(role_style.font, role_style.size, clean), layout.y() }, role_style);
            }
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (i) {
                    layout.move_down(name_gap);
                    layout.need(0);
                }
                if (role.empty())
                    centred(names[i], name_style);
                else
                    layout.page().draw_text(names[i], { middle + 12, layout.y() }, name_style);
            }
            layout.move_down(name_gap + 4);
        }
        layout.move_down(24);
    }
    return document.to_bytes(environment, compression);
}

}

namespace quillane::post {

// Lists each name once, at the place where it first speaks. Omitted scenes are passed over, so a
// character who speaks only in those is left out. Names are compared exactly, case included.
std::vector<std::string> speaking_in_order(production::SceneList const& scenes)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (auto const& scene : scenes) {
        if (scene.omitted)
            continue;
        for (auto const& name : scene.speaking)
            if (seen.insert(name).second)
                names.push_back(name);
    }
    return names;
}

}
