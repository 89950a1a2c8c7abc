/*
 * Writes rows as CSV and puts an apostrophe before cells that a spreadsheet could take for a
 * formula. The guard chooses whether such cells are also quoted every time or only when their
 * content needs it.
 */
#include <quillane/text/csv.h>

namespace quillane::text {

namespace {

bool starts_like_formula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool needs_quotes(std::string_view text)
{
    return text.find_first_of("\",\n\r") != std::string_view::npos;
}

// Quotes in the text are doubled, but the prefix is copied as it is and must not hold any.
std::string quoted(std::string_view prefix, std::string_view text)
{
    std::string out = "\"";
    out += prefix;
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}

std::string csv_cell(std::string_view text, FormulaGuard guard)
{
    bool formula = starts_like_formula(text);
    if (guard == FormulaGuard::InsideQuotes) {
        // "=1+1" becomes "'=1+1" with the double quotes included; the other guard writes '=1+1
        // bare.
        if (formula)
            return quoted("'", text);
        return needs_quotes(text) ? quoted("", text) : std::string(text);
    }
    std::string guarded = formula ? "'" + std::string(text) : std::string(text);
    return needs_quotes(guarded) ? quoted("", guarded) : guarded;
}

std::string csv_text(std::span<CsvRow const> rows, FormulaGuard guard)
{
    std::string out;
    for (CsvRow const& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i)
                out += ',';
            out += csv_cell(row[i], guard);
        }
        // The last row gets a line end too.
        out += "\r\n";
    }
    return out;
}

}
