#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace runtime {

// Work that would hold up the interface thread (reading, inflating and decoding a large file), done
// on a thread of Qt's global pool. Each job's result is handed to its done callback on the
// application's main thread, in a later turn of its event loop. Destroying the BackgroundWork drops
// the results not delivered yet: their callbacks are never called, and what they hold is freed on
// the main thread. work must not touch what the main thread uses.
class BackgroundWork {
  public:
    BackgroundWork() = default;
    ~BackgroundWork() { *alive_ = false; }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    template <class Result>
    void run(std::function<Result()> work, std::function<void(Result)> done) {
        start([alive = alive_, work = std::move(work), done = std::move(done)]() {
            auto result = std::make_shared<Result>(work());
            deliver([alive, result, done]() {
                if (*alive) {
                    done(std::move(*result));
                }
            });
        });
    }

  private:
    static void start(std::function<void()> job);
    static void deliver(std::function<void()> call);

    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

// Gives the system back the memory the C library keeps for reuse after large frees (glibc holds on
// to freed heap pages), so that a file that was refused, or a design that was opened, leaves the
// program no larger than it needs to be.
void returnFreedMemory();

}  // namespace runtime
