#include <quillane/script/format_switch.h>
#include <quillane/script/messages.h>
#include <quillane/script/script_format.h>

#include <memory>

namespace quillane::script {

DocumentOutcome set_format(DocumentPtr const& document, FormatId format)
{
    if (document->format == format)
        return { document, {} };
    bool const av_before = script_format(document->format).kind == FormatKind::Av;
    bool const av_after = script_format(format).kind == FormatKind::Av;
    // The two columns of a commercial have no screenplay or manuscript page to fall into, and back.
    if (av_before != av_after)
        return { document, messages::format_of_other_kind };
    auto changed = std::make_shared<Document>(*document);
    changed->format = format;
    return { changed, {} };
}

}
