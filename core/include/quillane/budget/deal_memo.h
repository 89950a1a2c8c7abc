#pragma once

#include <quillane/environment.h>
#include <quillane/pdf/document.h>
#include <quillane/production/production.h>

#include <string>
#include <string_view>
#include <vector>

// The deal memo: one person's terms and the shoot dates they are free for, with lines to sign.
namespace quillane::budget {

/// The memo as PDF bytes: US Letter, Helvetica, rows continuing on a second page when they reach the
/// signatures. Amounts in `currency` ("$" only for USD). `deal` may be null (no pay agreed yet).
Bytes deal_memo_pdf(production::OrderedJson const& contact, production::OrderedJson const* deal, std::string_view project_title,
    std::vector<std::string> const& shoot_dates, std::string_view currency, Environment&,
    pdf::Compression = pdf::Compression::Flate);

/// "{title} - Deal memo - {person}.pdf", the person being the name, else the character, else the role.
std::string deal_memo_file_name(production::OrderedJson const& contact, std::string_view project_title);

}
