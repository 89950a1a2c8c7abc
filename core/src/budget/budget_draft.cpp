/*
 * Drafts budget lines from the script's scenes, the shooting board and the production's tags. Cast
 * lines come first, then locations and day packages when there is a board, then tagged items. They
 * all take their ids from one `DraftIds` and start at rate 0, and the array is only returned, not
 * stored.
 */
#include <quillane/budget/budget.h>
#include <quillane/production/schedule.h>
#include <quillane/text/collation.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace quillane::budget {

namespace {

// Drafted lines share one time and count up, so a draft's ids are unique among themselves.
class DraftIds {
public:
    // A time before the epoch is held at 0, since the cast to unsigned would turn a negative one
    // into a huge number.
    explicit DraftIds(Environment& environment)
        : m_time(script::base36(static_cast<std::uint64_t>(std::max<std::int64_t>(0, environment.now_milliseconds()))))
    {
    }

    std::string next() { return "bl_" + m_time + script::base36(++m_counter); }

private:
    std::string m_time;
    std::uint64_t m_counter = 0;
};

// No multiplier or fringe is written, so `line_amounts` counts them as 1 and 0.
OrderedJson line(std::string id, std::string_view account, std::string_view description, std::int64_t quantity,
    std::string_view units)
{
    OrderedJson out = OrderedJson::object();
    out["id"] = std::move(id);
    out["account"] = account;
    out["description"] = text::cut_utf16(description, 200);
    out["quantity"] = quantity;
    out["units"] = units;
    out["rate"] = 0;
    return out;
}

// An unlisted category gives an empty view, which `draft_lines` takes as the sign to skip the tag.
std::string_view account_for_category(std::string_view category)
{
    static std::unordered_map<std::string_view, std::string_view> const accounts {
        { "props", "2600" }, { "set_dressing", "2500" }, { "wardrobe", "2700" }, { "makeup_hair", "2800" },
        { "vehicles", "3500" }, { "animals", "3500" }, { "sfx", "3600" }, { "stunts", "3600" }, { "vfx", "4300" },
        { "music", "4100" }, { "background", "2100" },
    };
    auto found = accounts.find(category);
    return found == accounts.end() ? std::string_view {} : found->second;
}

// UTF-8 bytes and UTF-16 units order differently past U+FFFF: U+10000 starts with a surrogate, so
// it sorts before U+FFFD here, though its bytes sort after.
bool utf16_less(std::string const& a, std::string const& b)
{
    return text::to_utf16(a) < text::to_utf16(b);
}

}

OrderedJson draft_lines(production::SceneList const& scenes, OrderedJson const& production,
    std::optional<OrderedJson> const& board, Environment& environment)
{
    DraftIds ids(environment);
    OrderedJson out = OrderedJson::array();

    if (board) {
        // Who speaks decides the working days here; cast tags and drop rules are the schedule's business.
        auto chart = production::day_out_of_days(*board, scenes, production::empty_production());
        for (auto const& row : chart.rows) {
            // Blank codes and "H" aren't worked days: five codes with one blank and one "H" give
            // 3.
            auto worked = std::count_if(row.codes.begin(), row.codes.end(), [](auto const& code) { return !code.empty() && code != "H"; });
            out.push_back(line(ids.next(), "1500", row.name, worked, "days"));
        }
    } else {
        // Without a board there are no days to count, so each distinct speaking name gets a single
        // day. Names are matched exactly, case included.
        std::vector<std::string> names;
        std::unordered_set<std::string> seen;
        for (auto const& scene : scenes)
            for (auto const& name : scene.speaking)
                if (seen.insert(name).second)
                    names.push_back(name);
        std::sort(names.begin(), names.end(), [](auto const& a, auto const& b) { return text::name_less(a, b); });
        for (auto const& name : names)
            out.push_back(line(ids.next(), "1500", name, 1, "days"));
    }

    if (board) {
        auto scheduled = production::scheduled_days(*board, scenes);
        // `emplace` keeps the first scene when two share an id. The pointers hold because `scenes`
        // isn't changed here.
        std::unordered_map<std::string, production::SceneEntry const*> by_id;
        for (auto const& scene : scenes)
            by_id.emplace(scene.id, &scene);
        // Day indexes go in a set, so several scenes at one place on one day count once: days 0, 0
        // and 3 make 2.
        std::map<std::string, std::set<std::size_t>> days_at;
        for (std::size_t day = 0; day < scheduled.days.size(); ++day)
            for (auto const& id : scheduled.days[day].scene_ids) {
                auto found = by_id.find(id);
                if (found != by_id.end() && found->second->location && !found->second->location->empty())
                    days_at[*found->second->location].insert(day);
            }
        std::vector<std::pair<std::string, std::size_t>> places;
        for (auto const& [name, days] : days_at)
            places.emplace_back(name, days.size());
        std::sort(places.begin(), places.end(), [](auto const& a, auto const& b) { return utf16_less(a.first, b.first); });
        for (auto const& [name, days] : places)
            out.push_back(line(ids.next(), "3400", "Location: " + name, static_cast<std::int64_t>(days), "days"));

        auto days = static_cast<std::int64_t>(scheduled.days.size());
        // An empty schedule would give packages of zero days, so none are drafted.
        if (days > 0) {
            static constexpr std::pair<std::string_view, std::string_view> packages[] {
                { "2000", "Production staff" },
                { "3000", "Camera package" },
                { "2900", "Grip & electric package" },
                { "3200", "Sound package" },
                { "3700", "Catering" },
            };
            for (auto const& [account, description] : packages)
                out.push_back(line(ids.next(), account, description, days, "days"));
        }
    }

    auto tags = production.find("tags");
    if (tags != production.end() && tags->is_array()) {
        std::unordered_set<std::string> seen;
        for (auto const& tag : *tags) {
            // The view points into the static table's literals, not into the temporary category
            // string, so it stays good after this statement.
            std::string_view account = account_for_category(tag.value("category", ""));
            if (account.empty())
                continue;
            std::string const name = tag.value("name", "");
            // "Sword" and "sword" under one account make one line, spelled as the first.
            // Categories that share an account share this check too.
            if (seen.insert(std::string(account) + '\n' + text::to_lower(name)).second)
                out.push_back(line(ids.next(), account, name, 1, "allow"));
        }
    }
    return out;
}

}
