#pragma once

#include <quillane/script/document.h>

#include <optional>
#include <string>

namespace quillane::script {

/// The fields of the title page dialog as typed; a field left out keeps what the page holds.
struct TitlePageFields {
    std::optional<std::string> title;
    std::optional<std::string> credit;
    /// "Writers, one per line": one author per line, an empty text for no authors.
    std::optional<std::string> writers;
    std::optional<std::string> source;
    std::optional<std::string> draft_date;
    std::optional<std::string> contact;
    /// Kept under `extra["Copyright"]`; an empty notice removes that key only.
    std::optional<std::string> notice;
};

/// The document with its title page replaced from the dialog's fields; other extras and unknown keys
/// stay. Texts are cut to the title page's limits. The input itself when nothing differs.
DocumentPtr set_title_page(DocumentPtr const&, TitlePageFields const&);

}
