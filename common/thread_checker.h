#pragma once

#include <cassert>
#include <thread>

namespace mivora {

// The thread that made an object, for the objects that are to be used from
// that thread only: a debug build stops at a use from any other
// (MIVORA_CHECK_THREAD); a release build checks nothing.
class ThreadChecker {
 public:
  bool OnMakersThread() const { return std::this_thread::get_id() == maker_; }

 private:
  std::thread::id maker_ = std::this_thread::get_id();
};

#define MIVORA_CHECK_THREAD(checker) assert((checker).OnMakersThread())

}  // namespace mivora
