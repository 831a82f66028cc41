#include "fonts/batch_sizing.h"

#include <algorithm>
#include <cmath>

namespace mivora {

BatchSizing::BatchSizing(std::size_t largest)
    : largest_(std::max<std::size_t>(largest, 1)),
      first_(std::min(kFirst, largest_)),
      next_(first_) {}

void BatchSizing::Went(std::size_t files, double milliseconds, double tableMilliseconds) {
  if (files == 0) return;
  const double perFile =
      std::max(milliseconds - std::max(tableMilliseconds, 0.0), 0.0) / static_cast<double>(files);
  if (tableMilliseconds < 0 || perFile <= 0) {
    next_ = std::min(largest_, files * 4);
    return;
  }
  const double forRows = (kRowsEveryMilliseconds - tableMilliseconds) / perFile;
  const double forReads = tableMilliseconds / perFile;
  // Past the largest batch only as far as the reads need: batches whose adds
  // cost less than their reads would read a large table once per few files.
  const double kMost = 1e9;
  const std::size_t largest = forReads > static_cast<double>(largest_)
                                  ? static_cast<std::size_t>(std::ceil(std::min(forReads, kMost)))
                                  : largest_;
  const std::size_t grown = std::min(largest, files * 4);
  const double fits = std::floor(std::max(forRows, forReads));
  next_ = fits >= static_cast<double>(grown)
              ? grown
              : std::max<std::size_t>(1, static_cast<std::size_t>(fits));
}

}  // namespace mivora
