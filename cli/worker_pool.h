// A few threads that run tasks handed to them, for as long as the pool
// lives. Converting a large input takes hundreds of blocks; starting a
// thread for each would cost more than some of the blocks themselves.

#ifndef TAVRELCOD_CLI_WORKER_POOL_H_
#define TAVRELCOD_CLI_WORKER_POOL_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrelcod::cli {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  /// Waits for the tasks handed over, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Runs `task` on one of the threads, in no particular order with others.
  void Submit(std::function<void()> task);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_WORKER_POOL_H_
