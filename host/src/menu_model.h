#pragma once

#include "answer.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillane::host {

/// The items of the native menu bar as the interface describes them, checked before anything is built.
///
/// In JSON, for TypeScript:
///
///     type MenuItem =
///       | { type: "submenu"; text: string; enabled?: boolean; items: MenuItem[] }
///       | { type: "command"; text: string; enabled?: boolean; accelerator?: string; checked?: boolean }
///       | { type: "separator" }
///       | { type: "predefined"; item: "cut" | "copy" | "paste" | "selectAll" | "minimize"
///           | "fullscreen" | "closeWindow" | "quit"; text?: string };
///
/// Choosing a command answers its path: the texts from the top menu down, joined by "/", e.g.
/// "Edit/Find/Find Next".
struct MenuItem {
    enum class Type { Submenu, Command, Separator, Predefined };
    Type type = Type::Command;
    std::string text;
    bool enabled = true;
    std::optional<std::string> accelerator;
    std::optional<bool> checked;
    std::string predefined;
    std::vector<MenuItem> items;
};

/// The model, or the sentence that refuses it.
std::variant<std::vector<MenuItem>, std::string> read_menu_model(Json const& items);

/// "CmdOrCtrl+Shift+N" as GTK writes accelerators ("<Primary><Shift>n"); nothing when the text
/// names no key GTK knows.
std::optional<std::string> gtk_accelerator(std::string const& accelerator);

}
