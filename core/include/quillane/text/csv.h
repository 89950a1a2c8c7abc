#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// CSV text as spreadsheets read it: rows end with a carriage return and line feed (the last one too),
// and a cell that starts like a formula ("=", "+", "-", "@", a tab or a carriage return) gets an
// apostrophe so that it stays text. The exports differ only in where that apostrophe goes.
namespace quillane::text {

enum class FormulaGuard {
    /// The cell is quoted and the apostrophe sits right after the opening quote: "'=SUM(A1)"
    /// (characters, locations and the breakdown).
    InsideQuotes,
    /// The apostrophe goes before the text, which is then quoted only when it must be: '-3.00
    /// (the budget and the cost report).
    BeforeText,
};

using CsvRow = std::vector<std::string>;

/// One cell as it is written: quoted when it holds a double quote, a comma, a line feed or a
/// carriage return (a bare one splits the row in common readers), inner quotes doubled.
std::string csv_cell(std::string_view text, FormulaGuard);

/// Every row's cells joined by commas, each row ended by CR LF.
///
/// **Example**
///     csv_text({{"Name", "Qty"}, {"Smith, John", "-3"}}, FormulaGuard::InsideQuotes);
///     // Name,Qty\r\n"Smith, John","'-3"\r\n
std::string csv_text(std::span<CsvRow const> rows, FormulaGuard);

}
