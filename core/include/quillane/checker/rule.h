#pragma once

#include <quillane/checker/issue.h>
#include <quillane/layout/pagination.h>
#include <quillane/script/document.h>
#include <quillane/script/ids.h>
#include <quillane/script/script_format.h>

#include <functional>
#include <memory>
#include <string_view>

namespace quillane::checker {

/// The format kind a rule runs for; `All` runs for every kind.
enum class AppliesTo {
    All,
    Screen,
    Prose,
    Av,
};

/// "all", "screen", "prose" or "av".
std::string_view applies_to_text(AppliesTo);

/// Gives the document's pagination; called at most once per check.
using PaginationSource = std::function<std::shared_ptr<layout::Pagination const>()>;

/// What a rule reads: the document, its format, and its pagination, made only when a rule asks.
/// New blocks in fixes take their ids from `ids`.
class CheckContext {
public:
    CheckContext(script::DocumentPtr document, script::IdMaker& ids, PaginationSource pagination);

    script::Document const& document() const { return *m_document; }
    script::Blocks const& blocks() const { return m_document->blocks; }
    script::ScriptFormat const& format() const { return *m_format; }
    script::IdMaker& ids() { return m_ids; }
    layout::Pagination const& pagination();

private:
    script::DocumentPtr m_document;
    script::ScriptFormat const* m_format;
    script::IdMaker& m_ids;
    PaginationSource m_source;
    std::shared_ptr<layout::Pagination const> m_pagination;
};

/// One convention the checker tests, with its default severity and one sentence on what it checks.
struct Rule {
    std::string_view id;
    AppliesTo applies_to = AppliesTo::All;
    Severity severity = Severity::Warning;
    std::string_view description;
    /// Appends the rule's issues, in document order.
    std::function<void(CheckContext&, Issues&)> check;
};

using Rules = std::vector<Rule>;

}
