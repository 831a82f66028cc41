/*
 * Checks that WorkerThread runs its work in order on one thread, ends that thread when idle, makes
 * a new one for later work and waits for started work when it is destroyed. The tests poll its
 * state through Eventually instead of counting on exact timing.
 */
#include "common/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mivora {
namespace {

using namespace std::chrono_literals;

// Waits for the condition, at most a minute: the thread may be slow to get the CPU.
template <typename Condition>
bool Eventually(Condition condition) {
  for (const auto until = std::chrono::steady_clock::now() + 60s;
       std::chrono::steady_clock::now() < until;) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  // One last look, in case the condition came true during the final sleep.
  return condition();
}

TEST(WorkerThreadTest, RunsTheWorkInOrderEndsWhenIdleAndANewThreadTakesLaterWork) {
  std::mutex lock;
  std::vector<int> done;
  const auto record = [&](int n) {
    std::lock_guard<std::mutex> held(lock);
    done.push_back(n);
  };
  WorkerThread worker(20ms);
  // n is captured by value because the loop may have moved on before the work runs.
  for (int n = 0; n < 3; ++n) worker.Start([&, n] { record(n); });
  ASSERT_TRUE(Eventually([&] { return !worker.Running(); }));
  // Read without the lock, which relies on Running() turning false only after the last work has
  // ended.
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(Eventually([&] { return !worker.HasThread(); })) << "an idle worker ends";
  worker.Start([&] { record(3); });
  EXPECT_TRUE(worker.HasThread());
  ASSERT_TRUE(Eventually([&] { return !worker.Running(); }));
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3}));
}

TEST(WorkerThreadTest, TheEndWaitsForWhatWasStarted) {
  // Declared outside the block so that it outlives the worker, whose destructor has to wait for
  // all three additions.
  std::atomic<int> done{0};
  {
    WorkerThread worker;
    for (int n = 0; n < 3; ++n) {
      worker.Start([&] {
        std::this_thread::sleep_for(20ms);
        ++done;
      });
    }
  }
  EXPECT_EQ(done, 3);
}

TEST(WorkerThreadTest, WorkThatFailsHasEndedAndTheNextRuns) {
  std::atomic<bool> next{false};
  WorkerThread worker;
  // An exception leaving a thread's function would end the whole process, so the worker has to
  // catch it.
  worker.Start([] { throw std::runtime_error("failed"); });
  worker.Start([&] { next = true; });
  ASSERT_TRUE(Eventually([&] { return !worker.Running(); }));
  EXPECT_TRUE(next);
}

TEST(WorkerThreadTest, TheIdleThreadTakesTheWorkStartedWithinItsIdleTime) {
  // The long idle time keeps the thread from ending between the calls, so both ids must be equal.
  WorkerThread worker(60s);
  worker.StartIdle();
  EXPECT_TRUE(worker.HasThread());
  std::thread::id first, second;
  worker.Start([&] { first = std::this_thread::get_id(); });
  worker.Start([&] { second = std::this_thread::get_id(); });
  ASSERT_TRUE(Eventually([&] { return !worker.Running(); }));
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_EQ(first, second) << "one thread for all";
}

#if MIVORA_THREAD_CHECKS
// The worker is the made thread's: a checked build stops at a call from any other.
TEST(WorkerThreadDeathTest, ACallFromAnotherThreadStopsACheckedBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WorkerThread worker;
  EXPECT_DEATH(std::thread([&] { worker.Start([] {}); }).join(), "OnMakersThread");
}
#endif

}  // namespace
}  // namespace mivora
