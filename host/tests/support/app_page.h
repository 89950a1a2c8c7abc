#pragma once

// Driving the interface's project in the real window, as a writer would, and reading what it stored.
#include "host_window.h"

#include "crypto.h"

#include <string>

namespace quillane::host::testing {

// Waits in the page until the project's title shows `title`; answers what it shows.
inline std::string wait_for_title(HostWindow& window, std::string const& title)
{
    Json shown = window.run(R"JS(
        const want = )JS" + Json(title).dump() + R"JS(;
        const text = () => document.querySelector('[data-testid=project-title]')?.value ?? null;
        for (let i = 0; i < 300 && text() !== want; ++i) await new Promise((resolve) => setTimeout(resolve, 50));
        return text();
    )JS");
    return shown.is_string() ? shown.get<std::string>() : "";
}

// Types a title in the title page dialog as a writer would, one input event.
inline void type_title(HostWindow& window, std::string const& title)
{
    window.run(R"JS(
        const input = document.querySelector('[data-testid=project-title]');
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, )JS"
        + Json(title).dump() + R"JS();
        input.dispatchEvent(new Event('input', { bubbles: true }));
        return null;
    )JS");
}

inline std::string stored(HostWindow& window, std::string const& key)
{
    Json value = window.run("return localStorage.getItem(" + Json(key).dump() + ");");
    return value.is_string() ? value.get<std::string>() : "";
}

/// The text of a "qlx1:" local entry, opened with the file key as the host holds it; empty when it isn't one.
inline std::string open_entry(std::string const& key_base64, std::string const& value)
{
    if (value.rfind("qlx1:", 0) != 0)
        return {};
    auto key = base64_decode(key_base64);
    auto sealed = base64_decode(value.substr(5));
    if (!key || !sealed)
        return {};
    return gcm_open(*key, *sealed).value_or("");
}

}
