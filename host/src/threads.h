#pragma once

#include <cstddef>
#include <functional>

namespace quillane::host {

/// Runs `work` on a new thread with a stack of `stack_bytes` and waits for it. False when the thread
/// could not be created (then `work` did not run).
bool run_on_thread_with_stack(std::size_t stack_bytes, std::function<void()> const& work);

}
