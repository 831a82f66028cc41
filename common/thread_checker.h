#pragma once

#include <thread>

namespace mivora {

// Checks of the thread are made in debug builds, or where MIVORA_THREAD_CHECKS
// says so; elsewhere they cost nothing, not even a member's room.
#ifndef MIVORA_THREAD_CHECKS
#ifdef NDEBUG
#define MIVORA_THREAD_CHECKS 0
#else
#define MIVORA_THREAD_CHECKS 1
#endif
#endif

// Stops the program with a message naming the place of the failed check.
[[noreturn]] void ThreadCheckFailed(const char* file, int line);

// The thread that made an object, for the objects that are to be used from
// that thread only: a checked build stops at a use from any other
// (MIVORA_CHECK_THREAD).
class ThreadChecker {
 public:
#if MIVORA_THREAD_CHECKS
  bool OnMakersThread() const { return std::this_thread::get_id() == maker_; }

 private:
  std::thread::id maker_ = std::this_thread::get_id();
#endif
};

#if MIVORA_THREAD_CHECKS
#define MIVORA_CHECK_THREAD(checker) \
  ((checker).OnMakersThread() ? void(0) : ::mivora::ThreadCheckFailed(__FILE__, __LINE__))
#else
#define MIVORA_CHECK_THREAD(checker) ((void)sizeof(checker))
#endif

}  // namespace mivora
