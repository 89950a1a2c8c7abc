/*
 * Records sign-offs and tells whether the signed content has changed since. The content functions
 * reduce a schedule, budget or script to one text, fingerprint hashes it, and sign_off stores the
 * hash in the approval. latest_approval later compares that hash with a current one, so both must
 * come from the same content function. Changing how any of these texts is built makes existing
 * approvals read as changed.
 */
#include <quillane/production/schedule.h>
#include <quillane/script/block_type.h>
#include <quillane/script/ids.h>
#include <quillane/text/iso_time.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <cmath>

namespace quillane::production {

namespace {

// Writes JSON without spaces and with one form for each number. Object members keep the order the
// value holds them in, so the same members in another order give another text.
void write_canonical(OrderedJson const& value, std::string& out)
{
    switch (value.type()) {
    case OrderedJson::value_t::object: {
        out += '{';
        bool first = true;
        for (auto const& [key, member] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            // Dumped as a JSON string so that quotes and backslashes in a key are escaped.
            out += OrderedJson(key).dump();
            out += ':';
            write_canonical(member, out);
        }
        out += '}';
        return;
    }
    case OrderedJson::value_t::array: {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i)
                out += ',';
            write_canonical(value[i], out);
        }
        out += ']';
        return;
    }
    case OrderedJson::value_t::number_float: {
        double number = value.get<double>();
        // JSON has no form for NaN or infinity.
        if (!std::isfinite(number)) {
            out += "null";
            return;
        }
        // 10 and 10.0 are one number: a value read back from a file must hash as it did before.
        if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0) {
            // Below 2^53 the cast to an integer is exact. 10.0 is written as 10, just as the
            // integer is, and -0.0 as 0.
            out += std::to_string(static_cast<std::int64_t>(number));
            return;
        }
        // The JSON writer's own form is the shortest that reads back as the same number.
        out += value.dump();
        return;
    }
    default:
        // Invalid UTF-8 is replaced rather than allowed to throw, so damaged text still gets a
        // fingerprint.
        out += value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }
}

}

// 64-bit FNV-1a taken over UTF-16 units instead of bytes. The product wraps at 64 bits by design.
// Stored approvals hold these values, so the constants and the unit must stay as they are.
std::string fingerprint(std::string_view content)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char16_t unit : text::to_utf16(content)) {
        hash ^= static_cast<std::uint64_t>(unit);
        hash *= 0x100000001b3ull;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards, lowest four bits first, which keeps leading zeros and a
    // fixed length of 16.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        out[static_cast<std::size_t>(i)] = hex[hash & 0xF];
    return out;
}

std::string canonical_json(OrderedJson const& value)
{
    std::string out;
    write_canonical(value, out);
    return out;
}

// Only strips and days count, so other edits to a schedule leave an approval valid. A missing list
// reads the same as an empty one.
std::string schedule_content(OrderedJson const& schedule)
{
    return canonical_json(OrderedJson::array({ schedule.value("strips", OrderedJson::array()), schedule.value("days", OrderedJson::array()) }));
}

std::string budget_content(OrderedJson const& budget)
{
    // A missing contingency counts as 10, so writing that default out does not change the
    // fingerprint.
    return canonical_json(OrderedJson::array({ budget.value("lines", OrderedJson::array()), budget.value("contingencyPct", OrderedJson(10)) }));
}

std::string script_content(script::Document const& document)
{
    std::string out;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        if (i)
            out += '\n';
        // The zero character parts type from text and the newline parts blocks. Block ids are left
        // out, so only types, texts and their order count.
        out += script::block_type_id(document.blocks[i]->type);
        out += '\0';
        out += document.blocks[i]->text;
    }
    return out;
}

LatestApproval latest_approval(OrderedJson const& approvals, std::string_view subject, std::string_view ref_id,
    std::string_view current_fingerprint)
{
    LatestApproval out;
    if (!approvals.is_array())
        return out;
    OrderedJson const* latest = nullptr;
    for (auto const& approval : approvals) {
        // An approval without "refId" matches an empty ref_id, which fits sign_off leaving the key
        // out in that case.
        if (approval.value("subject", "") != subject || approval.value("refId", "") != ref_id)
            continue;
        // Instants written as the web writes them ("…T…Z") sort as text in time order.
        if (!latest || approval.value("at", "") >= latest->value("at", ""))
            latest = &approval;
    }
    if (latest) {
        out.approval = *latest;
        // An approval without a fingerprint reads as empty text and so counts as changed against
        // any real hash.
        out.changed = latest->value("fingerprint", "") != current_fingerprint;
    }
    return out;
}

// Only builds the approval; adding it to the list is left to the caller.
OrderedJson sign_off(std::string_view subject, std::string_view ref_id, std::string_view label, std::string_view content,
    std::string_view user, Environment& environment)
{
    script::IdMaker ids(environment);
    // A name of nothing but whitespace is empty after trimming and is signed as "Producer".
    std::string by = text::trim(user);
    OrderedJson approval = { { "id", ids.make("ap") }, { "subject", subject },
        { "label", std::string(text::cut_utf16(label, 200)) }, { "by", by.empty() ? "Producer" : std::string(text::cut_utf16(by, 200)) },
        { "at", text::iso_time(environment.now_milliseconds()) }, { "decision", "approved" }, { "fingerprint", fingerprint(content) } };
    if (!ref_id.empty())
        approval["refId"] = ref_id;
    return approval;
}

}
