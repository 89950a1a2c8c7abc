#include <quillane/budget/deal_memo.h>
#include <quillane/budget/money.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/pdf/text_encoding.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <set>

namespace quillane::budget {

namespace {

using production::OrderedJson;

constexpr double left = 56;
constexpr double value_x = 200;
constexpr double value_width = 360;
constexpr double line_gap = 15;
constexpr double row_gap = 24;
constexpr double signatures_top = 230;
constexpr double signature_gap = 70;
constexpr double signature_label_drop = 14;
// The signature blocks reach this far below their first line, their labels included.
constexpr double signatures_height = signature_gap + signature_label_drop + 4;

pdf::Colour const text_grey = pdf::Colour::grey(0.12);
pdf::Colour const label_grey = pdf::Colour::grey(0.42);

std::string text_of(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? text::trim(found->get<std::string>()) : std::string();
}

struct Row {
    std::string label;
    std::string value;
};

std::vector<Row> rows_of(OrderedJson const& contact, OrderedJson const* deal, std::vector<std::string> const& shoot_dates,
    std::string_view currency)
{
    std::vector<Row> rows;
    auto add = [&rows](std::string label, std::string value) {
        if (!value.empty())
            rows.push_back({ std::move(label), std::move(value) });
    };
    add("Name", text_of(contact, "name"));
    std::string const character = text_of(contact, "character");
    if (!character.empty())
        add("Role", character + " (cast)");
    else
        add("Position", text_of(contact, "role"));
    add("Department", text_of(contact, "department"));
    std::string reach = text_of(contact, "email");
    if (std::string phone = text_of(contact, "phone"); !phone.empty())
        reach += (reach.empty() ? "" : " \xC2\xB7 ") + phone;
    add("Contact", reach);
    if (deal && deal->contains("rate")) {
        std::string const unit = text_of(*deal, "unit");
        std::string rate = currency_amount(money_of((*deal)["rate"]).value_or(Money {}), currency) + " "
            + (unit == "week" ? "a week" : unit == "flat" ? "flat" : "a day");
        if (deal->contains("kitFee"))
            rate += ", plus " + currency_amount(money_of((*deal)["kitFee"]).value_or(Money {}), currency) + " kit/box rental a day";
        add("Rate", rate);
    }
    std::set<std::string> unavailable;
    if (auto dates = contact.find("unavailable"); dates != contact.end() && dates->is_array())
        for (auto const& date : *dates)
            if (date.is_string())
                unavailable.insert(date.get<std::string>());
    std::string free_dates;
    std::size_t count = 0;
    for (auto const& date : shoot_dates)
        if (!unavailable.contains(date)) {
            free_dates += (count++ ? ", " : "") + date;
        }
    if (count)
        add("Shoot dates", std::to_string(count) + (count == 1 ? " day: " : " days: ") + free_dates);
    if (deal)
        add("Terms", text_of(*deal, "notes"));
    if (contact.value("minor", false) == true)
        add("Minor", "Works under the hours and rest rules for minors, with a parent or guardian on set.");
    return rows;
}

}

Bytes deal_memo_pdf(OrderedJson const& contact, OrderedJson const* deal, std::string_view project_title,
    std::vector<std::string> const& shoot_dates, std::string_view currency, Environment& environment, pdf::Compression compression)
{
    // Characters Helvetica can't draw become blanks; the rest, accents included, stay as written.
    auto clean = [](pdf::StandardFont font, std::string_view text) { return pdf::clean_text(font, text, U' '); };
    std::string const name = text_of(contact, "name");
    std::string const title = text::trim(project_title);

    pdf::Document document;
    // Of the document information only the title is set.
    pdf::DocumentInfo info;
    info.title = clean(pdf::StandardFont::Helvetica, title + " - Deal memo - " + name);
    document.set_info(std::move(info));
    pdf::ReportLayout layout(document, { .page = pdf::us_letter, .margin = left });
    pdf::TextStyle const heading { pdf::StandardFont::HelveticaBold, 20, text_grey };
    pdf::TextStyle const subtitle { pdf::StandardFont::Helvetica, 11, label_grey };
    pdf::TextStyle const label { pdf::StandardFont::HelveticaBold, 10, label_grey };
    pdf::TextStyle const value { pdf::StandardFont::Helvetica, 11, text_grey };

    layout.move_down(layout.y() - 740);
    layout.text("DEAL MEMO", 0, heading);
    layout.move_down(22);
    layout.text(clean(subtitle.font, title), 0, subtitle);
    layout.move_down(40);

    for (auto const& row : rows_of(contact, deal, shoot_dates, currency)) {
        auto lines = pdf::wrap_text(clean(value.font, row.value), value.font, value.size, value_width);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i)
                layout.move_down(line_gap);
            // A row that would reach the signatures goes on below them, on the next page.
            layout.need(0);
            if (i == 0 || layout.y() == layout.style().page.height - left)
                layout.text(row.label, 0, label);
            layout.text(lines[i], value_x - left, value);
        }
        layout.move_down(row_gap);
    }

    layout.need(layout.y() - std::min(signatures_top, layout.y()) + signatures_height);
    double top = std::min(signatures_top, layout.y());
    pdf::LineStyle rule;
    rule.width = 0.6;
    rule.colour = label_grey;
    pdf::TextStyle const caption { pdf::StandardFont::Helvetica, 9, label_grey };
    for (std::string_view who : { "Agreed", "For the production" }) {
        layout.page().draw_line({ left, top }, { 300, top }, rule);
        layout.page().draw_text(who, { left, top - signature_label_drop }, caption);
        layout.page().draw_line({ 340, top }, { 540, top }, rule);
        layout.page().draw_text("Date", { 340, top - signature_label_drop }, caption);
        top -= signature_gap;
    }
    return document.to_bytes(environment, compression);
}

std::string deal_memo_file_name(OrderedJson const& contact, std::string_view project_title)
{
    std::string person = text_of(contact, "name");
    if (person.empty())
        person = text_of(contact, "character");
    if (person.empty())
        person = text_of(contact, "role");
    return pdf::report_file_name(std::string(project_title) + " - Deal memo - " + person);
}

}
