#include "fonts/batch_sizing.h"

#include <algorithm>
#include <cmath>

namespace mivora {

BatchSizing::BatchSizing(std::size_t largest)
    : largest_(std::max<std::size_t>(largest, 1)),
      first_(std::min(kFirst, largest_)),
      next_(first_) {}

void BatchSizing::Went(std::size_t files, double milliseconds, double read, std::size_t faces) {
  if (files == 0) return;
  if (faces > 0 && read >= 0) {
    const double perFace = read / static_cast<double>(faces);
    if (readPerFace_ < 0 || perFace < readPerFace_) readPerFace_ = perFace;
  }
  const double fixedRead = std::max(readPerFace_, 0.0) * static_cast<double>(faces);
  const double perFile =
      std::max(milliseconds - fixedRead, 0.0) / static_cast<double>(files);
  const double room = kRowsEveryMilliseconds - fixedRead;
  std::size_t fits = largest_;
  if (perFile > 0 && room > perFile) {
    fits = static_cast<std::size_t>(std::floor(room / perFile));
  }
  next_ = std::clamp<std::size_t>(std::min(fits, files * 4), 1, largest_);
}

}  // namespace mivora
