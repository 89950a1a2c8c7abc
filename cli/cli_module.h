#pragma once

namespace quillane::cli {

/// A function of one of the cli's modules: the parts that need large libraries (poppler and
/// Tesseract to read a PDF, libcurl to ask a web service), kept in libraries of their own and loaded
/// when a command first needs one, so that every other command starts without loading them. When
/// the module can't be loaded, says so on stderr and gives null.
void* module_symbol(char const* module, char const* symbol);

}
