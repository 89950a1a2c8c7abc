/*
 * Reads a PDF by forking a child that parses it and streams its pages back through a pipe. The
 * parent collects the bytes up to a cap, waits for the child and lets the exit code decide: the
 * stream is decoded only after exit_read, and NeedsOcr is reported only after exit_needs_ocr. A
 * missing module, a failed pipe or fork, a death by signal, too many bytes or a malformed stream
 * end in the default Failed outcome.
 */
#include "pdf_pages.h"
#include "cli_module.h"
#include "pdf_pages_child.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillane::cli {

namespace {

using namespace pdf_child;
namespace limits = formats::positioned_limits;

// Items are written as five numbers and their text; this covers the character limit with room.
constexpr std::size_t max_wire_bytes = limits::characters * 4 + limits::items * 48;

// Decodes the child's stream, or gives nothing when it breaks off inside a record, holds an
// unknown kind or has an item before its page. `at` never passes the end, so wire.size() - at
// can't wrap. An item with the text "abc" takes 1 + 32 + 4 + 3 = 40 bytes; an empty stream gives
// no pages and is no error.
std::optional<formats::PositionedPages> parse_wire(std::string_view wire)
{
    formats::PositionedPages pages;
    std::size_t at = 0;
    auto number = [&](double& value) {
        if (wire.size() - at < sizeof value)
            return false;
        // Copied bytewise, since a number can start at an address not aligned for a double.
        std::memcpy(&value, wire.data() + at, sizeof value);
        at += sizeof value;
        return true;
    };
    while (at < wire.size()) {
        char kind = wire[at++];
        if (kind == 'P') {
            formats::PositionedPage page;
            if (!number(page.width) || !number(page.height))
                return std::nullopt;
            pages.push_back(std::move(page));
        } else if (kind == 'I' && !pages.empty()) {
            formats::PositionedItem item;
            std::uint32_t length = 0;
            if (!number(item.x) || !number(item.y) || !number(item.width) || !number(item.height)
                || wire.size() - at < sizeof length)
                return std::nullopt;
            std::memcpy(&length, wire.data() + at, sizeof length);
            at += sizeof length;
            if (wire.size() - at < length)
                return std::nullopt;
            item.str.assign(wire.data() + at, length);
            at += length;
            pages.back().items.push_back(std::move(item));
        } else {
            return std::nullopt;
        }
    }
    return pages;
}

}

PdfPagesRead read_pdf_pages(std::string_view bytes, OcrProgress const* ocr)
{
    PdfPagesRead failed;
    // Tesseract's OpenMP threads spin while they wait: on a busy machine a page took five times the
    // processor time. The runtime reads this once, when the module brings it in.
    ::setenv("OMP_THREAD_LIMIT", "1", 0);
    auto read_in_child = reinterpret_cast<ReadPages>(module_symbol(module_name, read_pages_symbol));
    if (!read_in_child)
        return failed;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return failed;
    // Output still in stdio's buffers would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return failed;
    }
    if (child == 0) {
        ::close(pipe_fds[0]);
        read_in_child(bytes, ocr, pipe_fds[1]);
        // Reached only if the call returns; _exit skips the exit handlers and stdio flushes
        // inherited from the parent.
        _exit(exit_failed);
    }
    ::close(pipe_fds[1]);

    std::string wire;
    bool too_much = false;
    char buffer[1 << 16];
    // The stream ends only once no process holds the pipe's write end; without the parent's close
    // above, read would wait forever.
    while (true) {
        ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (wire.size() + static_cast<std::size_t>(n) > max_wire_bytes) {
            too_much = true;
            ::kill(child, SIGKILL);
            break;
        }
        wire.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    // Each path after the fork comes through here, the killed child's too, so no zombie is left.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (too_much || !WIFEXITED(status))
        return failed;
    if (WEXITSTATUS(status) == exit_needs_ocr)
        return PdfPagesRead { PdfPagesRead::Outcome::NeedsOcr, {} };
    if (WEXITSTATUS(status) != exit_read)
        return failed;
    auto pages = parse_wire(wire);
    if (!pages)
        return failed;
    return PdfPagesRead { PdfPagesRead::Outcome::Read, std::move(*pages) };
}

}
