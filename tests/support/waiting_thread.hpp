// A second thread of the test program that waits, doing nothing, until the object goes: for
// checking what may not be done while another thread runs.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace test_support {

class waiting_thread {
  public:
    // Returns once the thread runs.
    waiting_thread() : thread_([this] { wait_for_end(); }) {
        std::unique_lock held(lock_);
        changed_.wait(held, [this] { return started_; });
    }
    ~waiting_thread() {
        {
            const std::lock_guard held(lock_);
            may_end_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    waiting_thread(const waiting_thread&) = delete;
    waiting_thread& operator=(const waiting_thread&) = delete;

  private:
    void wait_for_end() {
        std::unique_lock held(lock_);
        started_ = true;
        changed_.notify_all();
        changed_.wait(held, [this] { return may_end_; });
    }

    std::mutex lock_;
    std::condition_variable changed_;
    bool started_ = false;
    bool may_end_ = false;
    // Last, so that it starts once the members it uses are made.
    std::thread thread_;
};

}  // namespace test_support
