/*
 * Lets tests check a finished PDF with command-line tools: the bytes go to a temporary file, qpdf
 * checks it, pdftotext reads it, and each command's output and status come back through one
 * helper.
 */
#pragma once

#include <quillane/environment.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace quillane::testing {

struct CommandResult {
    // The wait status from pclose, not a bare exit code; 0 is success, and -1 remains when the
    // pipe can't be opened.
    int status = -1;
    std::string output;
};

inline CommandResult run_command(std::string const& command)
{
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    result.status = pclose(pipe);
    return result;
}

inline bool have_pdf_tools()
{
    return run_command("command -v qpdf && command -v pdftotext").status == 0;
}

/// The text poppler finds in the PDF (in reading order), after qpdf has checked its structure.
inline std::string checked_pdf_text(Bytes const& bytes, std::string const& name)
{
    auto const path = std::filesystem::temp_directory_path() / ("quillane-" + name + "-" + std::to_string(::getpid()) + ".pdf");
    // The unnamed stream closes at the end of this statement, so the file is complete before qpdf
    // opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
    auto check = run_command("qpdf --check '" + path.string() + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    auto text = run_command("pdftotext '" + path.string() + "' -");
    std::filesystem::remove(path);
    return text.output;
}

}
