/*
 * Runs a callable on a pthread with a stack size the caller picks, which std::thread can't set,
 * and hands any exception back to the caller.
 */
#include "threads.h"

#include <exception>
#include <pthread.h>

namespace quillane::host {

namespace {

struct Job {
    std::function<void()> const* work;
    std::exception_ptr failure;
};

void* run_job(void* data)
{
    auto* job = static_cast<Job*>(data);
    try {
        (*job->work)();
    } catch (...) {
        // An exception that left a thread's start function would end the program.
        job->failure = std::current_exception();
    }
    return nullptr;
}

}

bool run_on_thread_with_stack(std::size_t stack_bytes, std::function<void()> const& work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    bool sized = pthread_attr_setstacksize(&attributes, stack_bytes) == 0;
    Job job {&work, nullptr};
    pthread_t thread;
    bool started = sized && pthread_create(&thread, &attributes, run_job, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        return false;
    // The join also keeps job, which lives on this stack, valid while the thread uses it.
    pthread_join(thread, nullptr);
    if (job.failure)
        std::rethrow_exception(job.failure);
    return true;
}

}
