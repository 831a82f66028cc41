#include "common/thread_checker.h"

#include <cstdio>
#include <cstdlib>

namespace mivora {

void ThreadCheckFailed(const char* file, int line) {
  std::fprintf(stderr,
               "%s:%d: called from a thread other than the one that made it (OnMakersThread)\n",
               file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace mivora
