#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace demoserver {

// The bytes of request bodies the server holds at once, with what decoding them costs: a body is
// read only once its declared length fits, so many large uploads at a time wait their turn instead
// of taking the server's memory with them.
class BodyBudget {
  public:
    explicit BodyBudget(std::size_t bytes) : left_(bytes) {}

    // Holds `bytes` of the budget while it lives; check held().
    class Share {
      public:
        Share(BodyBudget& budget, std::size_t bytes, std::chrono::milliseconds wait) : budget_(budget) {
            std::unique_lock<std::mutex> lock(budget_.mutex_);
            if (budget_.freed_.wait_for(lock, wait, [&] { return budget_.left_ >= bytes; })) {
                budget_.left_ -= bytes;
                bytes_ = bytes;
                held_ = true;
            }
        }
        ~Share() {
            if (held_) {
                {
                    const std::lock_guard<std::mutex> lock(budget_.mutex_);
                    budget_.left_ += bytes_;
                }
                budget_.freed_.notify_all();
            }
        }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        bool held() const { return held_; }

      private:
        BodyBudget& budget_;
        std::size_t bytes_ = 0;
        bool held_ = false;
    };

  private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::size_t left_;
};

}  // namespace demoserver
