#pragma once

#include <quillane/script/document.h>
#include <quillane/script/ids.h>

#include <span>
#include <string_view>

namespace quillane::script {

/// A starting point of File > New from Template; `build` makes a fresh document with new ids.
struct ScriptTemplate {
    std::string_view id;
    std::string_view name;
    std::string_view hint;
    FormatId format;
    DocumentPtr (*build)(IdMaker&);
};

/// The nine templates, in menu order.
std::span<ScriptTemplate const> script_templates();

/// The template with that id, or null.
ScriptTemplate const* find_script_template(std::string_view id);

}
