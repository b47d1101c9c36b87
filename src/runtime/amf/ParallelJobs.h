#pragma once

#include <cstddef>
#include <functional>

namespace runtime::amf {

// Runs job(0) ... job(count - 1) on up to threadsFor(count) threads, the calling thread among
// them, and returns when every job has finished. Jobs are taken in order from a shared counter, so
// each runs exactly once; they must not share mutable state but through atomics. One thread (one
// job, one core, or no thread to be had) runs them all in order on the caller. An exception a job
// throws is passed on to the caller once all threads have stopped.
class ParallelJobs {
  public:
    // At most one thread per job, per core, and twelve in all: on 15 cores twelve opened a design
    // about 6 ms sooner than eight, and all fifteen no sooner than twelve.
    static std::size_t threadsFor(std::size_t count);
    static void run(std::size_t count, const std::function<void(std::size_t)>& job);
};

}  // namespace runtime::amf
