/*
 * Threads share one mutex-guarded queue: Submit adds at the back, and each Work loop takes from
 * the front.
 */
#include "cli/worker_pool.h"

#include <utility>

namespace tavrelcod::cli {

WorkerPool::WorkerPool(std::size_t threads) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so that a worker between its test and its sleep cannot miss the
    // wake-up.
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Submit(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void WorkerPool::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, and nothing left to do
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs unlocked, so tasks can overlap and call Submit; an exception leaving one would end the
    // program.
    task();
  }
}

}  // namespace tavrelcod::cli
