/*
 * Shares jobs among the caller and its helper threads through one atomic index, and keeps the
 * first exception until the helpers are joined.
 */
#include "runtime/amf/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace runtime::amf {

namespace {

constexpr std::size_t kMaxThreads = 12;

}  // namespace

std::size_t ParallelJobs::threadsFor(std::size_t count) {
    // hardware_concurrency may return 0 when it cannot tell, so it counts as one core. A count of
    // 0 gives 0 threads, and run then does nothing.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({count, cores, kMaxThreads});
}

void ParallelJobs::run(std::size_t count, const std::function<void(std::size_t)>& job) {
    const std::size_t threads = threadsFor(count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        // A throwing job does not stop the loop, so the jobs left still run, unlike in the
        // single-thread loop above.
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> helpers;
    // Reserved before any thread starts, so a failed allocation cannot leave a running thread
    // unjoined.
    helpers.reserve(threads - 1);
    try {
        while (helpers.size() + 1 < threads) {
            helpers.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one share the jobs.
    }
    work();
    for (auto& helper : helpers) {
        helper.join();
    }
    // Read without the lock, as the joins have ended the other writers.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace runtime::amf
